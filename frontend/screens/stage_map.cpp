/*
 * Runs and draws the stage map: a column of stage markers, and an arrow that flies to the chosen
 * stage's place. LoadMapPoints and MakeStageThumbnails fill the places, markers and pictures that
 * the frame code reads from g_StageMap. SetMapTargetStage only records where the scroll and the
 * arrow should go, and DrawStageMap then moves them there frame by frame before drawing.
 * RecordFinishedStage stores the progress, while g_StageUnlockTimer drives the show after it: a
 * blinking lock, sparks, and a step of the slider to the next stage.
 */
#include "frontend/screens/stage_map.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/folders.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/effects/lightning.h"
#include "engine/effects/particles.h"
#include "engine/effects/transitions.h"
#include "engine/files/file_registry.h"
#include "engine/input/mouse_mapping.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/widgets.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "frontend/player/player_data.h"
#include "game/play/scene.h"
#include "game/comics/comics_script.h"
#include "frontend/screens/people.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "game/play/play_position.h"
#include "platform/win32/files.h"

StageMapState g_StageMap;
MapPoint g_MapPoints[kMapPointCount];
CRectF g_MapHotspots[kMapPointCount];
CVec2 g_MapMousePos;
CColor32 g_MapTint;
CColorF g_MapColorFactor(1, 1, 1, 1);
// Fade time in ms, kept within 0 to 200; it grows while the character page is open and shrinks
// once it closes.
float g_CharacterDim;
float g_ArrowBobTimer;
float g_SparkTimer;
// Set by RecordFinishedStage; decides whether the blinking lock is shown during the sequence.
bool g_NewStageUnlocked;
bool g_CharacterPageOpen;
// In ms; below 0 means that no sequence runs, and from 0 up the stage choice is locked.
float g_StageUnlockTimer = -1;

namespace {

constexpr int kMapFileSize = kMapPointCount * 16;
const int32_t kStageMapPoints[kStageCount] = {2, 1, 0, 4, 7, 3, 5, 6, 8, 2, 0, 9, 1, 3, 9, 6, 5, 8, 2, 4, 7, 0};
// 100/128 by 75/128: the part that a 100 x 75 picture takes up in a 128 x 128 texture.
const CRectF kThumbnailUv(0, 0, 0.78125f, 0.5859375f);

// Puts the float together from little-endian bytes, so the record needs no alignment. Infinities
// and NaN become 0 and cannot spread into positions and headings.
float ReadFloat(const unsigned char* p) {
  uint32_t bits = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
  float value;
  memcpy(&value, &bits, sizeof value);
  return std::isfinite(value) ? value : 0;
}

// The stage after the last one clamps back to the last, so callers can pass g_StageIndex + 1 as it
// is.
int32_t ClampStage(int32_t stage) { return stage < 0 ? 0 : stage >= kStageCount ? kStageCount - 1 : stage; }

// The unit vector the arrow points along at heading h: (1, 0) turned by h + 90 degrees.
CVec2 HeadingDirection(float heading) {
  CVec2 d(1, 0);
  d.Rotate(heading + 90);
  return d;
}

const MapPoint& StagePoint(int32_t stage) { return g_MapPoints[g_StageMap.markers[ClampStage(stage)].mapPoint]; }

// The mean of the 8 x 8 texels from `first`. The rows' bytes are summed
// column by column first (64 x 255 fits 16 bits), which the compiler does
// many bytes at a time, then each channel's eight columns.
uint32_t BlockMean(const unsigned char* first, int pitch, bool greyed) {
  uint16_t columns[32] = {};
  for (int by = 0; by < 8; by++)
    for (int i = 0; i < 32; i++) columns[i] += first[(size_t)by * pitch + i];
  int sum[4] = {};
  for (int i = 0; i < 32; i++) sum[i % 4] += columns[i];
  uint32_t pixel = 0xFF000000u | (uint32_t)(sum[2] / 64) << 16 | (uint32_t)(sum[1] / 64) << 8 | (uint32_t)(sum[0] / 64);
  // The fourth byte is the alpha. With 12 opaque texels of 64 the mean is 3060 / 64 = 47 and the
  // block turns grey; with 13 it is 51 and the colour stays.
  return greyed && sum[3] / 64 <= 49 ? 0xFF969696u : pixel;
}

// Reads the source as 4 bytes a texel, so a block is 32 bytes wide. Sizes round down: a width of
// 803 gives 100 pixels and the last 3 columns are left out. If a lock fails, the texture is still
// returned, without its pixels filled in.
TextureEntry* MakeBlockThumbnail(const char* name, const TextureEntry* source, bool greyed) {
  if (!source || !source->texture) return nullptr;
  int width = source->width / 8, height = source->height / 8;
  TextureEntry* thumbnail = g_TextureHost.CreateBlankTexture(name, width, height, D3DFMT_X8R8G8B8, false);
  if (!thumbnail || !thumbnail->texture) return thumbnail;
  D3DLOCKED_RECT from, to;
  if (source->texture->LockRect(0, &from, nullptr, D3DLOCK_READONLY) != D3D_OK) return thumbnail;
  if (thumbnail->texture->LockRect(0, &to, nullptr, 0) == D3D_OK) {
    for (int y = 0; y < height; y++) {
      const unsigned char* blocks = (const unsigned char*)from.pBits + (size_t)y * 8 * from.Pitch;
      uint32_t* row = (uint32_t*)((unsigned char*)to.pBits + (size_t)y * to.Pitch);
      for (int x = 0; x < width; x++) row[x] = BlockMean(blocks + x * 32, from.Pitch, greyed);
    }
    thumbnail->texture->UnlockRect(0);
  }
  source->texture->UnlockRect(0);
  return thumbnail;
}

void UpdateCharacterDim() {
  g_CharacterDim += g_CharacterPageOpen ? g_FrameTimeMs : -g_FrameTimeMs;
  g_CharacterDim = g_CharacterDim < 0 ? 0 : g_CharacterDim > 200 ? 200 : g_CharacterDim;
  // At the full 200 ms the factor is 1 - 200 / 300 * 0.7, about 0.53, so the map darkens to
  // roughly half.
  float f = 1 - g_CharacterDim / 300 * 0.7f;
  g_MapColorFactor.Set(f, f, f, 1);
  g_MapTint = CColor32().Scaled(f, f, f, 1);
}

void UpdateMapScroll() {
  StageMapState& map = g_StageMap;
  float d = map.scrollTarget - map.scroll;
  if (d != 0) {
    // The speed falls with the root of the distance: 98 units away, a 16 ms frame moves about 6.3.
    // A step that would reach or pass the target lands on it exactly, so the scroll cannot swing
    // around it.
    float step = sqrtf(fabsf(d)) * g_FrameTimeMs * 0.04f;
    map.scroll = step >= fabsf(d) ? map.scrollTarget : map.scroll + (d > 0 ? step : -step);
  }
  for (int i = 0; i < kStageCount; i++)
    map.markers[i].rect.SetCenterSize(CVec2(327, 235 - 98.0f * i + map.scroll), 110, 85);
}

// The flight takes 500 ms (500 * 0.002 = 1), with position and heading blended linearly. After it
// the arrow rests 10 units from its place and the bob grows in over 1000 ms, to at most 5 units.
void UpdateMapArrow() {
  StageMapState& map = g_StageMap;
  map.arrowTimer += g_FrameTimeMs;
  float f = map.arrowTimer * 0.002f;
  if (f <= 1)
    g_ArrowBobTimer = 0;
  else
    f = 1;
  if (f < 1) {
    map.arrowBob = map.arrowBob.Lerp(CVec2(0, 0), 0.1f * g_FrameTimeMs);
    map.arrowPos = map.arrowFrom + (map.arrowTo - map.arrowFrom) * f;
    map.arrowHeading = map.headingFrom + (map.headingTo - map.headingFrom) * f;
    return;
  }
  const MapPoint& point = StagePoint(g_StageIndex);
  map.arrowHeading = point.heading;
  CVec2 direction = HeadingDirection(map.arrowHeading);
  map.arrowPos = CVec2(point.x, point.y) + direction * 10;
  if (!g_CharacterPageOpen) {
    g_ArrowBobTimer += g_FrameTimeMs;
    if (g_ArrowBobTimer > 1000) {
      g_ArrowBobTimer = 1000;
      // The sequence ends, and the stage choice is free again, only when the arrow has rested for
      // a full second after the 3000 ms mark.
      if (g_StageUnlockTimer > 3000) g_StageUnlockTimer = -1;
    }
  }
  map.arrowBob = direction * (sinf(g_TotalTimeMs * 0.005f) * g_ArrowBobTimer * 0.005f);
}

// The sequence only shows what RecordFinishedStage stored: after 3000 ms the
// map moves on to the next stage.
void UpdateStageUnlock() {
  if (g_StageUnlockTimer < 0) return;
  float before = g_StageUnlockTimer;
  g_StageUnlockTimer += g_FrameTimeMs;
  // True only in the frame that crosses 3000 ms, so the slider is moved once although the timer
  // runs on until UpdateMapArrow resets it.
  if (before <= 3000 && g_StageUnlockTimer > 3000) {
    g_LevelIndex = 0;
    if (g_StageSliderWidget) g_StageSliderWidget->value = (int16_t)ClampStage(g_StageIndex + 1);
  }
}

void DrawStageMarkers() {
  const StageMapState& map = g_StageMap;
  SetTextColorPacked(g_MapTint);
  EnableState(LinearFilter);
  CRectF clip;
  // Shows y from -206 to 287, and one unit more than the marker on either side to leave room for
  // the outline.
  clip.SetCenterSize(CVec2(map.markers[0].rect.Center().x, 40.5f), map.markers[0].rect.Width() + 2, 493);
  SetClipRect(&clip);
  const CColorF& f = g_MapColorFactor;
  for (int i = 0; i < kStageCount; i++) {
    const StageMarker& marker = map.markers[i];
    CVec2 centre = marker.rect.Center();
    if (centre.y < -400 || centre.y > 400) continue;
    if (IsStageReachable(i)) {
      int b = marker.backgroundIndex;
      // The index can be beyond the thumbnails, since MakeStageThumbnails searches the whole
      // background list but makes at most kMaxStageThumbnails pictures.
      BindTexture(b >= 0 && b < kMaxStageThumbnails ? map.stageThumbnails[b] : nullptr);
      DrawSprite(marker.rect, kThumbnailUv, g_MapTint, 0);
      char16_t label[64];
      WideFormat(label, 64, "%s %i", GetText(u"scene") ? GetText(u"scene") : u"", i + 1);
      DrawTextCentered(centre.x, centre.y, 10, label);
    } else {
      BindTexture(g_LockTexture);
      DrawSprite(marker.rect, CRectF(0, 0, 1, 1), g_MapTint, 0);
    }
    CColor32 outline = i == g_StageIndex ? CColor32(255, 255, 0, 255) : CColor32(200, 200, 200, 255);
    DrawRectOutline(marker.rect, 0.8f, outline.Scaled(f.r, f.g, f.b, f.a));
  }
  // Without this the gallery, the arrow and the label drawn next would be clipped to the column.
  SetClipRect(nullptr);
}

void DrawMapArrow() {
  const StageMapState& map = g_StageMap;
  BindTexture(g_ArrowTexture);
  CVec2 centre = map.arrowPos + map.arrowBob;
  DrawRotatedSprite(centre, centre, map.arrowHeading, 50, 50, CRectF(0, 0, 1, 1), g_MapTint, 0);
}

void AnimateStageUnlock() {
  if (g_StageUnlockTimer < 0) return;
  if (g_TransitionTime == -1) {
    g_SparkTimer += g_FrameTimeMs;
    // A loop, so that a long frame catches up: 150 ms on the timer start two effects and leave 30.
    while (g_SparkTimer > 60) {
      StartEffect("effect01", g_StageMap.arrowPos, CVec2(-1000000, -1000000), 1, -1);
      g_SparkTimer -= 60;
    }
  }
  // Until 3000 ms g_StageIndex is still the finished stage, so the lock goes over the next one.
  // That stage already counts as reached and shows its thumbnail, which the lock covers and
  // uncovers as alpha swings between 255 and 1, about every 1333 ms.
  if (g_NewStageUnlocked && g_StageUnlockTimer < 3000) {
    int alpha = (int)(cosf(g_StageUnlockTimer * 0.001f * 1.5f * 3.1415927f) * 127 + 128);
    BindTexture(g_LockTexture);
    DrawSprite(g_StageMap.markers[ClampStage(g_StageIndex + 1)].rect, CRectF(0, 0, 1, 1), CColor32(255, 255, 255, alpha), 0);
  }
}

void DrawSceneHotspotLabel() {
  // Sampled before the early return, so g_MapMousePos stays current even with the character page
  // open.
  GetMouseScenePos(&g_MapMousePos.x, &g_MapMousePos.y);
  int hotspot = -1;
  // No break: where hotspots overlap, the highest index wins.
  for (int i = 0; i < kMapPointCount; i++)
    if (g_MapHotspots[i].Contains(g_MapMousePos)) hotspot = i;
  if (hotspot < 0 || g_CharacterPageOpen) return;
  char16_t key[16];
  WideFormat(key, 16, "scene%i", hotspot);
  const char16_t* text = GetText(key);
  SetTextColorRgba(255, 255, 0, 255);
  DrawTextAt(g_MapMousePos.x - GetTextWidth(text, 11) / 2 + 5, g_MapMousePos.y + 10, 11, text, false);
  SetTextColorPacked(CColor32());
}

}  // namespace

// `points` must have room for kMapPointCount entries, which are zeroed first, even for null data.
// Only whole 16-byte records are read: a size of 40 fills two places and returns false. The last 4
// bytes of a record are not used.
bool ParseMapPoints(const char* data, int32_t size, MapPoint* points) {
  memset(points, 0, sizeof(MapPoint) * kMapPointCount);
  if (!data) return false;
  for (int i = 0; i < kMapPointCount && (i + 1) * 16 <= size; i++) {
    const unsigned char* record = (const unsigned char*)data + i * 16;
    points[i].x = ReadFloat(record);
    points[i].y = ReadFloat(record + 4);
    points[i].heading = ReadFloat(record + 8);
  }
  return size >= kMapFileSize;
}

void LoadMapPoints() {
  int32_t size = 0;
  char* data = LoadFile("p.dat", &size, true);
  ParseMapPoints(data, size, g_MapPoints);
  ReleaseFile(data);
  for (int i = 0; i < kMapPointCount; i++)
    g_MapHotspots[i].SetCenterSize(CVec2(g_MapPoints[i].x, g_MapPoints[i].y), 80, 60);
  for (int i = 0; i < kStageCount; i++) g_StageMap.markers[i].mapPoint = kStageMapPoints[i];
}

// Uses the shared g_LevelBackground and g_Level as work space and leaves the level cleared, so it
// must not run while a level is in use. It also changes the current folder, which is why it ends
// with ReturnToDataDir.
void MakeStageThumbnails() {
  int backgrounds = g_BackgroundCount < kMaxStageThumbnails ? g_BackgroundCount : kMaxStageThumbnails;
  for (int b = 0; b < backgrounds; b++) {
    SetLevelBackground(g_BackgroundNames[b]);
    char name[32];
    snprintf(name, sizeof name, "backsmalltex%i", b);
    g_StageMap.stageThumbnails[b] = MakeThumbnail(name, g_LevelBackground);
  }
  SetLevelBackground("");
  for (int s = 0; s < kStageCount; s++) {
    StageMarker& marker = g_StageMap.markers[s];
    // Stays 0 when the stage's folder or level cannot be opened, or its background is not in the
    // list.
    marker.backgroundIndex = 0;
    char folder[16];
    snprintf(folder, sizeof folder, "stage%.2i", s + 1);
    // Going back to g_LevelsDir each time keeps the stage folder from being looked up inside the
    // previous one.
    if (!SetCurrentDirectoryA(g_LevelsDir) || !SetCurrentDirectoryA(folder)) continue;
    if (!g_Level.Load(s == 5 ? "level_02.lev" : "level_01.lev")) continue;
    for (int b = 0; b < g_BackgroundCount; b++)
      if (strcmp(g_BackgroundNames[b], g_Level.levelbackname) == 0) {
        marker.backgroundIndex = b;
        break;
      }
  }
  g_Level.Clear();
  ReturnToDataDir();
}

TextureEntry* MakeThumbnail(const char* name, const TextureEntry* source) {
  return MakeBlockThumbnail(name, source, false);
}

TextureEntry* MakeGreyedThumbnail(const char* name, const TextureEntry* source) {
  return MakeBlockThumbnail(name, source, true);
}

// Both numbers count from 0: with 3 reached, stages 0 to 3 can be started.
bool IsStageReachable(int32_t stage) { return g_UnlockAllStages || GetReachedStage() >= stage; }

bool StageChoiceLocked() { return g_StageUnlockTimer >= 0; }

void RecordFinishedStage() {
  int32_t next = ClampStage(g_StageIndex + 1);
  // Replaying an earlier stage reaches nothing new, and shows no new lock.
  g_NewStageUnlocked = GetReachedStage() < next;
  if (g_NewStageUnlocked) SetReachedStage(next);
  g_CurrentProfile->savedStage = next;
  g_CurrentProfile->savedLevel = 0;
}

void IMenu::SetMapTargetStage(int32_t stage) {
  StageMapState& map = g_StageMap;
  stage = ClampStage(stage);
  // Holds the chosen stage at y = 39 where the column allows: stage 10 scrolls to 784, and 235 -
  // 980 + 784 = 39. The limits 0 and 17 stop the scroll near both ends, where the marker moves off
  // that spot instead.
  map.scrollTarget = 98.0f * (float)(stage - 2 < 0 ? 0 : stage - 2 > 17 ? 17 : stage - 2);
  g_StageIndex = stage;
  map.headingFrom = map.arrowHeading;
  map.arrowFrom = map.arrowPos + HeadingDirection(map.headingFrom) * 10;
  const MapPoint& point = StagePoint(stage);
  map.headingTo = point.heading;
  // The same spot where UpdateMapArrow rests the arrow, so it does not jump on arrival.
  map.arrowTo = CVec2(point.x, point.y) + HeadingDirection(map.headingTo) * 10;
  map.arrowTimer = 0;
}

// Takes the rectangles as UpdateMapScroll last left them. Locked stages and markers outside the
// visible stretch get no widget and so cannot be clicked; the widget's value carries the stage
// index.
void IMenu::AddStageMarkerWidgets() {
  for (int i = 0; i < kStageCount; i++) {
    const StageMarker& marker = g_StageMap.markers[i];
    float y = marker.rect.Center().y;
    if (!IsStageReachable(i) || y < -200 || y > 300) continue;
    MenuWidget* widget = AddMenuWidget(marker.rect, MenuWidgetType::StageChoice);
    if (widget) widget->value = (int16_t)i;
  }
}

void IMenu::DrawStageMap() {
  // During a transition the map is drawn but stands still, the unlock timer included.
  if (g_TransitionTime == -1) {
    UpdateCharacterDim();
    UpdateMapScroll();
    UpdateMapArrow();
    // Comes after UpdateMapArrow: the other way round, an arrow already at rest would end the
    // sequence in the very frame that moves the slider.
    UpdateStageUnlock();
  }
  DrawFullScreenImage(g_MapTexture, g_MapTint);
  DrawStageMarkers();
  DrawCharacterPortraits();
  DrawMapArrow();
  AnimateStageUnlock();
  DrawSceneHotspotLabel();
}
