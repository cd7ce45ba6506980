// "menu.txt": the page tree built from the UTF-16 text; a missing page is
// named, never followed.
#include "fuzz/fuzz_support.h"
#include "frontend/menu/menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text((const char*)data, size);
  text.append(2, '\0');  // the registry's two zero bytes after every file
  ResetMenu();
  BuildMenuTree(text.data(), size);
  return 0;
}
