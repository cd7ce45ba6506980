/*
 * Reads UTF-16LE text files into a fixed table of key and text pairs and looks texts up by key or
 * index. The parser accepts two entry forms, tagged blocks and key=value lines, chosen by an
 * entry's first unit, and both end in AddTextEntry, which makes the table's own copy. Lookups
 * search from the start, so with duplicate keys the first one loaded wins. Texts handed out still
 * belong to the table and are valid until FreeTexts.
 */
#include "engine/text/text_table.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/files/file_registry.h"
#include "engine/text/wide_string.h"

TextEntry g_Texts[kMaxTextEntries];
int g_TextCount;

namespace {

// A UTF-16LE file seen as units; the buffer may sit at any byte offset inside
// a pack, so units are assembled from bytes.
struct UnitReader {
  const unsigned char* bytes;
  // One unit is held back so that a look at the unit after i stays inside the buffer: 20 bytes
  // hold units 0 to 9, and stop is 9.
  int stop;  // reading ends at this unit index: (size / 2) - 1

  char16_t At(int i) const { return (char16_t)(bytes[2 * i] | (bytes[2 * i + 1] << 8)); }

  int Find(int from, char16_t unit) const {
    for (int i = from; i < stop; i++)
      if (At(i) == unit) return i;
    return -1;
  }
};

struct TextLoad {
  int added = 0;
  int dropped = 0;
};

void AddRange(const UnitReader& reader, int keyStart, int keyEnd, int valueStart, int valueEnd, TextLoad* load) {
  int keyLength = keyEnd - keyStart;
  if (keyLength > kMaxTextKey) {
    load->dropped++;
    return;
  }
  char16_t key[kMaxTextKey + 1];
  for (int i = 0; i < keyLength; i++) key[i] = reader.At(keyStart + i);
  key[keyLength] = 0;
  int valueLength = valueEnd - valueStart;
  // A temporary copy, needed because the file's units are neither terminated nor surely aligned;
  // AddTextEntry copies it again, so it is freed below.
  char16_t* value = (char16_t*)malloc(sizeof(char16_t) * (size_t)(valueLength + 1));
  for (int i = 0; i < valueLength; i++) value[i] = reader.At(valueStart + i);
  value[valueLength] = 0;
  if (AddTextEntry(key, value, (size_t)valueLength)) load->added++;
  else load->dropped++;
  free(value);
}

// "[key/]", the value from its first printable unit up to the next "[", then
// the closing tag up to its "]". Returns the position after it, or -1.
int ReadBlockEntry(const UnitReader& reader, int pos, TextLoad* load) {
  // In "[ok/]Yes[/ok]" the key is "ok" and the value "Yes". The closing tag is not compared with
  // the key, and a value cannot contain "[".
  int keyStart = pos + 1;
  int keyEnd = -1;
  for (int i = keyStart; i + 1 < reader.stop; i++) {
    if (reader.At(i) == u'/' && reader.At(i + 1) == u']') {
      keyEnd = i;
      break;
    }
  }
  if (keyEnd < 0) return -1;
  pos = keyEnd + 2;
  while (pos < reader.stop && reader.At(pos) < 32) pos++;
  int valueEnd = reader.Find(pos, u'[');
  if (valueEnd < 0) return -1;
  AddRange(reader, keyStart, keyEnd, pos, valueEnd, load);
  int close = reader.Find(valueEnd, u']');
  // Without a "]" before stop the entry just added is kept and parsing ends.
  return close < 0 ? reader.stop : close + 1;
}

// "key=value" up to two consecutive control units. Returns the position after
// them, or -1.
int ReadLineEntry(const UnitReader& reader, int pos, TextLoad* load) {
  int equals = reader.Find(pos, u'=');
  if (equals < 0) return -1;
  for (int i = equals + 1; i < reader.stop; i++) {
    // A single control unit stays part of the value; it takes a pair such as CR LF to end it. An
    // entry with no pair before the end is not added.
    if (reader.At(i) < 32 && reader.At(i + 1) < 32) {
      AddRange(reader, pos, equals, equals + 1, i, load);
      return i + 2;
    }
  }
  return -1;
}

TextLoad ParseTextTable(const char* data, int32_t size) {
  TextLoad load;
  UnitReader reader = {(const unsigned char*)data, size / 2 - 1};
  int pos = 1;  // the byte-order mark is skipped unread
  while (pos >= 0 && pos < reader.stop) {
    // Spaces and control units between entries are passed over, so blank lines do no harm.
    if (reader.At(pos) <= 32) {
      pos++;
      continue;
    }
    // Both readers return a position further on, or -1 to end the loop; entries added before that
    // stay in the table.
    pos = reader.At(pos) == u'[' ? ReadBlockEntry(reader, pos, &load) : ReadLineEntry(reader, pos, &load);
  }
  return load;
}

int IndexOfKey(const char16_t* key) {
  for (int i = 0; i < g_TextCount; i++)
    if (!WideCompare(g_Texts[i].key, key)) return i;
  return -1;
}

}  // namespace

int LoadTextFile(const char* name, int* dropped) {
  int32_t size = 0;
  char* data = LoadFile(name, &size, false);
  TextLoad load;
  if (data) {
    load = ParseTextTable(data, size);
    ReleaseFile(data);
  }
  if (dropped) *dropped = load.dropped;
  return load.added;
}

bool AddTextEntry(const char16_t* key, const char16_t* text, size_t length) {
  // Both limits are checked before the count goes up, so a refused entry leaves the table
  // unchanged.
  if (g_TextCount >= kMaxTextEntries || WideLength(key) > (size_t)kMaxTextKey) return false;
  TextEntry& entry = g_Texts[g_TextCount++];
  WideCopy(entry.key, kMaxTextKey + 1, key);
  entry.text = (char16_t*)malloc(sizeof(char16_t) * (length + 1));
  memcpy(entry.text, text, sizeof(char16_t) * length);
  entry.text[length] = 0;
  return true;
}

const char16_t* GetText(const char16_t* key) {
  int index = IndexOfKey(key);
  return index < 0 ? nullptr : g_Texts[index].text;
}

const char16_t* GetTextByIndex(int index) {
  return index >= 0 && index < g_TextCount ? g_Texts[index].text : nullptr;
}

int FindTextIndex(const char16_t* key) {
  int index = IndexOfKey(key);
  return index < 0 ? 0 : index;
}

void FreeTexts() {
  for (int i = 0; i < g_TextCount; i++) {
    free(g_Texts[i].text);
    g_Texts[i].text = nullptr;
  }
  g_TextCount = 0;
}

void AnsiToWide(const char* source, char16_t* destination, size_t length) {
  size_t i = 0;
  for (; i < length && source[i]; i++) {
    unsigned char byte = (unsigned char)source[i];
    // 0xC0 + 0x350 is 0x410 and 0xFF + 0x350 is 0x44F. The byte must be unsigned, or codes from
    // 0x80 up could turn negative and miss the comparison.
    destination[i] = byte >= 0xC0 ? (char16_t)(byte + 0x350) : (char16_t)byte;
  }
  destination[i] = 0;
}

void WideToAnsi(char* destination, const char16_t* source, size_t length) {
  size_t i = 0;
  for (; i < length && source[i]; i++) {
    char16_t code = source[i];
    destination[i] = (char)(code >= 0x410 ? (code - 0x350) & 0xFF : code & 0xFF);
  }
  destination[i] = 0;
}
