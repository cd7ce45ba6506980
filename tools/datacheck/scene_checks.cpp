// The shared textures of the game-play scene: present and decodable, the
// flashlight dark and opaque in the corner the darkness bands draw from, the
// side panel at its drawn size and the effect sheet holding the mirror marker.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "engine/files/file_registry.h"
#include "platform/d3dx8/image_decode.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

constexpr int kMirrorMarkerCell = 24;

// The picture as the registry holds it (the packs are mounted); false, with
// the failure reported, when it is missing or cannot be decoded.
bool DecodeRegistered(const char* name, DecodedImage* image) {
  for (int i = 0; i < g_FileCount; i++) {
    if (strcasecmp(g_Files[i]->name, name) != 0) continue;
    if (DecodeImage(g_Files[i]->data, (size_t)g_Files[i]->size, image)) return true;
    ReportFailure(name, "the picture cannot be decoded");
    return false;
  }
  ReportFailure(name, "missing: the scene needs it at start-up");
  return false;
}

// The darkness bands draw texture coordinates 0 to 0.05 of the flashlight.
void CheckFlashlight() {
  DecodedImage image;
  if (!DecodeRegistered("lig.tga", &image)) return;
  int cornerWidth = image.width / 20 + 1, cornerHeight = image.height / 20 + 1;
  for (int y = 0; y < cornerHeight && y < image.height; y++)
    for (int x = 0; x < cornerWidth && x < image.width; x++) {
      uint32_t pixel = image.argb[(size_t)y * image.width + x];
      int brightest = (int)std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
      if ((pixel >> 24) < 200 || brightest > 80) {
        ReportFailure("lig.tga", "the top-left corner is not dark and opaque (%08X at %d, %d)", pixel, x, y);
        return;
      }
    }
}

}  // namespace

void CheckSceneTextures() {
  CheckFlashlight();
  DecodedImage image;
  if (DecodeRegistered("menutex02.tga", &image) && (image.width != 128 || image.height != 512))
    ReportFailure("menutex02.tga", "%d x %d: the side panel is drawn 128 x 512", image.width, image.height);
  DecodeRegistered("menutex03.tga", &image);
  DecodeRegistered("white.jpg", &image);
  if (DecodeRegistered("exploanim.tga", &image) && (image.width / 64) * (image.height / 64) <= kMirrorMarkerCell)
    ReportFailure("exploanim.tga", "%d x %d has no cell %d for the mirror marker", image.width, image.height,
                  kMirrorMarkerCell);
}
