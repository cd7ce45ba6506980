/*
 * Finds values in key=value text by plain substring search and converts them to numbers. The typed
 * readers go through GetKeyValue, which copies the rest of the line into a small local buffer.
 * They then parse or cut up that copy, so the source text stays unchanged.
 */
#include "engine/files/key_values.h"

#include <charconv>
#include <cmath>
#include <cstring>

char* GetKeyValue(char* buffer, size_t capacity, const char* text, const char* key) {
  if (capacity == 0) return nullptr;
  buffer[0] = 0;
  const char* found = text ? strstr(text, key) : nullptr;
  if (!found) return nullptr;
  const char* value = found + strlen(key);
  size_t length = strcspn(value, "\r\n");
  // One byte is kept for the terminator, so a 32-byte buffer takes at most 31 characters.
  if (length > capacity - 1) length = capacity - 1;
  memcpy(buffer, value, length);
  buffer[length] = 0;
  return buffer;
}

float ParseFloat(const char* text) {
  while (*text == ' ' || *text == '\t') text++;
  // from_chars does not accept a leading plus sign. When it finds no number it leaves value at 0.
  if (*text == '+') text++;
  double value = 0;
  std::from_chars(text, text + strlen(text), value);
  return (float)value;
}

float GetKeyFloat(const char* text, const char* key) {
  char value[32];
  if (!GetKeyValue(value, text, key)) return 0;
  return ParseFloat(value);
}

int GetKeyInt(const char* text, const char* key) {
  float value = GetKeyFloat(text, key);
  // Written as a negated range test so that NaN also gives 0; converting such values to int would
  // be undefined.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
  return (int)value;
}

int GetKeyFloatList(const char* text, float* values, int capacity, const char* key) {
  char value[256];
  if (!GetKeyValue(value, text, key)) return 0;
  if (!strchr(value, ')') && !strchr(value, '}')) return 0;
  int count = 0;
  char* item = value + 1;
  while (count < capacity) {
    char* separator = strchr(item, ',');
    // In "(1,2,3)" the commas end 1 and 2 and the bracket ends 3; the next search finds nothing
    // and the count is 3.
    if (!separator) separator = strchr(item, '}');
    if (!separator) separator = strchr(item, ')');
    if (!separator) break;
    *separator = 0;
    values[count++] = ParseFloat(item);
    item = separator + 1;
  }
  return count;
}

CVec3 GetKeyVector(const char* text, const char* key) {
  char value[64];
  CVec3 result;
  if (!GetKeyValue(value, text, key) || !value[0]) return result;
  float* parts[3] = {&result.x, &result.y, &result.z};
  const char* separators = ",,)";
  char* item = value + 1;
  for (int i = 0; i < 3 && item; i++) {
    // Without its separator a part is parsed from the remaining text and the loop ends, so "(1,2)"
    // sets x and y and leaves z at its initial value.
    char* end = strchr(item, separators[i]);
    if (end) *end = 0;
    *parts[i] = ParseFloat(item);
    item = end ? end + 1 : nullptr;
  }
  return result;
}
