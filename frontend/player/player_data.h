// The player data: the settings, up to eight named profiles with their
// progress and the best time of every level, kept in three files of the
// player-data folder ("settings.dat", "profiles.dat", "records.dat") with
// fixed little-endian layouts. The readers work on buffers and bound every
// value they take, so a damaged file gives sane defaults; a save replaces
// each file whole through a temporary file, so the old file stays until the
// new one is complete.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/play/front_end_services.h"
#include "game/play/play_position.h"

constexpr int kMaxProfiles = 8;
constexpr int kMaxRecords = 512;
constexpr int kMaxLevelsPerStage = 10;  // the record of stage s, level l is entry s x 10 + l
constexpr int32_t kNoRecordMs = 10000000;

constexpr size_t kSettingsFileSize = 28;
constexpr size_t kProfileRecordSize = 88;
constexpr size_t kProfilesFileSize = kMaxProfiles * kProfileRecordSize;  // 704
constexpr size_t kRecordEntrySize = 68;
constexpr size_t kRecordsFileSize = kMaxRecords * kRecordEntrySize;  // 34,816

struct Settings {
  int32_t musicVolume = 60;
  int32_t soundVolume = 90;
  int32_t profileIndex = 0;
  int32_t profileCount = 0;
  bool customCursor = false;
  int32_t fullscreen = 1;
  int32_t reserved = 0;
};

struct RecordEntry {
  char16_t holder[kPlayerNameLength];
  int32_t timeMs;  // kNoRecordMs: no record
};

// The settings live in these globals while the program runs (the volumes,
// g_Fullscreen and g_CustomCursor belong to the engine's units).
extern int32_t g_ProfileIndex;
extern int32_t g_ProfileCount;
extern int32_t g_SettingsReserved;
extern Profile g_Profiles[kMaxProfiles];
// g_CurrentProfile (entry g_ProfileIndex) is declared with game play's front-end services.
extern RecordEntry g_Records[kMaxRecords];

// The file images. A reader returns false, leaving its output at the
// defaults, when the buffer is shorter than the layout; bytes past the layout
// are ignored. Every field is bounded: volumes 0 to 100, flags 0 or 1, the
// profile count 0 to 8 and the index within it, stages 0 to 21, levels 0 to
// 9, names always terminated and zero-filled, negative times no record.
bool ParseSettings(const char* data, size_t size, Settings* out);
bool ParseProfiles(const char* data, size_t size, Profile* profiles);
bool ParseRecords(const char* data, size_t size, RecordEntry* records);
void WriteSettingsImage(const Settings& settings, char* out);  // 28 bytes
void WriteProfilesImage(const Profile* profiles, char* out);   // 704 bytes
void WriteRecordsImage(const RecordEntry* records, char* out);  // 34,816 bytes

// The globals as a record and back; applying bounds the profile index by the
// current count and points g_CurrentProfile at it.
Settings CurrentSettings();
void ApplySettings(const Settings& settings);
// The number of profiles that exist: the leading entries with a name.
int CountStoredProfiles();

// Reads "settings.dat" from the player-data folder (created when missing),
// then makes the data folder current; a missing or short file gives the
// defaults with stage and level 0.
void LoadSettings();
// Read while the player-data folder is current. A missing or damaged file
// leaves its table at the defaults. LoadProfiles then keeps the profile count
// of "settings.dat", bounded by the named entries (their number when that file
// was missing or damaged), clears the entries past it, so a deleted profile
// stays deleted and the files cannot disagree after a crash between their
// saves, and sets g_StageIndex to the current profile's saved stage.
void LoadProfiles();
void LoadRecords();
// Writes the three files (settings, profiles, records, each replaced whole)
// into the player-data folder, then makes the data folder current. False when
// a file could not be written: that file keeps its old contents, and a box
// names it. A player-data folder that cannot be made current fails every
// file, and nothing is written anywhere else.
bool SavePlayerData();
// The defaults of every table (no profile, no record).
void ResetPlayerData();

// False for an empty name, a name already used (case-sensitive) and a ninth
// profile; otherwise the new profile is appended, cleared, named and made
// current, and the stage and level indices become 0.
bool AddProfile(const char16_t* name);
// Removes a profile, moving the later ones down; the current index follows
// the profile it pointed at, or falls to the one before. Nothing for an index
// outside the profiles.
void DeleteProfile(int32_t index);
// False for an empty name or an index outside the profiles; no uniqueness test.
bool RenameProfile(int32_t index, const char16_t* name);
// Makes a profile current; an index outside the profiles is ignored.
void SelectProfile(int32_t index);
int32_t GetReachedStage();
void SetReachedStage(int32_t stage);
int32_t GetProfileStage();

// The record of a stage and level, or null outside 22 stages of 10 levels.
RecordEntry* FindRecord(int32_t stage, int32_t level);
// SubmitRecord, which game play calls, is declared with its front-end services.
