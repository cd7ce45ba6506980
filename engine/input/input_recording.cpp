// The ".rec" files of the input recording: raw 16-bit little-endian words,
// one a frame, no header.
#include <cstdio>

#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "engine/input/direct_input.h"
#include "platform/win32/files.h"

namespace {

uint8_t g_RecordingBytes[kRecordingWords * 2];

// "<name>.rec"; false when it does not fit.
bool RecordingFileName(const char* name, char* file, size_t capacity) {
  int length = snprintf(file, capacity, "%s.rec", name);
  return length > 0 && (size_t)length < capacity;
}

}  // namespace

void SaveRecording(const char* name) {
  char file[MAX_PATH];
  if (!RecordingFileName(name, file, sizeof file)) return;
  const InputRecording& r = g_InputRecording;
  for (int32_t i = 0; i < r.position; i++) {
    g_RecordingBytes[i * 2] = (uint8_t)(r.words[i] & 0xFF);
    g_RecordingBytes[i * 2 + 1] = (uint8_t)(r.words[i] >> 8);
  }
  if (SetCurrentDirectoryA(g_LevelsDir)) SaveFile(file, g_RecordingBytes, (size_t)r.position * 2);
  ReturnToDataDir();
}

void LoadRecording(const char* name) {
  char file[MAX_PATH];
  if (!RecordingFileName(name, file, sizeof file)) return;
  int32_t size = 0;
  // A file larger than the recording is cut to the recording's size.
  if (SetCurrentDirectoryA(g_LevelsDir) &&
      ReadFileInto(file, g_RecordingBytes, sizeof g_RecordingBytes, &size)) {
    InputRecording& r = g_InputRecording;
    r.length = size / 2;
    for (int32_t i = 0; i < r.length; i++)
      r.words[i] = (InputWord)(g_RecordingBytes[i * 2] | (g_RecordingBytes[i * 2 + 1] << 8));
  }
  ReturnToDataDir();
}
