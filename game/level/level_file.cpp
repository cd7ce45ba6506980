// The level file: key=value header lines and one block per object, 8-bit
// text with CR LF line ends.
#include <cstdio>
#include <cstring>

#include "engine/files/file_registry.h"
#include "engine/files/key_values.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "game/level/text_builder.h"
#include "game/minigames/minigame_settings.h"
#include "game/play/play_position.h"

namespace {

// Truncation toward zero that gives 0 for values no int holds.
int TruncateToInt(double value) {
  // Casting a double outside int's range is undefined, hence the test. It is negated so that NaN,
  // for which both comparisons are false, gives 0 as well.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return (int)value;
}

// Counts from the file bound loops over fixed arrays: numselect=100 becomes 64.
int ClampCount(int count, int capacity) {
  if (count < 0) return 0;
  return count > capacity ? capacity : count;
}

void ReadObjectBlock(const char* block, char* name, int nameCapacity, ObjectDescriptor* d) {
  GetKeyValue(name, (size_t)nameCapacity, block, "name=");
  float dc[4] = {};
  GetKeyFloatList(block, dc, "dc=");
  // Four zeros, which is also what the array starts with, stand for opaque white.
  if (dc[0] == 0 && dc[1] == 0 && dc[2] == 0 && dc[3] == 0) {
    d->color = CColor32(255, 255, 255, 255);
  } else {
    d->color = CColor32(TruncateToInt(dc[0]), TruncateToInt(dc[1]), TruncateToInt(dc[2]), TruncateToInt(dc[3]));
  }
  d->invertobj = GetKeyInt(block, "invertobj=") != 0;
  const char* pointKeys[5] = {"position=", "p1=", "p2=", "p3=", "p4="};
  CVec2* points[5] = {&d->position, &d->corners[0], &d->corners[1], &d->corners[2], &d->corners[3]};
  for (int i = 0; i < 5; i++) {
    float xy[2] = {};
    GetKeyFloatList(block, xy, pointKeys[i]);
    points[i]->Set(xy[0], xy[1]);
  }
}

}  // namespace

// Returns the keys to their defaults, including g_LockOneHalf and g_MiniGame outside the class, so
// that nothing from the previous level remains when the new file can't be loaded.
void CLevel::ResetKeys() {
  levelname[0] = targetgroup[0] = targetstring[0] = levelbackname[0] = 0;
  memset(select, 0, sizeof select);
  memset(cname, 0, sizeof cname);
  memset(caption, 0, sizeof caption);
  screenx = scrollMin = scrollMax = 0;
  timeLimitMs = timeLeftMs = 0;
  dark = false;
  music = gamemode = targetnumber = numselect = 0;
  g_LockOneHalf = 0;
  g_MiniGame = MiniGameSettings();
}

void CLevel::ReadHeader(const char* text) {
  GetKeyValue(levelname, text, "levelname=");
  GetKeyValue(targetstring, text, "targetstring=");
  GetKeyValue(targetgroup, text, "targetgroup=");
  GetKeyValue(levelbackname, text, "levelbackname=");
  screenx = GetKeyFloat(text, "screenx=");
  music = GetKeyInt(text, "music=");
  targetnumber = GetKeyInt(text, "targetnumber=");
  gamemode = GetKeyInt(text, "gamemode=");
  g_LockOneHalf = GetKeyInt(text, "LockOneHalf=") != 0;
  // Seconds here; both become milliseconds further down, so time=90 ends as 90000.
  timeLimitMs = timeLeftMs = (float)GetKeyInt(text, "time=");

  // Clamped before the loop, because i indexes select, cname and caption, which have 64 rows each.
  numselect = ClampCount(GetKeyInt(text, "numselect="), kMaxSelect);
  for (int i = 0; i < numselect; i++) {
    char key[32];
    snprintf(key, sizeof key, "select%i=", i);
    GetKeyValue(select[i], text, key);
    snprintf(key, sizeof key, "cname%i=", i);
    GetKeyValue(cname[i], text, key);
    char16_t textKey[32];
    // The text table's caption for this stage, level and row takes precedence over the file's
    // cname. Stage 1, level 4, row 0 gives the key cname_01_04_00.
    WideFormat(textKey, 32, "cname_%.2i_%.2i_%.2i", g_StageIndex, g_LevelIndex, i);
    if (const char16_t* shown = GetText(textKey)) {
      WideCopy(caption[i], 128, shown);
    } else {
      AnsiToWide(cname[i], caption[i], 127);
    }
  }

  dark = GetKeyInt(text, "dark=") != 0;
  MiniGameSettings& mg = g_MiniGame;
  GetKeyValue(mg.mg_tex, text, "mg_tex=");
  char16_t phraseKey[32];
  WideFormat(phraseKey, 32, "mgs_%.2i_%.2i", g_StageIndex, g_LevelIndex);
  if (const char16_t* phrase = GetText(phraseKey)) {
    WideCopy(mg.mg_str, 256, phrase);
  } else {
    char phrase8[256];
    GetKeyValue(phrase8, text, "mg_str=");
    AnsiToWide(phrase8, mg.mg_str, 255);
  }
  mg.mg_type = GetKeyInt(text, "mg_type=");
  mg.mg_sizex = GetKeyInt(text, "mg_sizex=");
  mg.mg_sizey = GetKeyInt(text, "mg_sizey=");
  mg.mg_numfigures = ClampCount(GetKeyInt(text, "mg_numfigures="), kMaxFigures);
  mg.mg_string_position = GetKeyFloat(text, "mg_string_position=");
  mg.mg_one_string = GetKeyInt(text, "mg_one_string=") != 0;
  mg.mg_mix_phrase = GetKeyInt(text, "mg_mix_phrase=") != 0;
  mg.mg_scale_number = GetKeyFloat(text, "mg_scale_number=");
  for (int i = 0; i < mg.mg_numfigures; i++) {
    char key[32];
    snprintf(key, sizeof key, "mg_figure%i=", i);
    GetKeyValue(mg.mg_figure[i], text, key);
  }

  timeLimitMs *= 1000;
  timeLeftMs *= 1000;
  // The negated test turns NaN into 0 along with negative values.
  if (!(screenx >= 0)) screenx = 0;
  if (screenx > 0.5f) screenx = 0.5f;
  // As screenx goes from 0 to 0.5, scrollMin goes from 0 to -400 and scrollMax stays 400 above it:
  // 0.25 gives -200 and 200. LoadDescriptor needs both for the half positions, so they must be set
  // before objects are read.
  scrollMin = -800 * screenx;
  scrollMax = scrollMin + 400;
}

// Each block's keys are read from its own text only: the block ends at its
// closing mark, or with the text when the mark is missing.
void CLevel::ReadObjects(char* text, int limit) {
  char* p = text;
  // The opening search can't match a closing mark, whose second character is a slash. An unknown
  // name adds no object but still counts towards the limit.
  for (int n = 0; n < limit; n++) {
    char* block = strstr(p, "<obj");
    if (!block) return;
    char* closing = strstr(block, "</obj");
    char saved = 0;
    if (closing) {
      saved = *closing;
      *closing = 0;
    }
    char name[kMaxObjectName + 1];
    ObjectDescriptor d;
    ReadObjectBlock(block, name, sizeof name, &d);
    // The character is put back before the next search, which starts at this mark and would
    // otherwise meet an empty string.
    if (closing) *closing = saved;
    AddObject(name, d);
    if (!closing) return;
    p = closing;
  }
}

bool CLevel::Load(const char* fileName) {
  // Happens before the file is read, so a failed load leaves an empty level with default keys, not
  // the previous one.
  Clear();
  ResetKeys();
  char* data = LoadFile(fileName, nullptr, false);
  if (data) ReleaseFile(data);
  int32_t size = 0;
  data = LoadFile(fileName, &size, false);
  g_LevelModified = 0;
  if (!data) return false;
  // The final line end of a written file makes way for the terminator.
  if (size > 0) data[size - 1] = 0;

  // The header comes first because AddObject sets up each object with the mode, screenx and scroll
  // range read there.
  ReadHeader(data);
  ReadObjects(data, GetKeyInt(data, "numlevelobjs="));
  ReleaseFile(data);
  return true;
}

namespace {

// Reads the globals g_Level and g_MiniGame, since it is handed only the output buffer. The keys
// are the ones that Load looks up, so a renamed key must change on both sides.
int BuildLevelText(char* out, int capacity) {
  const CLevel& level = g_Level;
  const MiniGameSettings& mg = g_MiniGame;
  CTextBuilder w(out, capacity);
  w.Put("levelname=%s\r\n", level.levelname);
  w.Put("levelbackname=%s\r\n", level.levelbackname);
  w.Put("music=%i\r\n", level.music);
  w.Put("numlevelobjs=%i\r\n\r\n", level.objectCount);
  w.Put("targetstring=%s\r\n", level.targetstring);
  w.Put("targetgroup=%s\r\n", level.targetgroup);
  w.Put("targetnumber=%i\r\n", level.targetnumber);
  w.Put("gamemode=%i\r\n", level.gamemode);
  // Back to whole seconds: 90000 ms is written as 90, and a fraction of a second is cut off.
  w.Put("time=%i\r\n\r\n", TruncateToInt(level.timeLeftMs * 0.001));
  w.Put("LockOneHalf=%i\r\n", g_LockOneHalf ? 1 : 0);
  w.Put("screenx=%.2f\r\n\r\n", level.screenx);
  int numselect = ClampCount(level.numselect, kMaxSelect);
  w.Put("numselect=%i\r\n", numselect);
  for (int i = 0; i < numselect; i++) w.Put("select%i=%s\r\n", i, level.select[i]);
  w.Put("\r\n");
  // The file's own names are written, not caption, which may hold wording from the text table.
  for (int i = 0; i < numselect; i++) w.Put("cname%i=%s\r\n", i, level.cname[i]);
  w.Put("\r\n");
  w.Put("dark=%i\r\n", level.dark ? 1 : 0);
  w.Put("\r\n");

  char phrase[257];
  WideToAnsi(phrase, mg.mg_str, 256);
  int numfigures = ClampCount(mg.mg_numfigures, kMaxFigures);
  w.Put("mg_tex=%s\r\n", mg.mg_tex);
  w.Put("mg_type=%i\r\n", mg.mg_type);
  w.Put("mg_sizex=%i\r\n", mg.mg_sizex);
  w.Put("mg_sizey=%i\r\n", mg.mg_sizey);
  w.Put("mg_numfigures=%i\r\n", numfigures);
  w.Put("mg_str=%s\r\n", phrase);
  w.Put("mg_string_position=%.2f\r\n", mg.mg_string_position);
  w.Put("mg_one_string=%i\r\n", mg.mg_one_string ? 1 : 0);
  w.Put("mg_mix_phrase=%i\r\n", mg.mg_mix_phrase ? 1 : 0);
  w.Put("mg_scale_number=%f\r\n", mg.mg_scale_number);
  for (int i = 0; i < numfigures; i++) w.Put("mg_figure%i=%s\r\n", i, mg.mg_figure[i]);
  w.Put("\r\n\r\n");

  for (int i = 0; i < level.objectCount; i++) {
    const CLevelObject* object = level.objects[i];
    ObjectDescriptor d;
    object->SaveDescriptor(&d);
    int index = object->catalogueIndex;
    const char* name = index >= 0 && index < g_GameObjectCount ? g_GameObjects[index].name : object->name;
    // Blocks follow list order, so loading restores the drawing order. ReadObjects looks only at
    // the start of the marks; the number in them isn't read.
    w.Put("<obj%i/>\r\n", i);
    w.Put("    name=%s\r\n", name);
    w.Put("    dc={%.0f,%.0f,%.0f,%.0f}\r\n", (double)d.color.Red(), (double)d.color.Green(),
          (double)d.color.Blue(), (double)d.color.Alpha());
    w.Put("    invertobj=%i\r\n", d.invertobj ? 1 : 0);
    w.Put("    position={%.2f,%.2f,%.2f}\r\n", d.position.x, d.position.y, 0.0);
    for (int c = 0; c < 4; c++) w.Put("    p%i={%.2f,%.2f,%.2f}\r\n", c + 1, d.corners[c].x, d.corners[c].y, 0.0);
    w.Put("</obj%i>\r\n\r\n\r\n", i);
  }
  // Load overwrites the file's last byte with the terminator; with these line ends last, it costs
  // no data.
  w.Put("\r\n\r\n");
  return w.Result();
}

}  // namespace

bool CLevel::Save(const char* fileName) {
  // On failure the flag keeps its value, so unsaved changes still count as such.
  if (!SaveBuiltText(fileName, BuildLevelText)) return false;
  g_LevelModified = 0;
  return true;
}
