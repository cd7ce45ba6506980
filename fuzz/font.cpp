// The bitmap font's metrics: parsed, then text measured and wrapped with them.
#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "engine/text/font.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = (BuildSqrtTable(), true);
  (void)started;
  if (!RegisterInput("font.dat", data, size)) return 0;
  static BitmapFont font;
  int32_t loaded = 0;
  char* metrics = LoadFile("font.dat", &loaded, false);
  if (ParseFontMetrics(&font, metrics, loaded, 1.0f, 1.0f)) {
    // Mixes a backslash and "n" as two plain characters, a real CR LF, a Cyrillic letter and
    // 0xFFFF, the largest char16_t value, so that lookups also meet codes far outside ASCII.
    const char16_t sample[] = u"Fine words \\n and\r\nlines \x0416\xFFFF end";
    g_CurrentFont = &font;
    GetTextWidth(sample, 10);
    WrapText(200, sample, 10);
    // Cleared before the metrics' buffer is released below.
    g_CurrentFont = nullptr;
  }
  ReleaseInputs();
  return 0;
}
