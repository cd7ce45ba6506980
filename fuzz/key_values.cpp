// The key=value readers over any text, with the keys the effect and level
// files use and buffers of several sizes.
#include <vector>

#include "engine/files/key_values.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = InputText(data, size);
  const char* const keys[] = {"color0=", "rot=", "drot=", "positiondev=", "polarpar=", "lissx=", "levelname=",
                              "numobjects=", "x", "="};
  for (const char* key : keys) {
    for (size_t capacity : {(size_t)1, (size_t)8, (size_t)256}) {
      std::vector<char> buffer(capacity);
      GetKeyValue(buffer.data(), capacity, text.c_str(), key);
    }
    GetKeyFloat(text.c_str(), key);
    GetKeyInt(text.c_str(), key);
    float list[4];
    GetKeyFloatList(text.c_str(), list, key);
    GetKeyVector(text.c_str(), key);
  }
  ParseFloat(text.c_str());
  return 0;
}
