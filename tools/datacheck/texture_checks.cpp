// Pictures: every image the registry holds decodes as the texture loader
// decodes it, and every alpha-plane JPEG carries one opacity byte per pixel.
#include <cstring>

#include "engine/files/file_registry.h"
#include "engine/render/texture_host.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

namespace {

// The length test comes first, so a name shorter than the ending never yields a pointer before its
// start.
bool EndsWith(const char* name, const char* ending) {
  size_t length = strlen(name), endingLength = strlen(ending);
  return length >= endingLength && strcmp(name + length - endingLength, ending) == 0;
}

// Case matters: only all-upper or all-lower endings match, so "a.Jpg" is not taken for a picture.
bool IsPictureName(const char* name) {
  return EndsWith(name, ".JPG") || EndsWith(name, ".TGA") || EndsWith(name, ".jpg") || EndsWith(name, ".tga");
}

}  // namespace

void CheckPicture(const char* name, const char* data, int32_t size) {
  // The prefix is looked for after the last slash, so a folder name cannot mark a picture as
  // having an alpha plane.
  const char* base = strrchr(name, '/') ? strrchr(name, '/') + 1 : name;
  bool alphaPlane = strncmp(base, "_A_", 3) == 0 || strncmp(base, "_a_", 3) == 0;
  AlphaJpegParts parts = alphaPlane ? SplitAlphaJpeg(data, size)
                                    : AlphaJpegParts{(const unsigned char*)data, size, nullptr, 0};
  DecodedImage image;
  if (!DecodeImage(parts.jpeg, (size_t)parts.jpegSize, &image)) {
    ReportFailure(name, "the picture cannot be decoded");
    return;
  }
  // One byte per pixel: a 64 x 32 picture needs a plane of exactly 2048 bytes.
  if (alphaPlane && parts.planeSize != image.width * image.height)
    ReportFailure(name, "the alpha plane holds %d bytes for a %d x %d picture", parts.planeSize, image.width,
                  image.height);
}

// Covers the pictures held by the registry first, then the loose ones in the current directory,
// without entering subfolders.
void CheckPictures() {
  for (int i = 0; i < g_FileCount; i++)
    if (IsPictureName(g_Files[i]->name)) CheckPicture(g_Files[i]->name, g_Files[i]->data, g_Files[i]->size);
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA("*.*", &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // In a do-while loop, continue jumps to the condition, so FindNextFileA still moves on to the
    // next entry.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsPictureName(found.cFileName)) continue;
    int32_t size = 0;
    char* data = LoadFile(found.cFileName, &size, false);
    if (!data) continue;
    CheckPicture(found.cFileName, data, size);
    ReleaseFile(data);
  } while (FindNextFileA(find, &found));
  FindClose(find);
}
