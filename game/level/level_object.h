// One placed picture of a level: a textured quadrilateral with its catalogue
// name, position, four corner offsets, colour and the per-mode bookkeeping of
// the game rules; and its stored form, ObjectDescriptor.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TextureEntry;

enum LevelObjectState {
  Idle = 0,
  Wobbling = 1,
  Found = 2,
  Done = 3,
  OutsideHalf = 4,
  FadingBack = 6,
  DepthMask = 7,  // the "zcut" object: drawn only into the depth buffer
  Selected = 8,
};

enum VertexSet {
  World = 0,
  LeftHalf = 1,
  RightHalf = 2,
};

constexpr int kMaxObjectName = 31;

struct ObjectDescriptor {
  uint8_t invertobj = 0;
  CColor32 color;  // opaque white
  CVec2 position;
  CVec2 corners[4];
};

class CLevelObject {
 public:
  char name[kMaxObjectName + 1] = {};
  uint8_t selected = 0;
  uint8_t invertobj = 0;
  uint8_t isTarget = 0;
  uint8_t targetLeft = 0;
  uint8_t pairMark = 0;
  uint8_t homeRight = 0;
  uint8_t isSlot = 0;
  uint8_t isJoker = 0;
  int32_t state = Idle;
  int32_t catalogueIndex = 0;
  int32_t listSlot = 0;
  int32_t solitaireState = 0;
  int32_t coveredBy = 0;
  int32_t isMagnet = 0;
  int32_t linkedObject = 0;
  float radius = 0;
  float animMs = 0;
  float trailMs = 0;
  float fadeMs = 0;
  float initialAngle = 0;
  float angle = 0;
  float wobbleMs = 0;
  float wobblePhase[3] = {};
  CVec2 restPosition;
  CVec2 position;
  CVec2 moveTo;
  CVec2 moveFrom;
  CVec2 leftHalfPosition;
  CVec2 rightHalfPosition;
  CVec2 baseCorners[4];  // top-left, top-right, bottom-right, bottom-left
  CVec2 corners[4];
  CVec2 cornerUv[4];
  CVec3 vertices[3][4];  // by VertexSet
  CColor32 color;        // opaque white
  TextureEntry* texture = nullptr;
  TextureEntry* whiteTexture = nullptr;

  void SaveDescriptor(ObjectDescriptor* d) const;
  // Takes the stored state and resets the object for play.
  void LoadDescriptor(const ObjectDescriptor& d);

  // Upright corners of a picture of this size, centred on the position.
  void SetSize(float width, float height);

  void Rotate(float degrees);
  // The editor's scale drag by a mouse delta.
  void ScaleBy(const CVec2& delta);
  void SetScale(float factor);
  void Inflate(float distance);
  void ResetCorners();
  void UpdateCorners();
  void UpdateHalfPositions();
  void UpdateUv();
  void ComputeRadius();

  // Within `radius` of the object (of the nearer half in a played Differences level).
  bool HitTest(const CVec2& point) const;

  void SetDone() { state = Done; }
  void RandomizeWobblePhases();
  void Reset();

  // One frame of play by the object's state and the level's game mode
  // (game/play/object_animation.cpp).
  void Update();

  // One textured quad of a vertex set (World, LeftHalf, RightHalf; other
  // values draw nothing); the caller binds the texture except in the two
  // ForMode draws, which choose the set by the game mode
  // (game/play/object_draw.cpp).
  void DrawVertexSet(int vertexSet);
  void DrawVertexSetColored(int vertexSet, CColor32 colour);
  // Grown by `distance`; the corners are reset afterwards.
  void DrawInflatedColored(float distance, int vertexSet, CColor32 colour);
  void DrawInflated(float distance, int vertexSet);
  void DrawForMode();
  void DrawWhiteForMode();

  // The editor's outline and handles, drawn when the object is selected.
  void DrawEditorHandles() const;
  // The white mask over the quad grown by 2 units, in a pulsing grey.
  void DrawGlow(int vertexSet);
};

// A new object of catalogue entry `catalogueIndex`, owned by the caller; null
// when the entry has no picture to give it a size.
CLevelObject* CreateLevelObject(int32_t catalogueIndex);

// The Differences window: 400 x 600 units of the picture, placed by screenx.
CRectF DifferencesWindow(float screenx);
