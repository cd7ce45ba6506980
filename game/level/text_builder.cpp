/*
 * Calls the builder twice, first without a buffer to measure the text, then to fill the buffer
 * that is saved.
 */
#include "game/level/text_builder.h"

#include <cstdlib>

#include "engine/files/file_registry.h"

bool SaveBuiltText(const char* fileName, int (*build)(char* out, int capacity)) {
  int size = build(nullptr, 0) + 1;
  char* text = (char*)malloc((size_t)size);
  int length = text ? build(text, size) : -1;
  bool written = length >= 0 && SaveFile(fileName, text, (size_t)length);
  free(text);
  return written;
}
