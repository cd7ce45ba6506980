// "comics.txt" and "pers.txt": the person list, the script's lines and their
// steps, parsed within their tables.
#include "fuzz/fuzz_support.h"
#include "game/comics/comics_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text((const char*)data, size);
  text.append(2, '\0');
  ParsePersons(text.data(), (int32_t)size);
  ReadComicsLines(text.data(), (int32_t)size);
  ParseComicsLines();
  FreeComicsSteps();
  FreeComicsLines();
  return 0;
}
