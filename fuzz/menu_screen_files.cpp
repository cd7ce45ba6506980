// The menu screen's small files: the living background's kind list and
// object list, the gallery's and credits' tagged blocks, the map's places.
#include "frontend/background/menu_background.h"
#include "frontend/screens/people.h"
#include "frontend/screens/stage_map.h"
#include "fuzz/fuzz_support.h"

namespace {

void IgnoreValue(int, const char16_t*, int, const char16_t*, int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text((const char*)data, size);
  text.append(2, '\0');
  MenuBackgroundKindName kinds[kMaxMenuBackgroundKinds];
  ParseMenuBackgroundKinds(text.data(), kinds, kMaxMenuBackgroundKinds);
  MenuBackgroundRecord records[kMaxMenuBackgroundObjects];
  ParseMenuBackgroundLevel(text.data(), (int32_t)size, records, kMaxMenuBackgroundObjects);
  ParseTaggedBlocks(text.data(), (int32_t)size, IgnoreValue);
  MapPoint points[kMapPointCount];
  ParseMapPoints(text.data(), (int32_t)size, points);
  return 0;
}
