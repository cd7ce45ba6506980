#include "game/comics/comics_script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "engine/render/texture_host.h"
#include "engine/text/wide_string.h"
#include "game/comics/comics_run.h"
#include "platform/win32/files.h"

ComicsStep g_ComicsSteps[kMaxComicsSteps];
int32_t g_ComicsStepCount;
char16_t* g_ComicsLines[kMaxComicsLines];
int32_t g_ComicsLineCount;
Person g_Persons[kMaxPersons];
int32_t g_PersonCount;
TextureEntry* g_PortraitTextures[kMaxPersons];

namespace {

// A UTF-16LE buffer seen as units after its byte-order mark. The buffer may
// sit at any byte offset inside a pack, so units are assembled from bytes.
struct UnitReader {
  const unsigned char* bytes;
  int count;

  UnitReader(const char* data, int32_t size) {
    bytes = (const unsigned char*)data;
    if (!data || size < 0) size = 0;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
      bytes += 2;
      size -= 2;
    }
    count = size / 2;
  }

  char16_t At(int i) const { return (char16_t)(bytes[2 * i] | (bytes[2 * i + 1] << 8)); }
  bool IsLineEnd(int i) const { return At(i) == u'\r' || At(i) == u'\n'; }

  // The end of the line starting at `from`, or -1 when the text runs out
  // before a line end.
  int LineEnd(int from) const {
    for (int i = from; i < count; i++)
      if (IsLineEnd(i)) return i;
    return -1;
  }

  // Past the line end at `end` (CR LF taken together).
  int AfterLineEnd(int end) const {
    return At(end) == u'\r' && end + 1 < count && At(end + 1) == u'\n' ? end + 2 : end + 1;
  }

  // Copies units [from, to) into a terminated buffer of `capacity` units, cut to fit.
  void CopyInto(int from, int to, char16_t* out, int capacity) const {
    int length = to - from < capacity - 1 ? to - from : capacity - 1;
    for (int i = 0; i < length; i++) out[i] = At(from + i);
    out[length] = 0;
  }
};

// A heap copy of `length` units of `text` followed by `suffix`.
char16_t* CopyWide(const char16_t* text, size_t length, const char16_t* suffix) {
  size_t extra = suffix ? WideLength(suffix) : 0;
  char16_t* copy = (char16_t*)malloc(sizeof(char16_t) * (length + extra + 1));
  if (!copy) return nullptr;
  memcpy(copy, text, sizeof(char16_t) * length);
  if (extra) memcpy(copy + length, suffix, sizeof(char16_t) * extra);
  copy[length + extra] = 0;
  return copy;
}

// The text from `position` to the end of the line; null when the line is shorter.
char16_t* TextFrom(const char16_t* line, size_t length, size_t position) {
  return position <= length ? CopyWide(line + position, length - position, nullptr) : nullptr;
}

// The position of the first `unit` of the line, or -1.
int FindUnit(const char16_t* line, size_t length, char16_t unit) {
  for (size_t i = 0; i < length; i++)
    if (line[i] == unit) return (int)i;
  return -1;
}

// The text after the first "="; null without one.
char16_t* TextAfterEquals(const char16_t* line, size_t length) {
  int equals = FindUnit(line, length, u'=');
  return equals < 0 ? nullptr : TextFrom(line, length, (size_t)equals + 1);
}

bool StartsWith(const char16_t* line, size_t length, const char* prefix) {
  size_t n = strlen(prefix);
  if (length < n) return false;
  for (size_t i = 0; i < n; i++)
    if (line[i] != (char16_t)prefix[i]) return false;
  return true;
}

// The decimal number of [from, to): leading blanks and a sign allowed,
// reading stops at the first non-digit; 0 when none stands there. Held
// within +-1000000 so that no digit run overflows.
int32_t ReadNumber(const char16_t* line, size_t from, size_t to) {
  size_t i = from;
  while (i < to && (line[i] == u' ' || line[i] == u'\t')) i++;
  bool negative = false;
  if (i < to && (line[i] == u'-' || line[i] == u'+')) negative = line[i++] == u'-';
  int32_t value = 0;
  for (; i < to && line[i] >= u'0' && line[i] <= u'9'; i++)
    if (value < 1000000) value = value * 10 + (line[i] - u'0');
  return negative ? -value : value;
}

// Appends a step; a full list drops it with its text.
bool AddStep(ComicsStepType type, int32_t scene, int32_t param, char16_t* text) {
  if (g_ComicsStepCount >= kMaxComicsSteps) {
    free(text);
    return false;
  }
  g_ComicsSteps[g_ComicsStepCount++] = ComicsStep{text, type, scene, param};
  return true;
}

// A portrait line: the animation number from `numberAt` to the "=", the
// person's name after it.
void AddPortraitStep(ComicsStepType type, const char16_t* line, size_t length, size_t numberAt, int32_t scene) {
  int equals = FindUnit(line, length, u'=');
  size_t numberEnd = equals < 0 ? length : (size_t)equals;
  int32_t anim = numberAt < numberEnd ? ReadNumber(line, numberAt, numberEnd) : 0;
  if (anim < 0 || anim > kMaxPortraitAnim) anim = 0;
  AddStep(type, scene, anim, equals < 0 ? nullptr : TextFrom(line, length, (size_t)equals + 1));
}

// "h<k>(<label>)=<text>": the answer, then a goto to its label when it has one.
void AddAnswerSteps(const char16_t* line, size_t length, int32_t scene) {
  int32_t number = length > 1 && line[1] >= u'1' && line[1] <= u'4' ? line[1] - u'0' : 0;
  size_t open = length > 1 && line[1] == u'(' ? 1 : length > 2 && line[2] == u'(' ? 2 : 0;
  int close = open ? FindUnit(line, length, u')') : -1;
  bool labelled = close > (int)open;
  if (!AddStep(ComicsStepType::Answer, scene, number, TextAfterEquals(line, length))) return;
  if (labelled) AddStep(ComicsStepType::Goto, scene, 0, CopyWide(line + open + 1, (size_t)close - open - 1, nullptr));
}

// A scene marker: the number from position 6 up to the first "/" when that
// stands at position 7 or later; an earlier "/" (a closing marker) gives the
// scene no stage plays. A marker without "/" changes nothing.
void ReadSceneMarker(const char16_t* line, size_t length, int32_t* scene) {
  int slash = FindUnit(line, length, u'/');
  if (slash < 0) return;
  *scene = slash >= 7 ? ReadNumber(line, 6, (size_t)slash) : kClosedComicsScene;
}

void ParseLine(const char16_t* line, int32_t* scene) {
  size_t length = WideLength(line);
  if (length == 0) return;
  int32_t s = *scene;
  if (line[0] == u'[') {
    ReadSceneMarker(line, length, scene);
  } else if (line[length - 1] == u':') {
    AddStep(ComicsStepType::Label, s, 0, CopyWide(line, length - 1, nullptr));
  } else if (StartsWith(line, length, "name")) {
    AddStep(ComicsStepType::Title, s, 0, TextFrom(line, length, 5));
  } else if (StartsWith(line, length, "task")) {
    AddStep(ComicsStepType::Task, s, 0, TextFrom(line, length, 5));
  } else if (StartsWith(line, length, "persL")) {
    AddPortraitStep(ComicsStepType::PortraitLeft, line, length, 5, s);
  } else if (StartsWith(line, length, "persR")) {
    AddPortraitStep(ComicsStepType::PortraitRight, line, length, 5, s);
  } else if (StartsWith(line, length, "pers")) {
    AddPortraitStep(ComicsStepType::PortraitLeft, line, length, 4, s);
  } else if (StartsWith(line, length, "goto")) {
    AddStep(ComicsStepType::Goto, s, 0, TextFrom(line, length, 5));
  } else if (StartsWith(line, length, "effect")) {
    int32_t kind = length > 7 && line[7] >= u'0' && line[7] <= u'9' ? line[7] - u'0' : 0;
    AddStep(ComicsStepType::Effect, s, kind, nullptr);
  } else if (line[0] == u'v') {
    AddStep(ComicsStepType::Speech, s, 0, TextAfterEquals(line, length));
  } else if (line[0] == u'h') {
    AddAnswerSteps(line, length, s);
  } else if (StartsWith(line, length, "sound=")) {
    AddStep(ComicsStepType::Sound, s, 0, CopyWide(line + 6, length - 6, u".ogg"));
  } else if (StartsWith(line, length, "light=")) {
    AddStep(ComicsStepType::Light, s, length > 6 && line[6] == u'1' ? 1 : 0, nullptr);
  }
}

}  // namespace

int ParsePersons(const char* data, int32_t size) {
  UnitReader reader(data, size);
  memset(g_Persons, 0, sizeof g_Persons);
  memset(g_PortraitTextures, 0, sizeof g_PortraitTextures);
  g_PersonCount = 0;
  int pos = 0;
  while (g_PersonCount < kMaxPersons) {
    while (pos < reader.count && reader.At(pos) < 33) pos++;
    int end = reader.LineEnd(pos);
    if (end < 0) break;
    int equals = -1;
    for (int i = pos; i < end && equals < 0; i++)
      if (reader.At(i) == u'=') equals = i;
    // A line without "=" or without a picture name names no person.
    if (equals >= 0 && equals + 1 < end) {
      Person& person = g_Persons[g_PersonCount++];
      reader.CopyInto(pos, equals, person.name, kMaxPersonName + 1);
      reader.CopyInto(equals + 1, end, person.file, kMaxPersonName + 1);
    }
    pos = reader.AfterLineEnd(end);
  }
  return g_PersonCount;
}

int ReadComicsLines(const char* data, int32_t size) {
  FreeComicsLines();
  UnitReader reader(data, size);
  int pos = 0;
  while (g_ComicsLineCount < kMaxComicsLines) {
    int end = reader.LineEnd(pos);
    if (end < 0) break;
    bool visible = false;
    for (int i = pos; i < end && !visible; i++) visible = reader.At(i) > 32;
    if (visible) {
      int length = end - pos < kMaxComicsLineLength ? end - pos : kMaxComicsLineLength;
      char16_t* line = (char16_t*)malloc(sizeof(char16_t) * (size_t)(length + 1));
      if (!line) break;
      reader.CopyInto(pos, pos + length, line, length + 1);
      g_ComicsLines[g_ComicsLineCount++] = line;
    }
    pos = reader.AfterLineEnd(end);
  }
  return g_ComicsLineCount;
}

int ParseComicsLines() {
  FreeComicsSteps();
  int32_t scene = 0;
  for (int i = 0; i < g_ComicsLineCount; i++) ParseLine(g_ComicsLines[i], &scene);
  return g_ComicsStepCount;
}

void FreeComicsLines() {
  for (int i = 0; i < g_ComicsLineCount; i++) free(g_ComicsLines[i]);
  g_ComicsLineCount = 0;
}

void FreeComicsSteps() {
  for (int i = 0; i < g_ComicsStepCount; i++) free(g_ComicsSteps[i].text);
  g_ComicsStepCount = 0;
}

void LoadPersons() {
  int32_t size = 0;
  char* data = LoadFile("pers.txt", &size, true);
  if (!data) return;
  ParsePersons(data, size);
  ReleaseFile(data);
  char folder[300];
  snprintf(folder, sizeof folder, "%s/pers", g_DataDir);
  SetCurrentDirectoryA(folder);
  for (int i = 0; i < g_PersonCount; i++) {
    char file[kMaxPersonName + 1];
    int n = 0;
    for (; g_Persons[i].file[n]; n++) file[n] = (char)(g_Persons[i].file[n] & 0xFF);
    file[n] = 0;
    TextureEntry* entry = g_TextureHost.GetTexture(file, true, 2);
    g_PortraitTextures[i] = entry && entry->texture ? entry : nullptr;
  }
  ReturnToDataDir();
}

void LoadComics() {
  LoadPersons();
  SetCurrentDirectoryA(g_LanguageDir);
  int32_t size = 0;
  char* data = LoadFile("comics.txt", &size, true);
  ReturnToDataDir();
  ReadComicsLines(data, data ? size : 0);
  ParseComicsLines();
  FreeComicsLines();
}

void ReloadComics() {
  SetCurrentDirectoryA(g_LanguageDir);
  int32_t size = 0;
  char* data = LoadFile("comics.txt", &size, true);
  if (data) ReleaseFile(data);
  ReturnToDataDir();
  ReleaseComics();
  LoadComics();
}

void ReleaseComics() {
  ForgetComicsTexts();
  FreeComicsSteps();
}

bool IsVoidPortrait(const char16_t* name) { return name && WideCompare(name, u"void") == 0; }

TextureEntry* FindPortrait(const char16_t* name) {
  if (!name || IsVoidPortrait(name)) return nullptr;
  for (int i = 0; i < g_PersonCount; i++)
    if (WideCompare(g_Persons[i].name, name) == 0) return g_PortraitTextures[i];
  return nullptr;
}
