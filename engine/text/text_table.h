// The table of localised wide texts, looked up by key, filled at start-up from
// UTF-16LE text files; and the conversions between the program's 8-bit
// Windows-1251 text and wide text.
#pragma once

#include <cstddef>

constexpr int kMaxTextEntries = 1024;
constexpr int kMaxTextKey = 19;

struct TextEntry {
  char16_t key[kMaxTextKey + 1];
  char16_t* text;  // owned heap copy
};

extern TextEntry g_Texts[kMaxTextEntries];
extern int g_TextCount;

// Adds the entries of a text file (a missing file adds nothing); returns how
// many were added. Entries whose key is longer than 19 units, or that find the
// table full, are dropped and counted in `dropped`.
int LoadTextFile(const char* name, int* dropped = nullptr);

// Appends a copy of `length` units of `text`; false when the table is full or
// the key too long.
bool AddTextEntry(const char16_t* key, const char16_t* text, size_t length);

// The first entry's text for the key (case-sensitive), or null.
const char16_t* GetText(const char16_t* key);
// The text of entry `index` in load order, or null past the last entry.
const char16_t* GetTextByIndex(int index);
// The index of the first entry with the key; 0 when there is none, the same
// as for the first entry.
int FindTextIndex(const char16_t* key);

// Frees every text at shut-down; lookups then find nothing.
void FreeTexts();

// Bytes 0xC0-0xFF become U+0410-U+044F, others keep their code; stops after a
// zero byte or `length` bytes and always terminates: `destination` holds
// length + 1 units.
void AnsiToWide(const char* source, char16_t* destination, size_t length);
// The reverse: codes from U+0410 up lose 0x350, and the low byte is kept.
void WideToAnsi(char* destination, const char16_t* source, size_t length);
