/*
 * Loads a menu background, a picture plus placed objects, and animates and draws it.
 * LoadMenuBackgroundTextures has to fill the kind table first; LoadMenuBackground then reads the
 * level's records, which find their kind by name and keep a pointer into that table. In a frame
 * RenderMenuBackground walks the objects twice: AnimateMenuBackgroundObject draws what lies behind
 * the picture and feeds the leaf queue and the puff pool, and DrawMenuBackgroundObject draws what
 * is left once the picture is down. The handled flag tells the second walk what the first has
 * dealt with. Spray and leaves come last, on top.
 */
#include "frontend/background/menu_background.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/math/random.h"
#include "engine/render/draw.h"
#include "platform/win32/files.h"
#include "platform/win32/messagebox.h"

MenuBackgroundKind g_MenuBackgroundKinds[kMaxMenuBackgroundKinds];
int32_t g_MenuBackgroundKindCount;
MenuBackgroundObject g_MenuBackgroundObjects[kMaxMenuBackgroundObjects];
int32_t g_MenuBackgroundObjectCount;
LeafSprite g_LeafSprites[kMaxLeafSprites];
int32_t g_LeafSpriteCount;
SprayPuff g_SprayPuffs[kSprayPuffCount];
int32_t g_NextSprayPuff;
TextureEntry* g_MenuBackgroundPicture;
int32_t g_MenuBackgroundNumber;

namespace {

constexpr int kLevelHeaderSize = 68;  // a 64-byte title, then the record count
// 32 bytes of name, seven floats, one mirror byte and a 4-byte layer flag: 32 + 28 + 1 + 4.
constexpr int kRecordSize = 65;

// Each leaf object sways this far ahead of the one before it.
float g_LeafPhaseOffset;

// The cast keeps bytes from 0x80 up from counting as negative. The terminating zero is a separator
// too, so the loops test for it first.
bool IsSeparator(char c) { return (unsigned char)c < '!'; }

// Copies [begin, end) into a field of `capacity`; false when it does not fit or is empty.
bool CopyToken(const char* begin, const char* end, char* field, size_t capacity) {
  size_t length = (size_t)(end - begin);
  if (length == 0 || length >= capacity) return false;
  memcpy(field, begin, length);
  field[length] = 0;
  return true;
}

// One block's pairs, from just after its opening tag; returns where the block
// ended (past its closing tag) or the end of the text.
const char* ParseKindBlock(const char* p, MenuBackgroundKindName* pairs, int capacity, int* count) {
  while (*p) {
    while (*p && IsSeparator(*p)) p++;
    if (!*p) break;
    if (p[0] == '[' && p[1] == '/') {
      const char* close = strchr(p, ']');
      return close ? close + 1 : p + strlen(p);
    }
    const char* name = p;
    while (*p && *p != '=' && !IsSeparator(*p)) p++;
    const char* nameEnd = p;
    // A word without = is dropped. Spaces round the = therefore lose the pair: the name falls away
    // here and the empty name that follows fails in CopyToken.
    if (*p != '=') continue;
    const char* value = ++p;
    while (*p && *p != ',' && !IsSeparator(*p)) p++;
    const char* valueEnd = p;
    // A comma is no separator, so left in place it would begin the next name.
    if (*p == ',') p++;
    // Scanning goes on past the capacity so that the end of the block is still found.
    if (*count >= capacity) continue;
    MenuBackgroundKindName& pair = pairs[*count];
    if (CopyToken(name, nameEnd, pair.name, sizeof pair.name) &&
        CopyToken(value, valueEnd, pair.texture, sizeof pair.texture))
      (*count)++;
  }
  return p;
}

// Built byte by byte because the layer flag sits at the odd offset 61 of a record, and widened
// before shifting so that the top byte cannot overflow an int.
uint32_t ReadUint32(const unsigned char* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

float ReadFloat(const unsigned char* p) {
  uint32_t bits = ReadUint32(p);
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

// False when a number of the record is not finite: such an object could not be drawn.
bool ReadRecord(const unsigned char* p, MenuBackgroundRecord* record) {
  memcpy(record->kind, p, sizeof record->kind);
  // A name that fills the field has no terminator, and FindKind compares with strcmp.
  record->kind[sizeof record->kind - 1] = 0;
  float numbers[7];
  for (int i = 0; i < 7; i++) {
    numbers[i] = ReadFloat(p + 32 + 4 * i);
    if (!std::isfinite(numbers[i])) return false;
  }
  record->rect.Set(numbers[0], numbers[1], numbers[2], numbers[3]);
  record->angle = numbers[4];
  record->velocity.Set(numbers[5], numbers[6]);
  record->mirror = p[60];
  record->backLayer = (int32_t)ReadUint32(p + 61);
  return true;
}

MenuBackgroundKind* FindKind(const char* name) {
  for (int i = 0; i < g_MenuBackgroundKindCount; i++)
    if (strcmp(g_MenuBackgroundKinds[i].name, name) == 0) return &g_MenuBackgroundKinds[i];
  return nullptr;
}

bool KindIs(const MenuBackgroundObject& object, const char* part) { return strstr(object.kind->name, part) != nullptr; }

// a / b, or 0 for a rectangle or texture without extent.
float Ratio(float a, float b) { return b != 0 ? a / b : 0; }

CRectF MirroredUv(bool mirror) { return mirror ? CRectF(1, 0, 0, 1) : CRectF(0, 0, 1, 1); }

void EmitSpray(MenuBackgroundObject& object) {
  const CRectF& r = object.rect;
  float area = fabsf((r.bottom - r.top) * (r.right - r.left));
  object.timer += g_FrameTimeMs;
  // A larger rectangle sprays more often: 100 by 30 units waits 100 ms between puffs. The timer
  // restarts at zero, so a call spawns at most one puff, and an empty rectangle spawns none.
  if (area > 0 && object.timer > 300000.0f / area) {
    object.timer = 0;
    CVec2 center = r.Center();
    float dx = RandomSigned(r.Width() * 0.5f);
    float dy = RandomSigned(r.Height() * 0.5f);
    SpawnSprayPuff(center.x + dx, center.y + dy, object.kind->texture);
  }
}

// Two sines of different rates give an uneven swing, which stays within 0.7 for leaves1, 0.29 for
// leaves2 and 0.84 otherwise.
float LeafSway(const MenuBackgroundObject& object, float phase) {
  if (KindIs(object, "leaves1")) return 0.5f * sinf(0.003f * phase) + 0.2f * sinf(0.0043f * phase);
  if (KindIs(object, "leaves2")) return 0.18f * sinf(0.004f * phase) + 0.11f * sinf(0.0024f * phase);
  return 0.6f * sinf(0.0022f * phase) + 0.24f * sinf(0.0038f * phase);
}

void SwayLeaves(MenuBackgroundObject& object) {
  object.timer += g_FrameTimeMs;
  float phase = object.timer + g_LeafPhaseOffset;
  g_LeafPhaseOffset += 400;
  // Faster leaves are darker; a speed past 255 wraps as a byte does.
  float speed = object.velocity.Length();
  // The bound keeps the cast defined. Speed 300 gives 44 and so a grey of 211.
  int speedByte = speed < 2147483648.0f ? (int)speed & 0xFF : 0;
  int grey = 255 - speedByte;
  float side = object.mirror ? -1.0f : 1.0f;
  CVec2 center = object.rect.Center();
  float width = object.rect.Width(), height = object.rect.Height();
  // The pivot is the middle of the left edge, or of the right edge when mirrored, so the leaf
  // swings from that side.
  QueueLeafSprite(center.x, center.y, center.x - width / 2 * side, center.y, object.angle + LeafSway(object, phase),
                  width, height, CColor32(grey, grey, grey, 255), object.kind->texture, object.mirror != 0);
}

}  // namespace

// Expects zero-terminated text. From "[objs/] sky=sky1.jpg, [/objs]" it yields one pair, sky with
// sky1.jpg; text outside a block is passed over.
int ParseMenuBackgroundKinds(const char* text, MenuBackgroundKindName* pairs, int capacity) {
  int count = 0;
  const char* p = text;
  while (*p) {
    if (*p != '[') {
      p++;
      continue;
    }
    const char* close = strchr(p, ']');
    if (!close) break;
    // "[name/]" opens a block; any other tag outside a block is passed over.
    bool opens = p[1] != '/' && close - p >= 2 && close[-1] == '/';
    p = close + 1;
    if (opens) p = ParseKindBlock(p, pairs, capacity, &count);
  }
  return count;
}

int ParseMenuBackgroundLevel(const char* data, int32_t size, MenuBackgroundRecord* records, int capacity) {
  if (!data || size < kLevelHeaderSize) return 0;
  const unsigned char* bytes = (const unsigned char*)data;
  // Read as signed, so a header count with the top bit set is negative and yields no records.
  int64_t declared = (int32_t)ReadUint32(bytes + 64);
  // Whole records present in the data: 268 bytes hold 3, and the last 5 bytes are ignored.
  int64_t held = (size - kLevelHeaderSize) / kRecordSize;
  int64_t count = declared < held ? declared : held;
  if (count > capacity) count = capacity;
  int read = 0;
  for (int64_t i = 0; i < count; i++)
    if (ReadRecord(bytes + kLevelHeaderSize + i * kRecordSize, &records[read])) read++;
  return read;
}

void LoadMenuBackgroundObjects() {
  ReturnToDataDir();
  SetCurrentDirectoryA("menuback");
  LoadMenuBackgroundTextures();
  ReturnToDataDir();
}

// Objects of a loaded level point into the table, so refilling it changes the kind they show.
void LoadMenuBackgroundTextures() {
  g_MenuBackgroundKindCount = 0;
  int32_t size = 0;
  char* text = LoadFile("animbackobjs.txt", &size, true);
  MenuBackgroundKindName pairs[kMaxMenuBackgroundKinds];
  int count = ParseMenuBackgroundKinds(text, pairs, kMaxMenuBackgroundKinds);
  ReleaseFile(text);
  for (int i = 0; i < count; i++) {
    MenuBackgroundKind& kind = g_MenuBackgroundKinds[g_MenuBackgroundKindCount++];
    memcpy(kind.name, pairs[i].name, sizeof kind.name);
    kind.texture = g_TextureHost.GetTexture(pairs[i].texture, true, 2);
  }
}

void LoadMenuBackground(int32_t number) {
  g_MenuBackgroundNumber = number;
  ReturnToDataDir();
  SetCurrentDirectoryA("menuback");
  char name[64];
  snprintf(name, sizeof name, "_a_back%i.jpg", number);
  // Asking for the background already shown keeps its objects and their timers as they are.
  if (!g_MenuBackgroundPicture || strcmp(g_MenuBackgroundPicture->name, name) != 0) {
    if (g_MenuBackgroundPicture) g_TextureHost.ReleaseTexture(g_MenuBackgroundPicture);
    g_MenuBackgroundPicture = g_TextureHost.LoadAlphaJpegTexturePow2(name, 800, 600);
    if (!g_MenuBackgroundPicture) StopForMissingFile(name);
    LoadMenuBackgroundLevel(number);
  }
  ReturnToDataDir();
}

void LoadMenuBackgroundLevel(int32_t number) {
  char name[64];
  snprintf(name, sizeof name, "level%i.lev", number);
  int32_t size = 0;
  char* data = LoadFile(name, &size, true);
  MenuBackgroundRecord records[kMaxMenuBackgroundObjects];
  int count = ParseMenuBackgroundLevel(data, size, records, kMaxMenuBackgroundObjects);
  ReleaseFile(data);
  g_MenuBackgroundObjectCount = 0;
  for (int i = 0; i < count; i++) {
    MenuBackgroundKind* kind = FindKind(records[i].kind);
    // The kind table has to be filled before, or each record would bring up this box.
    if (!kind) {
      MessageBoxA(g_Window, records[i].kind, "", MB_OK);
      continue;
    }
    MenuBackgroundObject& object = g_MenuBackgroundObjects[g_MenuBackgroundObjectCount++];
    object.kind = kind;
    object.rect = records[i].rect;
    object.angle = records[i].angle;
    object.velocity = records[i].velocity;
    object.mirror = records[i].mirror;
    object.backLayer = records[i].backLayer;
    object.timer = RandomFloat(500);
    object.handled = 0;
  }
}

void RenderMenuBackground() {
  // Both are reset before the first walk, which refills the leaf list and advances the phase;
  // otherwise leaves would pile up and the sway would jump.
  g_LeafSpriteCount = 0;
  g_LeafPhaseOffset = 0;
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  for (int i = 0; i < g_MenuBackgroundObjectCount; i++) AnimateMenuBackgroundObject(g_MenuBackgroundObjects[i]);

  EnableState(AlphaBlend);
  SetBlendMode(Alpha);
  DisableState(LinearFilter);
  BindTexture(g_MenuBackgroundPicture);
  // 800 / 1024 and 600 / 1024: the picture fills that part of a 1024 by 1024 texture.
  DrawSprite(CRectF(-400, 300, 400, -300), CRectF(0, 0, 0.78125f, 0.5859375f), CColor32(), 0);
  EnableState(LinearFilter);

  for (int i = 0; i < g_MenuBackgroundObjectCount; i++) DrawMenuBackgroundObject(g_MenuBackgroundObjects[i]);
  DrawSprayPuffs();
  DrawLeafSprites();
  SetColorTint(1, 1, 1, 1);
}

void AnimateMenuBackgroundObject(MenuBackgroundObject& object) {
  const TextureEntry* texture = object.kind->texture;
  float textureWidth = texture ? (float)texture->width : 0, textureHeight = texture ? (float)texture->height : 0;
  const CRectF& r = object.rect;
  float clock = g_TotalTimeMs;
  float uOffset = 0, vOffset = 0, uSpan = 1, vSpan = 1;
  object.handled = 0;
  if (KindIs(object, "sky")) {
    // Keeps the texture's proportions at full height: an 800 by 200 sky with a square texture
    // spans four repeats. It drifts by one repeat in about 333 seconds.
    uSpan = Ratio(textureHeight, textureWidth) * Ratio(r.right - r.left, r.bottom - r.top);
    uOffset = -clock * 0.000003f;
    object.handled = 1;
  } else if (KindIs(object, "water")) {
    // A waterfall is water too; still water scrolls at a fifth of its speed.
    float rate = KindIs(object, "waterfall") ? 1.0f : 0.2f;
    // At velocity 10 a waterfall scrolls one repeat in 10 seconds and other water in 50.
    uOffset = -object.velocity.x * clock * 0.00001f * rate;
    vOffset = -object.velocity.y * clock * 0.00001f * rate;
    uSpan = Ratio(r.right - r.left, textureWidth);
    vSpan = Ratio(r.bottom - r.top, textureHeight);
    object.handled = 1;
  } else if (KindIs(object, "spray")) {
    EmitSpray(object);
    object.handled = 1;
    return;
  } else if (KindIs(object, "leaves")) {
    SwayLeaves(object);
    object.handled = 1;
    return;
  }
  // A plain object in front stays unhandled and waits for DrawMenuBackgroundObject, after the
  // picture.
  if (!object.backLayer && !object.handled) return;
  object.handled = 1;
  CRectF uv(uOffset, vOffset, uOffset + uSpan, vOffset + vSpan);
  if (object.mirror) uv = CRectF(uv.right, uv.top, uv.left, uv.bottom);
  BindTexture(texture);
  CVec2 center = r.Center();
  DrawRotatedSprite(center, center, object.angle, r.Width(), r.Height(), uv, CColor32(), 0);
}

void DrawMenuBackgroundObject(const MenuBackgroundObject& object) {
  if (object.handled) return;
  BindTexture(object.kind->texture);
  CVec2 center = object.rect.Center();
  DrawRotatedSprite(center, center, object.angle, object.rect.Width(), object.rect.Height(),
                    MirroredUv(object.mirror), CColor32(), 0);
}

void QueueLeafSprite(float centerX, float centerY, float pivotX, float pivotY, float angle, float width, float height,
                     CColor32 color, TextureEntry* texture, bool mirror) {
  if (g_LeafSpriteCount >= kMaxLeafSprites) return;
  LeafSprite& leaf = g_LeafSprites[g_LeafSpriteCount++];
  leaf.mirror = mirror;
  leaf.angle = angle;
  leaf.width = width;
  leaf.height = height;
  leaf.center.Set(centerX, centerY);
  leaf.pivot.Set(pivotX, pivotY);
  leaf.color = color;
  leaf.texture = texture;
}

void DrawLeafSprites() {
  EnableState(AlphaBlend);
  SetBlendMode(Alpha);
  for (int i = 0; i < g_LeafSpriteCount; i++) {
    const LeafSprite& leaf = g_LeafSprites[i];
    BindTexture(leaf.texture);
    DrawRotatedSprite(leaf.center, leaf.pivot, leaf.angle, leaf.width, leaf.height, MirroredUv(leaf.mirror),
                      leaf.color, 0);
  }
}

// The pool is a ring: once all slots have been used the oldest puff is overwritten, even if still
// visible.
void SpawnSprayPuff(float x, float y, TextureEntry* texture) {
  SprayPuff& puff = g_SprayPuffs[g_NextSprayPuff];
  puff.position.Set(x, y);
  puff.life = 2000;
  puff.texture = texture;
  g_NextSprayPuff = (g_NextSprayPuff + 1) % kSprayPuffCount;
}

void DrawSprayPuffs() {
  EnableState(AlphaBlend);
  DisableState(DepthWrite);
  SetBlendMode(Additive);
  for (SprayPuff& puff : g_SprayPuffs) {
    if (puff.life <= 0) continue;
    // h runs from pi down to 0 over 2000 ms, so a puff starts dark, is brightest and 8 units up at
    // 1000 ms, then sinks and fades, while its half size grows from 15 to 37.
    float h = puff.life / 2000.0f * kPi;
    float rise = 20 * sinf(h);
    int grey = (int)(255 * sinf(h));
    BindTexture(puff.texture);
    DrawBillboard(puff.position.x, puff.position.y + rise * rise * 0.02f, 0, (2000 - puff.life) * 0.011f + 15,
                  CColor32(grey, grey, grey, 255));
    puff.life -= g_FrameTimeMs;
  }
}

// Columns 0 and 1 of the view matrix are the camera's right and up axes, so the square faces the
// camera. At angle 0, p is up and e is left, and the corners go top-left, bottom-left,
// bottom-right, top-right; a positive angle turns it clockwise.
void DrawBillboard(float x, float y, float angle, float halfSize, CColor32 color) {
  CVec3 right = g_ViewMatrix.GetColumn0() * halfSize;
  CVec3 up = g_ViewMatrix.GetColumn1() * halfSize;
  float a = 90 - angle;
  CVec3 p = right * CosDeg(a) + up * SinDeg(a);
  CVec3 e = up * CosDeg(a) - right * SinDeg(a);
  CVec3 c(x, y, 0);
  DrawGradientQuad(c + e + p, c + e - p, c - e - p, c - e + p, color, color, color, color);
}
