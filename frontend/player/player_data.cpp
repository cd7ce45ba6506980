/*
 * Converts the settings, profiles and records between global tables and fixed byte images, and
 * edits the profile list in between. LoadSettings comes first and sets the profile count and
 * index, which LoadProfiles then checks against the names it reads. LoadProfiles and LoadRecords
 * enter no folder themselves, so the caller makes the player-data folder current again after
 * LoadSettings has left it. The profile index and g_CurrentProfile change together, as two views
 * of one choice. Edits stay in memory until SavePlayerData writes the tables out.
 */
#include "frontend/player/player_data.h"

#include <cstdio>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/audio/sound.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/text/wide_string.h"
#include "engine/ui/cursor.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"
#include "platform/win32/messagebox.h"

int32_t g_ProfileIndex;
int32_t g_ProfileCount;
int32_t g_SettingsReserved;
Profile g_Profiles[kMaxProfiles];
// Points at entry 0 even when no profile exists, so the getters below can read through it without
// a null test.
Profile* g_CurrentProfile = &g_Profiles[0];
RecordEntry g_Records[kMaxRecords];

namespace {

const char kSettingsFile[] = "settings.dat";
const char kProfilesFile[] = "profiles.dat";
const char kRecordsFile[] = "records.dat";

// "settings.dat" was read whole at the last LoadSettings: its profile count holds.
bool g_SettingsCountRead;

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// Going through unsigned char keeps a byte of 0x80 or more from spreading its sign over the higher
// bytes. The bytes 2C 01 00 00 give 44 + 256 = 300.
int32_t GetInt32(const char* p) {
  const unsigned char* b = (const unsigned char*)p;
  return (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
}

// The inverse of GetInt32, lowest byte first whatever the machine's own order. Shifting an
// unsigned copy makes -1 come out as four FF bytes.
void PutInt32(char* p, int32_t value) {
  uint32_t v = (uint32_t)value;
  for (int i = 0; i < 4; i++) p[i] = (char)(v >> (8 * i) & 0xFF);
}

// A stored name: terminated at the last unit at the latest, zero after the end.
void GetName(const char* p, char16_t* name) {
  bool ended = false;
  for (int i = 0; i < kPlayerNameLength; i++) {
    const unsigned char* b = (const unsigned char*)p + 2 * i;
    char16_t unit = (char16_t)(b[0] | b[1] << 8);
    if (unit == 0 || i == kPlayerNameLength - 1) ended = true;
    name[i] = ended ? 0 : unit;
  }
}

// The same rule as GetName in the other direction: after the first zero unit only zeros are
// written, so leftovers behind a shorter name never reach the file.
void PutName(char* p, const char16_t* name) {
  bool ended = false;
  for (int i = 0; i < kPlayerNameLength; i++) {
    char16_t unit = ended || i == kPlayerNameLength - 1 ? 0 : name[i];
    if (unit == 0) ended = true;
    p[2 * i] = (char)(unit & 0xFF);
    p[2 * i + 1] = (char)(unit >> 8);
  }
}

// An empty entry holds kNoRecordMs as its time, so SubmitRecord can compare against it like any
// other time.
void ClearRecords(RecordEntry* records) {
  for (int i = 0; i < kMaxRecords; i++) {
    memset(records[i].holder, 0, sizeof records[i].holder);
    records[i].timeMs = kNoRecordMs;
  }
}

// The whole field is cleared first, which leaves no tail of a longer earlier name. For the same
// reason `name` must not point into `out`.
void CopyName(char16_t* out, const char16_t* name) {
  memset(out, 0, sizeof(char16_t) * kPlayerNameLength);
  WideCopy(out, kPlayerNameLength, name);
}

// `entered`: the player-data folder is current; without it nothing is
// written, so no file lands in another folder.
bool SaveReported(bool entered, const char* name, const void* data, size_t size) {
  // SaveFile is not tried when the folder could not be entered; both failures end in the same
  // message box.
  if (entered && SaveFile(name, data, size)) return true;
  char text[512];
  snprintf(text, sizeof text, "Can't save %s in %s.\nThe file keeps its earlier contents.", name, g_UserDir);
  MessageBoxA(g_Window, text, "Saving Error", MB_ICONERROR);
  return false;
}

// Makes the player-data folder current, creating it when missing; false
// when it cannot be made current.
bool EnterUserDir() {
  // The result is ignored because the call also fails when the folder already exists. Whether the
  // folder is usable is decided by the next call.
  CreateDirectoryA(g_UserDir, nullptr);
  return SetCurrentDirectoryA(g_UserDir) != FALSE;
}

}  // namespace

bool ParseSettings(const char* data, size_t size, Settings* out) {
  *out = Settings();
  // The output already holds the defaults here, so a refused buffer still leaves usable settings.
  if (!data || size < kSettingsFileSize) return false;
  out->musicVolume = Clamp(GetInt32(data + 0), 0, 100);
  out->soundVolume = Clamp(GetInt32(data + 4), 0, 100);
  // The count is taken before the index, against their order in the file, because it limits the
  // index. A count of 3 with an index of 7 gives index 2; a count of 0 gives index 0.
  out->profileCount = Clamp(GetInt32(data + 12), 0, kMaxProfiles);
  out->profileIndex = Clamp(GetInt32(data + 8), 0, out->profileCount > 0 ? out->profileCount - 1 : 0);
  out->customCursor = data[16] != 0;
  out->fullscreen = GetInt32(data + 20) != 0 ? 1 : 0;
  out->reserved = GetInt32(data + 24);
  return true;
}

bool ParseProfiles(const char* data, size_t size, Profile* profiles) {
  // Clearing comes before the size test, so a missing or short file leaves eight nameless profiles
  // rather than the old ones.
  memset(profiles, 0, sizeof(Profile) * kMaxProfiles);
  if (!data || size < kProfilesFileSize) return false;
  for (int i = 0; i < kMaxProfiles; i++) {
    const char* p = data + i * kProfileRecordSize;
    Profile& profile = profiles[i];
    GetName(p, profile.name);
    profile.savedLevel = Clamp(GetInt32(p + 64), 0, kMaxLevelsPerStage - 1);
    profile.savedStage = Clamp(GetInt32(p + 68), 0, kStageCount - 1);
    profile.reachedStage = Clamp(GetInt32(p + 72), 0, kStageCount - 1);
    profile.tipShown[0] = GetInt32(p + 76) != 0;
    profile.tipShown[1] = GetInt32(p + 80) != 0;
    profile.reserved = 0;
  }
  return true;
}

bool ParseRecords(const char* data, size_t size, RecordEntry* records) {
  ClearRecords(records);
  if (!data || size < kRecordsFileSize) return false;
  for (int i = 0; i < kMaxRecords; i++) {
    const char* p = data + i * kRecordEntrySize;
    int32_t time = GetInt32(p + 64);
    // Skipping leaves the entry as ClearRecords set it, with no holder and kNoRecordMs.
    if (time < 0) continue;  // an unbeatable time is no record
    GetName(p, records[i].holder);
    records[i].timeMs = time;
  }
  return true;
}

void WriteSettingsImage(const Settings& settings, char* out) {
  // The cursor flag takes one byte at offset 16 and the next number starts at 20. Clearing first
  // gives bytes 17 to 19 a fixed value.
  memset(out, 0, kSettingsFileSize);
  PutInt32(out + 0, settings.musicVolume);
  PutInt32(out + 4, settings.soundVolume);
  PutInt32(out + 8, settings.profileIndex);
  PutInt32(out + 12, settings.profileCount);
  out[16] = settings.customCursor ? 1 : 0;
  PutInt32(out + 20, settings.fullscreen);
  PutInt32(out + 24, settings.reserved);
}

void WriteProfilesImage(const Profile* profiles, char* out) {
  for (int i = 0; i < kMaxProfiles; i++) {
    char* p = out + i * kProfileRecordSize;
    const Profile& profile = profiles[i];
    PutName(p, profile.name);
    PutInt32(p + 64, profile.savedLevel);
    PutInt32(p + 68, profile.savedStage);
    PutInt32(p + 72, profile.reachedStage);
    PutInt32(p + 76, profile.tipShown[0]);
    PutInt32(p + 80, profile.tipShown[1]);
    PutInt32(p + 84, profile.reserved);
  }
}

void WriteRecordsImage(const RecordEntry* records, char* out) {
  for (int i = 0; i < kMaxRecords; i++) {
    char* p = out + i * kRecordEntrySize;
    PutName(p, records[i].holder);
    PutInt32(p + 64, records[i].timeMs);
  }
}

Settings CurrentSettings() {
  Settings settings;
  settings.musicVolume = g_MusicVolume;
  settings.soundVolume = g_SoundVolume;
  settings.profileIndex = g_ProfileIndex;
  settings.profileCount = g_ProfileCount;
  settings.customCursor = g_CustomCursor;
  settings.fullscreen = g_Fullscreen;
  settings.reserved = g_SettingsReserved;
  return settings;
}

// The count is set before the index, which is bounded by it, and the pointer last, from the
// bounded index. LoadProfiles calls this a second time once it knows the real count.
void ApplySettings(const Settings& settings) {
  g_MusicVolume = settings.musicVolume;
  g_SoundVolume = settings.soundVolume;
  g_ProfileCount = Clamp(settings.profileCount, 0, kMaxProfiles);
  g_ProfileIndex = Clamp(settings.profileIndex, 0, g_ProfileCount > 0 ? g_ProfileCount - 1 : 0);
  g_CustomCursor = settings.customCursor;
  g_Fullscreen = settings.fullscreen;
  g_SettingsReserved = settings.reserved;
  g_CurrentProfile = &g_Profiles[g_ProfileIndex];
}

// Stops at the first entry without a name, so a named entry behind a gap does not count.
int CountStoredProfiles() {
  int count = 0;
  while (count < kMaxProfiles && g_Profiles[count].name[0]) count++;
  return count;
}

void LoadSettings() {
  bool entered = EnterUserDir();
  char buffer[kSettingsFileSize];
  int32_t size = 0;
  Settings settings;
  bool read = entered && ReadFileInto(kSettingsFile, buffer, sizeof buffer, &size) != nullptr;
  // A failed read is passed on as null, which makes ParseSettings fall back to the defaults. The
  // unfilled buffer is never looked at.
  ParseSettings(read ? buffer : nullptr, (size_t)size, &settings);
  ApplySettings(settings);
  // Remembered for LoadProfiles: a count of 0 from a whole file means no profiles, while the same
  // 0 from the defaults says nothing.
  g_SettingsCountRead = read && size >= (int32_t)kSettingsFileSize;
  if (!g_SettingsCountRead) {
    g_StageIndex = 0;
    g_LevelIndex = 0;
  }
  ReturnToDataDir();
}

void LoadProfiles() {
  int32_t size = 0;
  char* data = LoadFile(kProfilesFile, &size, false);
  // A null buffer goes in with size 0, so the parser clears the table and nothing of an earlier
  // load stays.
  ParseProfiles(data, (size_t)(data ? size : 0), g_Profiles);
  if (data) ReleaseFile(data);
  // The stored count holds: an entry past it is no profile, though an earlier
  // save may have left a deleted profile's copy there. It never exceeds the
  // named entries, for a crash between the saves may leave the settings ahead
  // of the profiles. Without a readable "settings.dat" the names are the count.
  Settings settings = CurrentSettings();
  // The smaller of the two numbers wins. With 2 in the settings and 3 names, the third entry is
  // cleared as deleted; with 3 in the settings and 2 names, the count becomes 2.
  int named = CountStoredProfiles();
  settings.profileCount = g_SettingsCountRead && g_ProfileCount < named ? g_ProfileCount : named;
  for (int i = settings.profileCount; i < kMaxProfiles; i++) memset(&g_Profiles[i], 0, sizeof(Profile));
  // Applied again because the count may have shrunk below the index. This also sets
  // g_CurrentProfile, which the next line reads.
  ApplySettings(settings);
  g_StageIndex = g_CurrentProfile->savedStage;
}

void LoadRecords() {
  int32_t size = 0;
  char* data = LoadFile(kRecordsFile, &size, false);
  ParseRecords(data, (size_t)(data ? size : 0), g_Records);
  if (data) ReleaseFile(data);
}

bool SavePlayerData() {
  bool entered = EnterUserDir();
  // Static to keep its 34,816 bytes off the stack. The buffer is shared between calls, so this
  // must not run on two threads at once.
  static char records[kRecordsFileSize];
  char settings[kSettingsFileSize], profiles[kProfilesFileSize];
  WriteSettingsImage(CurrentSettings(), settings);
  WriteProfilesImage(g_Profiles, profiles);
  WriteRecordsImage(g_Records, records);
  // Each file is checked on its own: the load bounds the profile count by the
  // named profiles, so a crash between the files leaves them consistent.
  bool ok = SaveReported(entered, kSettingsFile, settings, sizeof settings);
  // The save stands before `&& ok` so that it runs even after an earlier file failed. The other
  // way round, one failure would skip the remaining files.
  ok = SaveReported(entered, kProfilesFile, profiles, sizeof profiles) && ok;
  ok = SaveReported(entered, kRecordsFile, records, sizeof records) && ok;
  ReturnToDataDir();
  return ok;
}

void ResetPlayerData() {
  // Also puts the volumes, cursor and fullscreen globals back to their defaults, in memory only.
  ApplySettings(Settings());
  g_SettingsCountRead = false;
  memset(g_Profiles, 0, sizeof g_Profiles);
  ClearRecords(g_Records);
  g_CurrentProfile = &g_Profiles[0];
  g_StageIndex = 0;
  g_LevelIndex = 0;
}

bool AddProfile(const char16_t* name) {
  if (!name || !name[0] || g_ProfileCount >= kMaxProfiles) return false;
  // Only the entries below the count are compared.
  for (int i = 0; i < g_ProfileCount; i++)
    if (!WideCompare(g_Profiles[i].name, name)) return false;
  Profile& profile = g_Profiles[g_ProfileCount];
  memset(&profile, 0, sizeof profile);
  CopyName(profile.name, name);
  // The old count is the index of the new entry, so it is used here before being raised below.
  g_ProfileIndex = g_ProfileCount;
  g_CurrentProfile = &profile;
  g_StageIndex = 0;
  g_LevelIndex = 0;
  g_ProfileCount++;
  return true;
}

void DeleteProfile(int32_t index) {
  if (index < 0 || index >= g_ProfileCount) return;
  // Closes the gap, since the profiles must stay contiguous for CountStoredProfiles. The last
  // entry, now a duplicate, is cleared after the count drops.
  for (int i = index; i + 1 < g_ProfileCount; i++) g_Profiles[i] = g_Profiles[i + 1];
  g_ProfileCount--;
  memset(&g_Profiles[g_ProfileCount], 0, sizeof(Profile));
  // With profiles A, B and C and C current (index 2), deleting B moves C to 1 and the index
  // follows. Deleting B while it is current selects A. Deleting A while it is current keeps index
  // 0, which now holds B.
  if (g_ProfileIndex >= index && g_ProfileIndex > 0) g_ProfileIndex--;
  if (g_ProfileCount == 0) g_ProfileIndex = 0;
  g_CurrentProfile = &g_Profiles[g_ProfileIndex];
}

bool RenameProfile(int32_t index, const char16_t* name) {
  if (!name || !name[0] || index < 0 || index >= g_ProfileCount) return false;
  // Records hold their own copy of the holder's name, so those already set keep the old one.
  CopyName(g_Profiles[index].name, name);
  return true;
}

// The stage and level indices are left as they are, unlike in AddProfile, which sets them to 0.
void SelectProfile(int32_t index) {
  if (index < 0 || index >= g_ProfileCount) return;
  g_ProfileIndex = index;
  g_CurrentProfile = &g_Profiles[index];
}

int32_t GetReachedStage() { return g_CurrentProfile->reachedStage; }

void SetReachedStage(int32_t stage) { g_CurrentProfile->reachedStage = Clamp(stage, 0, kStageCount - 1); }

int32_t GetProfileStage() { return g_CurrentProfile->savedStage; }

RecordEntry* FindRecord(int32_t stage, int32_t level) {
  if (stage < 0 || stage >= kStageCount || level < 0 || level >= kMaxLevelsPerStage) return nullptr;
  // Stage 3, level 4 is entry 34. The last valid pair, stage 21 and level 9, is entry 219, well
  // inside the 512 entries.
  return &g_Records[stage * kMaxLevelsPerStage + level];
}

void SubmitRecord(int32_t timeMs) {
  RecordEntry* record = FindRecord(g_StageIndex, g_LevelIndex);
  // An equal time keeps the earlier holder. A time of kNoRecordMs or more is never entered, even
  // in an empty entry.
  if (!record || timeMs >= record->timeMs) return;
  record->timeMs = timeMs;
  CopyName(record->holder, g_CurrentProfile->name);
}
