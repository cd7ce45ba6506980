// The UTF-16 text table: loaded, every entry looked up, freed.
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!RegisterInput("strings.txt", data, size)) return 0;
  int dropped = 0;
  LoadTextFile("strings.txt", &dropped);
  for (int t = 0; t < g_TextCount; t++) {
    const char16_t* text = GetTextByIndex(t);
    if (text) WideLength(text);
    GetText(g_Texts[t].key);
  }
  FreeTexts();
  ReleaseInputs();
  return 0;
}
