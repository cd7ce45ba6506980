/*
 * Keeps a table of named textures and fills it from picture files or with blank surfaces. Pictures
 * with transparency can come as a JPEG followed by raw alpha bytes: SplitAlphaJpeg separates the
 * parts, D3DX decodes the first and WriteAlphaPlane copies the second into the locked texture.
 * Loaded pictures live in the managed pool and survive a device reset; render targets do not, so
 * OnDeviceLost must run before the reset and OnDeviceReset after it. The host owns its entries,
 * and their pointers hold until ReleaseTexture or ReleaseAll.
 */
#include "engine/render/texture_host.h"

#include <cstdio>
#include <cstring>

#include "engine/files/file_registry.h"
#include "engine/render/device.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/win32/messagebox.h"
#include "platform/win32/process.h"

CTextureHost g_TextureHost;

namespace {

bool HasTgaName(const char* name) { return strstr(name, ".tga") || strstr(name, ".TGA"); }

void ShowTextureBox(const char* format, const char* name, const char* caption) {
  char text[512];
  snprintf(text, sizeof text, format, name);
  MessageBoxA(nullptr, text, caption, MB_OK);
}

// Never returns, so callers need not free the file data or anything else first.
[[noreturn]] void FailTextureLoad(const char* format, const char* name) {
  ShowTextureBox(format, name, "Loading error");
  ExitProcess(1);
}

// Writes plane byte i x width + j into the alpha byte of texel (i, j) of the
// locked level 0, for the pixels the plane and the texture both hold.
void WriteAlphaPlane(IDirect3DTexture8* texture, const AlphaJpegParts& parts, int width, int height) {
  D3DSURFACE_DESC desc;
  texture->GetLevelDesc(0, &desc);
  int columns = width < (int)desc.Width ? width : (int)desc.Width;
  int rows = height < (int)desc.Height ? height : (int)desc.Height;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return;
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < columns; j++) {
      // Plane rows are `width` bytes apart but texture rows are Pitch bytes apart, which can
      // exceed 4 x width. With width 100, texel (2, 5) takes plane byte 205 and goes to 2 x Pitch
      // + 23, the alpha byte of a 32-bit ARGB texel.
      int64_t index = (int64_t)i * width + j;
      // A plane that is too short leaves the remaining texels with the alpha they already had.
      if (index >= parts.planeSize) break;
      ((unsigned char*)locked.pBits)[(size_t)i * locked.Pitch + (size_t)j * 4 + 3] = parts.plane[index];
    }
  texture->UnlockRect(0);
}

// The entry takes over the caller's reference to the texture. Size and format are read back
// because D3DX may adjust them to what the device supports.
void FillFromLevel0(TextureEntry* entry, IDirect3DTexture8* texture) {
  D3DSURFACE_DESC desc;
  texture->GetLevelDesc(0, &desc);
  entry->texture = texture;
  entry->width = (int32_t)desc.Width;
  entry->height = (int32_t)desc.Height;
  entry->format = desc.Format;
}

}  // namespace

// FF D9 is the JPEG end-of-image marker. Found at bytes 998 and 999 of a 5000-byte file, it gives
// a 1000-byte JPEG and a 4000-byte plane; without it the whole file is JPEG and the plane is
// empty. Both pointers point into `data`, which must outlive them.
AlphaJpegParts SplitAlphaJpeg(const char* data, int32_t size) {
  const unsigned char* bytes = (const unsigned char*)data;
  int32_t jpegSize = size;
  for (int32_t i = 0; i + 1 < size; i++)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9) {
      jpegSize = i + 2;
      break;
    }
  return AlphaJpegParts{bytes, jpegSize, bytes + jpegSize, size - jpegSize};
}

// 100 gives 128, 256 stays 256, 1 gives 2, and anything above 4096 gives 0.
int NextPowerOfTwo(int n) {
  for (int power = 2; power <= 4096; power *= 2)
    if (power >= n) return power;
  return 0;
}

TextureEntry* CTextureHost::FindTexture(const char* name) {
  for (int i = 0; i < count; i++)
    if (strcmp(entries[i]->name, name) == 0) return entries[i];
  return nullptr;
}

// Returns null when the table is full or the name and its terminator do not fit. It does not look
// for duplicates, and the caller still has to fill in the texture.
TextureEntry* CTextureHost::AddEntry(const char* name) {
  if (count >= kMaxTextures || strlen(name) >= sizeof entries[0]->name) return nullptr;
  TextureEntry* entry = new TextureEntry();
  strcpy(entry->name, name);
  entries[count++] = entry;
  return entry;
}

TextureEntry* CTextureHost::GetTexture(const char* name, bool required, int mipLevels) {
  if (TextureEntry* found = FindTexture(name)) return found;
  if (HasTgaName(name)) {
    // Tries the JPEG form first: "face.tga" is looked up as "_a_face.jpg". It is optional, so a
    // failure falls through to the file under its own name.
    char alphaName[160];
    snprintf(alphaName, sizeof alphaName, "_a_%.*s.jpg", (int)strcspn(name, "."), name);
    if (TextureEntry* alpha = LoadAlphaJpegTexture(alphaName, false)) return alpha;
  }
  int32_t size = 0;
  char* data = LoadFile(name, &size, false);
  IDirect3DTexture8* texture = nullptr;
  // A missing file and one that cannot be decoded are handled alike. A mipLevels of 0 asks D3DX
  // for the full mip chain.
  if (!data || FAILED(D3DXCreateTextureFromFileInMemoryEx(g_Device, data, (UINT)size, 0, 0, (UINT)mipLevels, 0,
                                                           D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                                           0, nullptr, nullptr, &texture))) {
    if (required) FailTextureLoad("Couldn't load texture: %s", name);
    if (data) ReleaseFile(data);
    return nullptr;
  }
  ReleaseFile(data);
  TextureEntry* entry = AddEntry(name);
  if (!entry) {
    // No entry took ownership, so the texture has to be released here.
    texture->Release();
    ShowTextureBox("Couldn't create texture: %s", name, "Init error");
    return nullptr;
  }
  FillFromLevel0(entry, texture);
  // Decided by the file name alone, not by the format D3DX chose.
  entry->hasAlpha = HasTgaName(name);
  return entry;
}

// `required` matters only for a picture that fails to decode; a missing file returns null either
// way.
TextureEntry* CTextureHost::LoadAlphaJpegTexture(const char* name, bool required) {
  int32_t size = 0;
  char* data = LoadFile(name, &size, false);
  if (!data) return nullptr;
  AlphaJpegParts parts = SplitAlphaJpeg(data, size);
  IDirect3DTexture8* texture = nullptr;
  // A8R8G8B8 is forced because WriteAlphaPlane writes the fourth byte of 4-byte texels.
  if (FAILED(D3DXCreateTextureFromFileInMemoryEx(g_Device, parts.jpeg, (UINT)parts.jpegSize, 0, 0, 1, 0,
                                                 D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                 nullptr, nullptr, &texture))) {
    if (required) FailTextureLoad("Can't load texture: %s", name);
    ReleaseFile(data);
    return nullptr;
  }
  TextureEntry* entry = AddEntry(name);
  if (!entry) {
    texture->Release();
    ReleaseFile(data);
    ShowTextureBox("Couldn't create texture: %s", name, "Init error");
    return nullptr;
  }
  FillFromLevel0(entry, texture);
  entry->hasAlpha = true;
  // The texture's width serves as the plane's row length here, which fits pictures D3DX does not
  // resize; PlaceInPowerOfTwo passes the picture's own width. The file data may be released only
  // afterwards, since the plane lies inside it.
  WriteAlphaPlane(texture, parts, entry->width, entry->height);
  ReleaseFile(data);
  return entry;
}

TextureEntry* CTextureHost::LoadAlphaJpegTexturePow2(const char* name, int width, int height) {
  return PlaceInPowerOfTwo(name, width, height, true);
}

TextureEntry* CTextureHost::LoadTexturePow2(const char* name, int width, int height) {
  if (TextureEntry* found = FindTexture(name)) return found;
  return PlaceInPowerOfTwo(name, width, height, false);
}

TextureEntry* CTextureHost::PlaceInPowerOfTwo(const char* name, int width, int height, bool withAlphaPlane) {
  int32_t size = 0;
  char* data = LoadFile(name, &size, !withAlphaPlane);
  if (!data) return nullptr;
  AlphaJpegParts parts = withAlphaPlane ? SplitAlphaJpeg(data, size)
                                        : AlphaJpegParts{(const unsigned char*)data, size, nullptr, 0};
  // A known name returns its existing entry, so the alpha form, which makes no lookup of its own,
  // decodes again into the same texture.
  TextureEntry* entry = CreateBlankTexture(name, NextPowerOfTwo(width), NextPowerOfTwo(height), D3DFMT_A8R8G8B8, false);
  if (!entry) {
    ReleaseFile(data);
    return nullptr;
  }
  IDirect3DSurface8* surface = nullptr;
  entry->texture->GetSurfaceLevel(0, &surface);
  // The picture goes unscaled into the top-left corner: 100 x 60 lands in a 128 x 64 texture, so
  // its right edge is at u = 100 / 128 = 0.78125.
  RECT dest = {0, 0, width, height};
  HRESULT decoded = D3DXLoadSurfaceFromFileInMemory(surface, nullptr, &dest, parts.jpeg, (UINT)parts.jpegSize,
                                                    nullptr, D3DX_FILTER_NONE, 0, nullptr);
  surface->Release();
  // The plain form's picture is required: one that does not decode ends the
  // program as a missing one does, instead of showing an empty texture.
  if (FAILED(decoded) && !withAlphaPlane) FailTextureLoad("Couldn't load texture: %s", name);
  if (withAlphaPlane) WriteAlphaPlane(entry->texture, parts, width, height);
  ReleaseFile(data);
  return entry;
}

TextureEntry* CTextureHost::CreateBlankTexture(const char* name, int width, int height, int format,
                                               bool renderTarget) {
  // An existing entry comes back with the size and format it already has; the arguments are not
  // compared.
  if (TextureEntry* found = FindTexture(name)) return found;
  IDirect3DTexture8* texture = nullptr;
  // Render targets must live in the default pool and take the current mode's textureFormat instead
  // of `format`.
  HRESULT result =
      renderTarget ? g_Device->CreateTexture((UINT)width, (UINT)height, 1, D3DUSAGE_RENDERTARGET,
                                             (D3DFORMAT)g_CurrentMode.textureFormat, D3DPOOL_DEFAULT, &texture)
                   : g_Device->CreateTexture((UINT)width, (UINT)height, 1, 0, (D3DFORMAT)format, D3DPOOL_MANAGED,
                                             &texture);
  TextureEntry* entry = SUCCEEDED(result) ? AddEntry(name) : nullptr;
  if (!entry) {
    // Covers both failures: the pointer is still null if creation failed, and set if only the
    // table refused the entry.
    if (texture) texture->Release();
    ShowTextureBox("Couldn't create texture: %s", name, "Init error");
    return nullptr;
  }
  entry->texture = texture;
  entry->width = width;
  entry->height = height;
  entry->format = format;
  entry->renderTarget = renderTarget;
  return entry;
}

void CTextureHost::ReleaseTexture(TextureEntry* entry) {
  for (int i = 0; i < count; i++) {
    if (entries[i] != entry) continue;
    if (entry->texture) entry->texture->Release();
    delete entry;
    // Closes the gap so that entries 0 to count - 1 stay filled, which every loop over the table
    // relies on.
    for (int j = i; j + 1 < count; j++) entries[j] = entries[j + 1];
    entries[--count] = nullptr;
    return;
  }
}

// Only the textures go; the entries stay, so pointers held elsewhere remain valid across the
// reset.
void CTextureHost::OnDeviceLost() {
  for (int i = 0; i < count; i++) {
    TextureEntry* entry = entries[i];
    if (!entry->renderTarget || !entry->texture) continue;
    entry->texture->Release();
    entry->texture = nullptr;
  }
}

void CTextureHost::OnDeviceReset() {
  for (int i = 0; i < count; i++) {
    TextureEntry* entry = entries[i];
    if (!entry->renderTarget) continue;
    // In modes under 512 lines, targets are made 256 high: a 512-high one would not fit the
    // 480-line depth buffer that SetRenderTexture keeps. entry->height is left alone, so the full
    // height returns with a larger mode.
    int height = g_CurrentMode.height < 512 ? 256 : entry->height;
    g_Device->CreateTexture((UINT)entry->width, (UINT)height, 1, D3DUSAGE_RENDERTARGET,
                            (D3DFORMAT)g_CurrentMode.textureFormat, D3DPOOL_DEFAULT, &entry->texture);
  }
}

// Every entry pointer handed out earlier becomes invalid, while the emptied table can be filled
// again.
void CTextureHost::ReleaseAll() {
  for (int i = 0; i < count; i++) {
    if (entries[i]->texture) entries[i]->texture->Release();
    delete entries[i];
    entries[i] = nullptr;
  }
  count = 0;
}
