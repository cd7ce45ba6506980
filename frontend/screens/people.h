// The front end's people: the characters of the gallery along the bottom of
// the stage map ("persdesc.txt") and the entries of the credits roll
// ("credits.txt"), both tagged key=value blocks in UTF-16 from the language
// folder, shown with the portraits of the comics.
#pragma once

#include <cstdint>

#include "engine/math/rect.h"
#include "engine/render/texture_host.h"

constexpr int kMaxCharacters = 64;
constexpr int kGalleryCharacters = 12;  // shown along the map
constexpr int kMaxCredits = 20;

struct CharacterEntry {
  int32_t stageNeeded;  // unlocked once the reached stage is above it
  char16_t* persname;   // owned; the comics' portrait name, null for none
  char16_t* name;       // owned
  char16_t* desc;       // owned
  CRectF thumbRect;     // 38 x 42
  CRectF frameRect;     // 40 x 44
  TextureEntry* thumbnail;
};

struct CreditEntry {
  char16_t* persname;  // each owned, or null
  char16_t* position;
  char16_t* name;
  char16_t* text;
};

// The gallery itself is part of the stage map's state (g_StageMap.characters).
extern int32_t g_CharacterCount;
extern CreditEntry g_Credits[kMaxCredits];
extern int32_t g_CreditCount;
extern int32_t g_CreditIndex;  // the entry on show
extern float g_CreditTimer;    // ms since it came up

// Receives one key and value of entry `entry` (counted from 0 in file order).
typedef void (*TaggedValueSink)(int entry, const char16_t* key, int keyLength, const char16_t* value, int valueLength);
// Walks the tagged blocks of a UTF-16 buffer (byte-order mark first) and
// returns the number of entries, counting one cut off by the end of the
// buffer when it holds a value; keys longer than 31 units are passed over.
int ParseTaggedBlocks(const char* data, int32_t size, TaggedValueSink sink);

// A new buffer holding `count` units of `text` and a terminator.
char16_t* DuplicateWideString(const char16_t* text, int count);

// Both read their file from the language folder (required) and make the data
// folder current again; entries past the tables' sizes are dropped.
void LoadCharacterDescriptions();
void LoadCredits();
// Places the gallery along the map and makes the greyed portrait thumbnails.
void MakeCharacterThumbnails();
// Whether a character is shown: every stage shown as reached, or its stage passed.
bool IsCharacterUnlocked(int32_t index);
// The gallery row of the stage map.
void DrawCharacterPortraits();
