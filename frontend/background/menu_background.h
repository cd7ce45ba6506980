// The living picture behind the main menu and the credits: a painted
// 800 x 600 picture with transparent holes and, behind and in front of it,
// placed objects that animate by kind (drifting sky, scrolling water and
// waterfalls, invisible spray emitters sending up puffs, swaying leaves).
// Everything is drawn in the menu's 2D space, origin at the centre, y up.
//
// Files, in "menuback" under the data folder: "animbackobjs.txt" (kind name =
// texture file, in blocks), "_a_back<n>.jpg" (the picture, with an alpha
// plane) and "level<n>.lev" (the objects, a packed little-endian record list).
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/texture_host.h"

constexpr int kMaxMenuBackgroundKinds = 16;
constexpr int kMaxMenuBackgroundObjects = 64;
constexpr int kMaxLeafSprites = 32;
constexpr int kSprayPuffCount = 8;
constexpr int kKindNameSize = 32;     // 31 characters and the terminator
constexpr int kKindTextureSize = 36;  // 35 characters and the terminator

struct MenuBackgroundKind {
  char name[kKindNameSize];
  TextureEntry* texture;
};

struct MenuBackgroundObject {
  uint8_t mirror;
  uint8_t handled;  // drawn or consumed by the back pass of this frame
  int32_t backLayer;
  float angle;  // degrees
  float timer;  // ms: the spray interval clock or the leaf sway clock
  CVec2 velocity;
  CRectF rect;
  MenuBackgroundKind* kind;
};

struct LeafSprite {
  uint8_t mirror;
  float angle;
  float width, height;
  CVec2 center, pivot;
  CColor32 color;
  TextureEntry* texture;
};

struct SprayPuff {
  float life;  // ms left; 0 or less: free
  CVec2 position;
  TextureEntry* texture;
};

// One "kind = texture" pair of "animbackobjs.txt", before its texture is loaded.
struct MenuBackgroundKindName {
  char name[kKindNameSize];
  char texture[kKindTextureSize];
};

// One record of "level<n>.lev" as stored.
struct MenuBackgroundRecord {
  char kind[kKindNameSize];
  CRectF rect;
  float angle;
  CVec2 velocity;
  uint8_t mirror;
  int32_t backLayer;
};

extern MenuBackgroundKind g_MenuBackgroundKinds[kMaxMenuBackgroundKinds];
extern int32_t g_MenuBackgroundKindCount;
extern MenuBackgroundObject g_MenuBackgroundObjects[kMaxMenuBackgroundObjects];
extern int32_t g_MenuBackgroundObjectCount;
extern LeafSprite g_LeafSprites[kMaxLeafSprites];
extern int32_t g_LeafSpriteCount;
extern SprayPuff g_SprayPuffs[kSprayPuffCount];
extern int32_t g_NextSprayPuff;
extern TextureEntry* g_MenuBackgroundPicture;
extern int32_t g_MenuBackgroundNumber;

// The pairs of an "animbackobjs.txt" text, at most `capacity`; a name or file
// name too long for its field is skipped. Returns the number of pairs.
int ParseMenuBackgroundKinds(const char* text, MenuBackgroundKindName* pairs, int capacity);
// The records of a "level<n>.lev" buffer, at most `capacity` and never more
// than the bytes hold; kind names are cut at their field. Returns the count.
int ParseMenuBackgroundLevel(const char* data, int32_t size, MenuBackgroundRecord* records, int capacity);

// The kinds with their textures, from "menuback"; back in the data folder after.
void LoadMenuBackgroundObjects();
// The kind table from "animbackobjs.txt" in the current folder (required, as
// is every kind texture: a missing one stops the program).
void LoadMenuBackgroundTextures();
// Makes picture `number` and its objects current; the same number twice loads
// nothing again. A missing picture or object list stops the program.
void LoadMenuBackground(int32_t number);
// The objects of "level<n>.lev" in the current folder. A record of an unknown
// kind shows its kind name in a box and is left out.
void LoadMenuBackgroundLevel(int32_t number);

// The whole background, every frame of the main menu and the credits.
void RenderMenuBackground();
// The back pass of one object: animates it and, when it belongs behind the
// picture or animates, draws it opaque.
void AnimateMenuBackgroundObject(MenuBackgroundObject& object);
// The front pass: an object the back pass did not take.
void DrawMenuBackgroundObject(const MenuBackgroundObject& object);
// Queues a leaf for this frame; past 32 the leaf is dropped.
void QueueLeafSprite(float centerX, float centerY, float pivotX, float pivotY, float angle, float width, float height,
                     CColor32 color, TextureEntry* texture, bool mirror);
void DrawLeafSprites();
// A puff of 2000 ms at (x, y), overwriting the oldest of the eight.
void SpawnSprayPuff(float x, float y, TextureEntry* texture);
// The live puffs, additive, rising and falling by 8 units as they grow.
void DrawSprayPuffs();
// A square facing the camera of g_ViewMatrix, centred on (x, y, 0), turned by
// `angle` degrees about the view direction, each side twice `halfSize`.
void DrawBillboard(float x, float y, float angle, float halfSize, CColor32 color);
