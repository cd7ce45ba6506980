// The game-play frame: the cached scene, the darkness, the mode overlays, the
// moving objects and the layers drawn over them.
#include <algorithm>

#include "engine/app/gameplay_state.h"
#include "engine/app/shell.h"
#include "engine/effects/lightning.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/math/frustum.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/ui/widgets.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/comics/comics_drawing.h"
#include "game/minigames/minigame.h"
#include "game/play/gameplay_screen.h"
#include "game/play/hud.h"
#include "game/play/text_effects.h"
#include "game/play/timers.h"
#include "game/play/play_state.h"
#include "game/play/target_list.h"
#include "game/play/scene.h"
#include "game/play/scene_parts.h"

namespace {

constexpr float kLightHalfSize = 128;
constexpr int32_t kMirrorMarkerCell = 24;
const CColor32 kOpaqueWhite(255, 255, 255, 255);
const CColor32 kYellow(255, 255, 0, 255);
const CRectF kWholePicture(0, 0, 1, 1);

bool IsMode(int32_t mode) { return g_Level.gamemode == mode; }

// Scene depth 0 lies 150 units from the camera, about halfway between the planes at 1 and 300. The
// setup is repeated each frame because rendering cache tiles overwrites g_SceneViewMatrix and the
// projection.
void SetupFrameCamera() {
  g_SceneViewMatrix.SetIdentity();
  g_SceneViewMatrix.Translate(0, 0, 150);
  SetViewMatrix(&g_SceneViewMatrix);
  SetOrthoProjection(800, 600, 1, 300);
  g_Frustum.Calculate();
  SetWorldMatrix(nullptr);
}

void SetupFrameStates() {
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  DisableState(Lighting);
  DisableState(DepthTest);
  DisableState(DepthWrite);
  SetBlendMode(Alpha);
  SetDeviceRenderState(D3DRS_ALPHAREF, 0);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  EnableState(LinearFilter);
}

// On a Differences level only the left picture is darkened, so a cursor at x 150 lights the
// matching spot at x -250. The clip planes cut the bands at the middle and must be switched off
// afterwards.
void DrawDarkness() {
  if (g_ComicsTimer >= 0) return;
  bool differences = IsMode(Differences);
  if (differences) SetClipRect(&kLeftPicture);
  CVec2 light = g_MouseScenePos;
  if (differences && light.x > 0) light.x -= 400;
  BindTexture(g_LigTexture);
  CColor32 colour(255, 255, 255, 220);
  DisableState(AlphaTest);
  CRectF bands[4];
  int32_t count = ComputeDarknessBands(light, bands);
  for (int32_t i = 0; i < count; i++) DrawSprite(bands[i], CRectF(0, 0, 0.05f, 0.05f), colour, 0);
  CRectF lit(light.x - kLightHalfSize, light.y + kLightHalfSize, light.x + kLightHalfSize, light.y - kLightHalfSize);
  DrawSprite(lit, kWholePicture, colour, 0);
  EnableState(AlphaTest);
  if (differences) SetClipRect(nullptr);
}

// The cache maps one texel to one scene unit and is opaque, so filtering and blending are off and
// the alpha left in it has no effect. The darkness comes before the overlays and moving objects,
// which therefore stay unshaded.
void DrawSceneCache() {
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  DisableState(LinearFilter);
  BindTexture(g_ScreenCopyTexture);
  DrawSprite(kScreenRect, CRectF(0, 0, 800.0f / 1024, 600.0f / 1024), g_SceneColor, 0);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  EnableState(LinearFilter);
  if (g_Level.dark) DrawDarkness();
}

void DrawMirrorMarker() {
  if (!PlayRuns()) return;
  CVec2 p = g_MouseScenePos;
  // A cursor at x -150 puts the marker at 250, the same spot in the other picture.
  p.x += p.x < 0 ? 400 : -400;
  BindTexture(g_EffectSheetTexture);
  DrawSheetCell(CVec3(p.x, p.y, 0), 0, 50, kOpaqueWhite, kMirrorMarkerCell);
}

void SetWorldTranslation(float x, float y) {
  CMatrix4 world;
  world.Translate(x, y, 0);
  SetWorldMatrix(&world);
}

// The side panel sliding down into place; returns its vertical offset.
float BeginSidePanel() {
  float slide = 0;
  // The offset falls from 500 at 0 ms through 250 at 400 ms to 0 at 800 ms. The world translation
  // stays set on return, so the caller must clear it.
  if (g_ListSlideTimer < 800)
    slide = 500 - g_ListSlideTimer * 500 / 800;
  else
    DisableState(LinearFilter);
  SetWorldTranslation(0, slide);
  BindTexture(g_MenuTex02Texture);
  CRectF panel;
  panel.SetCenterSize(CVec2(-349, 47), 128, 512);
  DrawSprite(panel, kWholePicture, g_SceneColor, 0);
  EnableState(LinearFilter);
  return slide;
}

// The objects of the live window's slots, or null where there is none.
CLevelObject* SlotObject(int32_t slot) { return LevelObjectAt(g_TargetList[slot].objectIndex); }

bool SlotInWindow(int32_t slot) { return slot >= 0 && slot < kMaxTargetSlots && slot < g_TargetCount; }

void DrawPictureListPanel() {
  if (g_ListSlideTimer < 0) return;
  float slide = BeginSidePanel();
  SetWorldTranslation(1, slide - 1);
  float y = 220;
  for (int32_t slot = std::max(g_TargetFirst, 0); slot <= g_TargetLast && SlotInWindow(slot); slot++) {
    CLevelObject* object = SlotObject(slot);
    if (!object || !object->texture) break;
    CVec2 box = PictureListBox(object->texture->width, object->texture->height);
    // A 60-high box starting at 220 is centred on 190, and the next one starts at 155. The
    // rectangle stored in the slot does not include the slide.
    y -= box.y / 2;
    CRectF& rect = g_TargetList[slot].rect;
    rect.SetCenterSize(CVec2(-350, y), box.x, box.y);
    CRectF uv = object->invertobj ? CRectF(1, 0, 0, 1) : kWholePicture;
    // Without blue, a white scene colour becomes yellow. The picture drawn in it shows as a rim of
    // 2.5 units around the smaller silhouette.
    CColor32 rim = g_SceneColor;
    rim.Set(rim.Red(), rim.Green(), 0, rim.Alpha());
    BindTexture(object->texture);
    DrawSprite(rect, uv, rim, 0);
    CRectF silhouette;
    silhouette.SetCenterSize(CVec2(-350, y), box.x - 5, box.y - 5);
    BindTexture(object->whiteTexture);
    DrawSprite(silhouette, uv, g_SceneColor, 0);
    y -= box.y / 2 + 5;
  }
  SetWorldMatrix(nullptr);
}

void DrawNameListPanel() {
  if (g_ListSlideTimer < 0) return;
  BeginSidePanel();
  float y = 220, h = 30;
  for (int32_t slot = std::max(g_TargetFirst, 0); slot <= g_TargetLast && SlotInWindow(slot); slot++) {
    TargetSlot& target = g_TargetList[slot];
    target.rect.SetCenterSize(CVec2(-350, y), 100, h);
    // WrapText must run first: DrawWrappedTextCentered is given no text and draws what was wrapped
    // last.
    h = WrapText(90, target.caption, 10);
    SetTextColorPacked(g_SceneColor);
    DrawWrappedTextCentered(-350, y, 9);
    y -= h + 25;
  }
  SetTextColorPacked(kOpaqueWhite);
  SetWorldMatrix(nullptr);
}

void DrawModeOverlay() {
  if (g_ComicsTimer >= 0) return;
  if (IsMode(Differences)) DrawMirrorMarker();
  if (IsMode(PictureList)) DrawPictureListPanel();
  if (IsMode(NameList)) DrawNameListPanel();
}

// Draws the object in its tinted colour and gives the colour back.
template <typename Draw>
void DrawTinted(CLevelObject* object, Draw draw) {
  // The draw reads the colour stored in the object. If it were not given back, the tint would
  // build up: at 0.5, 255 would become 127, then 63.
  CColor32 own = object->color;
  object->color = TintedColor(own);
  draw();
  object->color = own;
}

// Draws moving objects in index order, so later ones cover earlier ones. A selected Pairs object
// is skipped because DrawStaticObjects renders it into the cache, and idle objects match no case
// for the same reason.
void DrawDynamicObjects() {
  SetWorldTranslation(1, -1);
  int32_t count = std::clamp(g_Level.objectCount, 0, kMaxLevelObjects);
  for (int32_t i = 0; i < count; i++) {
    CLevelObject* object = g_Level.objects[i];
    if (!object) continue;
    if (object->state == Found || object->state == Wobbling)
      DrawTinted(object, [object] { object->DrawForMode(); });
    else if (object->state == Selected && !IsMode(Pairs))
      DrawSelectedObject(object);
    else if (object->state == FadingBack)
      DrawTinted(object, [object] { object->DrawWhiteForMode(); });
  }
  SetWorldMatrix(nullptr);
}

void DrawEditorNotice() {
  if (!g_EditorEnabled) return;
  EnableState(LinearFilter);
  DrawTextAt(0, -290, 10, u"Зашли из редактора, меню не доступно", true);
}

}  // namespace

CColor32 TintedColor(CColor32 color) { return color.Scaled(g_SceneTint.r, g_SceneTint.g, g_SceneTint.b, 1); }

void DrawSelectedObject(CLevelObject* object) {
  DrawTinted(object, [object] {
    BindTexture(object->whiteTexture);
    object->DrawInflatedColored(2, World, kYellow);
    object->DrawForMode();
  });
}

// The clamped count keeps the index inside the array even when objectCount is out of range. A slot
// within the level can also hold null, so callers must test the result.
CLevelObject* LevelObjectAt(int index) {
  if (index < 0 || index >= std::clamp(g_Level.objectCount, 0, kMaxLevelObjects)) return nullptr;
  return g_Level.objects[index];
}

CVec2 PictureListBox(int32_t width, int32_t height) {
  if (height > width) return CVec2(60, 120);
  if (width > height) return CVec2(60, 30);
  return CVec2(60, 60);
}

// The side bands take the full height, the other two only the square's width, so none overlap and
// darken twice. With the light at (-300, 0) the left band is left out, since -300 is not above
// -272, and three are written.
int32_t ComputeDarknessBands(CVec2 p, CRectF bands[4]) {
  const float s = kLightHalfSize;
  int32_t count = 0;
  if (p.x > -400 + s) bands[count++] = CRectF(-400, 300, p.x - s, -300);
  if (p.x < 400 - s) bands[count++] = CRectF(p.x + s, 300, 400, -300);
  if (p.y < 300 - s) bands[count++] = CRectF(p.x - s, 300, p.x + s, p.y + s);
  if (p.y > -300 + s) bands[count++] = CRectF(p.x - s, p.y - s, p.x + s, -300);
  return count;
}

// The order of these calls is the order of the layers, each drawn over the ones before it.
void RenderGameplayFrame() {
  SetCurrentFont(1);
  SetupFrameCamera();
  SetupFrameStates();
  DrawSceneCache();
  DrawModeOverlay();
  DrawDynamicObjects();
  DrawTransition();
  DrawComics();
  DrawHud();
  if (IsMode(MiniGame) && PlayRuns()) DrawMiniGame();
  UpdateAndDrawEffects();
  DrawLightning();
  // Set again so that the prompt and texts do not depend on the blend state left by the effects
  // and lightning.
  SetBlendMode(Alpha);
  SetDeviceRenderState(D3DRS_ALPHAREF, 1);
  EnableState(AlphaBlend);
  EnableState(AlphaTest);
  DrawKeyPrompt();
  DrawEditorNotice();
  DrawTextAt(0, -1000, 1, u" ", false);
  DrawFloatingTexts();
  DrawFlyingLetters();
  DrawBanner();
}
