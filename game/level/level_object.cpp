/*
 * Keeps an object's geometry and tests points against it. The corners are offsets from position,
 * with baseCorners as the shape that SetScale and Inflate start from; the world vertices and the
 * two half copies are derived. UpdateHalfPositions shifts the world vertices, so UpdateCorners
 * must run before it. CreateLevelObject builds an object from its catalogue entry, and
 * LoadDescriptor places it and resets its play state.
 */
#include "game/level/level_object.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"

CRectF DifferencesWindow(float screenx) {
  CRectF window;
  // For screenx 0.25 the centre is x = 0 and the window spans -200 to 200.
  window.SetCenterSize(CVec2(screenx * 800 - 200, 0), 400, 600);
  return window;
}

void CLevelObject::SaveDescriptor(ObjectDescriptor* d) const {
  d->invertobj = invertobj;
  d->color = color;
  d->position = position;
  for (int i = 0; i < 4; i++) d->corners[i] = corners[i];
}

void CLevelObject::LoadDescriptor(const ObjectDescriptor& d) {
  color = d.color;
  invertobj = d.invertobj;
  position = d.position;
  restPosition = position;
  for (int i = 0; i < 4; i++) {
    // Both sets get the stored shape, so an edited form becomes the one ResetCorners returns to.
    corners[i] = d.corners[i];
    baseCorners[i] = d.corners[i];
  }
  state = Idle;
  isTarget = 0;
  animMs = 0;
  trailMs = 0;
  ComputeRadius();
  UpdateUv();
  UpdateCorners();
  UpdateHalfPositions();

  if (g_Level.gamemode == Differences) {
    CRectF window = DifferencesWindow(g_Level.screenx);
    bool inside = false;
    // One corner inside is enough to stay Idle. The test reads the world vertices, so it must
    // follow UpdateCorners.
    for (int i = 0; i < 4; i++) inside = inside || window.Contains(CVec2(vertices[World][i]));
    if (!inside) state = OutsideHalf;
  }
  if (strcmp(name, "zcut") == 0) state = DepthMask;

  angle = corners[0].AngleDegrees();
  // Angles above 180 become negative: 270 turns into -90.
  if (angle > 180) angle -= 360;
}

void CLevelObject::SetSize(float width, float height) {
  float hw = width / 2, hh = height / 2;
  // A 200 x 100 image gives (-100, 50), (100, 50), (100, -50) and (-100, -50), the order that
  // cornerUv follows.
  baseCorners[0].Set(-hw, hh);
  baseCorners[1].Set(hw, hh);
  baseCorners[2].Set(hw, -hh);
  baseCorners[3].Set(-hw, -hh);
  for (int i = 0; i < 4; i++) corners[i] = baseCorners[i];
  initialAngle = baseCorners[0].AngleDegrees();
}

void CLevelObject::UpdateUv() {
  float left = invertobj ? 1.0f : 0.0f;
  float right = 1.0f - left;
  cornerUv[0].Set(left, 0);
  cornerUv[1].Set(right, 0);
  cornerUv[2].Set(right, 1);
  cornerUv[3].Set(left, 1);
}

void CLevelObject::UpdateCorners() {
  for (int i = 0; i < 4; i++) vertices[World][i] = (position + corners[i]).ToVec3();
}

void CLevelObject::UpdateHalfPositions() {
  // Shifts the Differences window onto both halves: at screenx 0.25, x from -200 to 200 becomes
  // -400 to 0 on the left and 0 to 400 on the right.
  leftHalfPosition = position + CVec2(g_Level.scrollMin, 0);
  rightHalfPosition = position + CVec2(g_Level.scrollMax, 0);
  for (int i = 0; i < 4; i++) {
    vertices[LeftHalf][i] = vertices[World][i] + CVec3(g_Level.scrollMin, 0, 0);
    vertices[RightHalf][i] = vertices[World][i] + CVec3(g_Level.scrollMax, 0, 0);
  }
}

void CLevelObject::ComputeRadius() {
  radius = 0;
  for (int i = 0; i < 4; i++) radius = fmaxf(radius, corners[i].Length());
}

void CLevelObject::Rotate(float degrees) {
  for (int i = 0; i < 4; i++) corners[i].Rotate(degrees);
  UpdateCorners();
}

namespace {

// One axis of the scale drag: 1 for no movement, never below 0.
float ScaleFactor(float d) {
  if (d == 0) return 1;
  return fmaxf(1 + d, 0);
}

}  // namespace

void CLevelObject::ScaleBy(const CVec2& delta) {
  // A movement of 10 gives the factor 1.2; -50 or less gives 0, which flattens that axis.
  CVec2 d = delta * 0.02f;
  float fx = ScaleFactor(d.x);
  float fy = g_EditorShift ? fx : ScaleFactor(d.y);
  for (int i = 0; i < 4; i++) {
    corners[i].x *= fx;
    corners[i].y *= fy;
  }
  UpdateCorners();
}

void CLevelObject::SetScale(float factor) {
  // Starts from baseCorners, so repeated calls replace each other and don't add up.
  for (int i = 0; i < 4; i++) corners[i] = baseCorners[i] * factor;
  UpdateCorners();
  UpdateHalfPositions();
}

void CLevelObject::Inflate(float distance) {
  for (int i = 0; i < 4; i++) {
    CVec2 direction = baseCorners[i];
    direction.Normalize();
    // Pushes each corner outward along its own direction: (30, 40) with distance 5 becomes (33,
    // 44).
    corners[i] = baseCorners[i] + direction * distance;
  }
  UpdateCorners();
  UpdateHalfPositions();
}

void CLevelObject::ResetCorners() {
  for (int i = 0; i < 4; i++) corners[i] = baseCorners[i];
  UpdateCorners();
  UpdateHalfPositions();
}

bool CLevelObject::HitTest(const CVec2& point) const {
  float distance;
  // In Differences outside the editor view a hit on either half counts, so the nearer copy
  // decides.
  if (g_Level.gamemode == Differences && !g_EditorViewActive) {
    distance = fminf((leftHalfPosition - point).Length(), (rightHalfPosition - point).Length());
  } else {
    distance = (position - point).Length();
  }
  return distance < radius;
}

void CLevelObject::RandomizeWobblePhases() {
  for (float& phase : wobblePhase) phase = RandomFloat(1);
}

void CLevelObject::Reset() {
  wobbleMs = -1;
  state = Idle;
  ResetCorners();
}

static_assert(sizeof(CLevelObject::name) == sizeof(GameObjectInfo::name), "an object takes its entry's whole name");

CLevelObject* CreateLevelObject(int32_t catalogueIndex) {
  const GameObjectInfo& entry = g_GameObjects[catalogueIndex];
  // An entry without an image yields no object, so callers must handle null. catalogueIndex must
  // already be a valid index.
  if (!entry.image) return nullptr;
  CLevelObject* object = new CLevelObject;
  memcpy(object->name, entry.name, sizeof object->name);
  object->texture = entry.image;
  object->whiteTexture = entry.whiteMask;
  object->catalogueIndex = catalogueIndex;
  object->SetSize((float)entry.image->width, (float)entry.image->height);
  object->ComputeRadius();
  object->UpdateUv();
  object->UpdateCorners();
  return object;
}
