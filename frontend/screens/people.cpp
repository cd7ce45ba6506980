/*
 * Reads the character and credit tables from tagged UTF-16 files and draws them as the gallery row
 * and the credits roll. One parser, ParseTaggedBlocks, walks either file and passes each key and
 * value to a sink, which copies the ones it knows into the table entry of that number. Reloading
 * the characters also clears their rectangles and thumbnails, so MakeCharacterThumbnails has to
 * follow LoadCharacterDescriptions, with the comics' portraits already loaded.
 */
#include "frontend/screens/people.h"

#include <cstdio>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/input/mouse_mapping.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/wide_string.h"
#include "engine/ui/widgets.h"
#include "frontend/background/menu_background.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "frontend/player/player_data.h"
#include "game/play/scene.h"
#include "game/comics/comics_script.h"
#include "frontend/screens/stage_map.h"
#include "platform/win32/files.h"

int32_t g_CharacterCount;
CreditEntry g_Credits[kMaxCredits];
int32_t g_CreditCount;
int32_t g_CreditIndex;
float g_CreditTimer;

namespace {

constexpr int kMaxKeyLength = 31;

// The key isn't terminated, so its length is compared first; "name" can't match "persname" or the
// start of a longer key.
bool KeyIs(const char16_t* key, int length, const char* name) {
  if ((int)strlen(name) != length) return false;
  for (int i = 0; i < length; i++)
    if (key[i] != (char16_t)name[i]) return false;
  return true;
}

// Replaces an owned string with a copy of the value.
void Store(char16_t** field, const char16_t* value, int length) {
  delete[] *field;
  *field = DuplicateWideString(value, length);
}

int ParseDecimal(const char16_t* value, int length) {
  int result = 0, i = 0;
  bool negative = length > 0 && value[0] == u'-';
  // Stops at the first character that isn't a digit, so "12x" gives 12 and "-7" gives -7. Once the
  // result has nine digits further ones are ignored: "1234567890" gives 123456789, which keeps it
  // within an int.
  for (i = negative ? 1 : 0; i < length && value[i] >= u'0' && value[i] <= u'9'; i++)
    if (result < 100000000) result = result * 10 + (value[i] - u'0');
  return negative ? -result : result;
}

void StoreCharacterValue(int entry, const char16_t* key, int keyLength, const char16_t* value, int valueLength) {
  if (entry >= kMaxCharacters) return;
  CharacterEntry& c = g_StageMap.characters[entry];
  if (KeyIs(key, keyLength, "stage")) c.stageNeeded = ParseDecimal(value, valueLength);
  if (KeyIs(key, keyLength, "persname")) Store(&c.persname, value, valueLength);
  if (KeyIs(key, keyLength, "name")) Store(&c.name, value, valueLength);
  if (KeyIs(key, keyLength, "desc")) Store(&c.desc, value, valueLength);
}

void StoreCreditValue(int entry, const char16_t* key, int keyLength, const char16_t* value, int valueLength) {
  if (entry >= kMaxCredits) return;
  CreditEntry& c = g_Credits[entry];
  if (KeyIs(key, keyLength, "persname")) Store(&c.persname, value, valueLength);
  if (KeyIs(key, keyLength, "position")) Store(&c.position, value, valueLength);
  if (KeyIs(key, keyLength, "name")) Store(&c.name, value, valueLength);
  if (KeyIs(key, keyLength, "text")) Store(&c.text, value, valueLength);
}

void FreeCharacters() {
  for (CharacterEntry& c : g_StageMap.characters) {
    delete[] c.persname;
    delete[] c.name;
    delete[] c.desc;
    c = CharacterEntry();
  }
  g_CharacterCount = 0;
}

void FreeCredits() {
  for (CreditEntry& c : g_Credits) {
    delete[] c.persname;
    delete[] c.position;
    delete[] c.name;
    delete[] c.text;
    c = CreditEntry();
  }
  g_CreditCount = 0;
}

// Reads a file of the language folder through the sink; the number of entries.
int LoadTaggedFile(const char* name, TaggedValueSink sink) {
  // The sinks have to copy what they keep, because the file's buffer is released before this
  // returns.
  SetCurrentDirectoryA(g_LanguageDir);
  int32_t size = 0;
  char* data = LoadFile(name, &size, true);
  int count = ParseTaggedBlocks(data, size, sink);
  ReleaseFile(data);
  ReturnToDataDir();
  return count;
}

bool IsBlank(char16_t c) { return c <= 32; }

// The walk over the units of a tagged file, bounded by its end.
struct TaggedCursor {
  const char16_t* text;
  int position;
  int end;

  bool AtEnd() const { return position >= end; }
  // Past the end this gives 0, which IsBlank counts as blank, so callers can look ahead without a
  // bounds test.
  char16_t Peek(int ahead = 0) const { return position + ahead < end ? text[position + ahead] : 0; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text[position])) position++;
  }
  bool SkipTo(char16_t c) {
    while (!AtEnd() && text[position] != c) position++;
    return !AtEnd();
  }
};

// One key=value line; false when the text ends before its "=".
bool ReadValue(TaggedCursor& cursor, int entry, TaggedValueSink sink) {
  int keyStart = cursor.position;
  // The key is everything up to the "=", blanks included, so "name =x" has the five-unit key "name
  // " and matches nothing.
  if (!cursor.SkipTo(u'=')) return false;
  int keyLength = cursor.position - keyStart;
  int valueStart = ++cursor.position;
  while (!cursor.AtEnd() && cursor.Peek() != u'\r' && cursor.Peek() != u'\n') cursor.position++;
  if (keyLength <= kMaxKeyLength) sink(entry, cursor.text + keyStart, keyLength, cursor.text + valueStart,
                                       cursor.position - valueStart);
  return true;
}

}  // namespace

// The caller owns the copy and frees it with delete[]; a negative count gives an empty string.
char16_t* DuplicateWideString(const char16_t* text, int count) {
  if (count < 0) count = 0;
  char16_t* copy = new char16_t[(size_t)count + 1];
  memcpy(copy, text, sizeof(char16_t) * (size_t)count);
  copy[count] = 0;
  return copy;
}

int ParseTaggedBlocks(const char* data, int32_t size, TaggedValueSink sink) {
  if (!data || size < 4) return 0;
  // The buffer's units are aligned: it comes from the file registry. The
  // cursor starts after the byte-order mark.
  TaggedCursor cursor = {(const char16_t*)data, 1, size / 2};
  int entries = 0;
  while (!cursor.AtEnd()) {
    // With an opening tag such as "[a/]" the cursor moves from the "/" past the "]" towards the
    // first key. The closing "[/" is looked for only after a value, so a block needs at least one
    // key.
    if (!cursor.SkipTo(u'[') || !cursor.SkipTo(u'/')) break;
    cursor.position += 2;
    bool complete = false, anyValue = false;
    while (!complete) {
      cursor.SkipBlanks();
      if (cursor.AtEnd() || !ReadValue(cursor, entries, sink)) break;
      anyValue = true;
      cursor.SkipBlanks();
      // A "[" without a "/" right behind it doesn't close the block; it is stepped over and the
      // text after it is read as the next key.
      if (cursor.Peek() != u'[') continue;
      cursor.position++;
      complete = cursor.Peek() == u'/';
    }
    if (!complete) {
      // An entry cut off by the end of the file keeps what it holds.
      if (anyValue) entries++;
      break;
    }
    while (!cursor.AtEnd() && !IsBlank(cursor.Peek())) cursor.position++;
    entries++;
  }
  return entries;
}

void LoadCharacterDescriptions() {
  FreeCharacters();
  int count = LoadTaggedFile("persdesc.txt", StoreCharacterValue);
  // The sink has already dropped entries past the table, so the count is cut to match and loops
  // over it stay inside the array.
  g_CharacterCount = count < kMaxCharacters ? count : kMaxCharacters;
}

void LoadCredits() {
  FreeCredits();
  int count = LoadTaggedFile("credits.txt", StoreCreditValue);
  g_CreditCount = count < kMaxCredits ? count : kMaxCredits;
}

void MakeCharacterThumbnails() {
  for (int i = 0; i < kGalleryCharacters; i++) {
    CharacterEntry& c = g_StageMap.characters[i];
    // The centres run from -320 to 142 in steps of 42, leaving 4 units between thumbnails and 2
    // between frames. Each slot is placed, even one without a portrait.
    CVec2 centre(-320.0f + 42 * i, -271);
    c.thumbRect.SetCenterSize(centre, 38, 42);
    c.frameRect.SetCenterSize(centre, 40, 44);
    TextureEntry* portrait = c.persname ? FindPortrait(c.persname) : nullptr;
    if (!portrait) continue;
    char name[32];
    snprintf(name, sizeof name, "perstex%i", i);
    c.thumbnail = MakeGreyedThumbnail(name, portrait);
  }
}

bool IsCharacterUnlocked(int32_t index) {
  // The comparison is strict: with stageNeeded at 3 a character stays locked at reached stage 3
  // and appears at 4.
  return g_UnlockAllStages || g_StageMap.characters[index].stageNeeded < GetReachedStage();
}

void DrawCharacterPortraits() {
  CVec2 cursor;
  GetMouseScenePos(&cursor.x, &cursor.y);
  const CColorF& f = g_MapColorFactor;
  int shown = g_CharacterCount < kGalleryCharacters ? g_CharacterCount : kGalleryCharacters;
  for (int i = 0; i < shown; i++) {
    const CharacterEntry& c = g_StageMap.characters[i];
    if (!IsCharacterUnlocked(i)) {
      BindTexture(g_QuestionTexture);
      DrawSprite(c.frameRect, CRectF(0, 0, 1, 1), CColor32().Scaled(f.r, f.g, f.b, f.a), 0);
      continue;
    }
    bool hovered = !g_CharacterPageOpen && c.thumbRect.Contains(cursor);
    CColor32 frame = hovered ? CColor32(255, 255, 0, 255) : CColor32(220, 220, 220, 255);
    // The frame is a plain filled rectangle one unit larger on each side, and the thumbnail drawn
    // over it leaves just that edge showing.
    DisableState(LinearFilter);
    BindTexture(nullptr);
    DrawSprite(c.frameRect, CRectF(0, 0, 1, 1), frame.Scaled(f.r, f.g, f.b, f.a), 0);
    EnableState(LinearFilter);
    BindTexture(c.thumbnail);
    DrawSprite(c.thumbRect, CRectF(0, 0, 1, 1), g_MapTint, 0);
  }
}

void IMenu::AddCharacterWidgets() {
  for (int i = 0; i < g_CharacterCount; i++) {
    if (!IsCharacterUnlocked(i)) continue;
    MenuWidget* widget = AddMenuWidget(g_StageMap.characters[i].thumbRect, MenuWidgetType::CharacterChoice);
    if (widget) widget->value = (int16_t)i;
  }
}

void IMenu::DrawCreditsRoll() {
  g_CreditTimer += g_FrameTimeMs;
  RenderMenuBackground();
  // With an empty table the last index would be -1, so nothing beyond the background is drawn.
  if (g_CreditCount == 0) return;
  float a;
  // The last entry fades in and stays; an index past the end is pulled back to it.
  if (g_CreditIndex >= g_CreditCount - 1) {
    g_CreditIndex = g_CreditCount - 1;
    a = g_CreditTimer * 0.001f < 1 ? g_CreditTimer * 0.001f : 1;
  } else {
    if (g_CreditTimer > 5000) {
      g_CreditTimer = 0;
      g_CreditIndex++;
    }
    // Each earlier entry takes five seconds: one to fade in, three at full strength, one to fade
    // out. The square taken below softens the faint end: at 500 ms a is 0.5 and alpha is 63.
    a = g_CreditTimer < 1000 ? g_CreditTimer * 0.001f : g_CreditTimer <= 4000 ? 1 : 1 - (g_CreditTimer - 4000) * 0.001f;
  }
  int alpha = (int)(a * a * 255);
  const CreditEntry& c = g_Credits[g_CreditIndex];
  CColor32 yellow(255, 255, 0, alpha), white(255, 255, 255, alpha);
  if (!c.persname) {
    SetTextColorPacked(yellow);
    DrawTextCentered(0, 15, 15, c.position);
    SetTextColorPacked(white);
    DrawTextCentered(0, -17, 20, c.name);
  } else {
    DisableState(LinearFilter);
    BindTexture(FindPortrait(c.persname));
    CRectF portrait;
    portrait.SetCenterSize(CVec2(0, -46), 512, 512);
    DrawSprite(portrait, CRectF(0, 0, 1, 1), white, 0);
    EnableState(LinearFilter);
    SetTextColorPacked(yellow);
    DrawTextAt(-380, 270, 15, c.text, false);
    // Centring the name half its width left of 380 puts its right edge there: a width of 100 gives
    // x = 330. The position is centred under it on the same x.
    float x = 380 - GetTextWidth(c.name, 20) / 2;
    SetTextColorPacked(white);
    DrawTextCentered(x, 270, 20, c.name);
    SetTextColorPacked(yellow);
    DrawTextCentered(x, 238, 15, c.position);
  }
  SetTextColorPacked(CColor32());
}
