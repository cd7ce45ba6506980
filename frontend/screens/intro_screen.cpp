/*
 * Runs the intro as a sequence driven by clocks in g_IntroState. Render shows the splash pictures
 * by splashClock and, after the last one, requests the full load. While that load runs,
 * OnLoadProgress draws and presents the loading screen itself. The next Render with an expired
 * splashClock takes the load as done, shows the prompt and, once fadeClock has run out, releases
 * the pictures and hands over to the menu. LoadImages must come first, since it loads the pictures
 * and installs the progress callback.
 */
#include "frontend/screens/intro_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/files/file_registry.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "frontend/player/player_data.h"
#include "game/play/scene.h"
#include "game/comics/comics_script.h"
#include "platform/d3d8/d3d8.h"
#include "platform/win32/files.h"

IIntro g_Intro;
IBaseInterface& g_IntroScreen = g_Intro;
// The values follow the member order of IntroState: the bar's place and size come after the
// pictures, then the zeroed clocks and counters.
IntroState g_IntroState = {{}, nullptr, nullptr, 236, 533, 310, 48, 0, 0, 0, 0, 0, 0, 0, CColor32()};

namespace {

constexpr float kSplashMs = 4000;
constexpr float kSkipToMs = 3500;
constexpr float kFadeMs = 800;

bool FileOpens(const char* name) {
  FILE* file = OpenFileA(name, "rb");
  if (file) fclose(file);
  return file != nullptr;
}

// Counts up to the first empty slot, which matches LoadImages stopping at the first missing file.
int SplashCount() {
  int count = 0;
  while (count < kMaxSplashPictures && g_IntroState.splash[count]) count++;
  return count;
}

// Drawing also happens from the load callback, outside the normal frame, so the needed states and
// matrices are set here on each call. The picture lies at depth 150, between the planes at 1 and
// 300.
void BeginIntroDrawing() {
  SetDeviceRenderState(D3DRS_ZENABLE, FALSE);
  SetDeviceRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  SetDeviceRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  DisableState(LinearFilter);
  CMatrix4 view;
  view.Translate(0, 0, 150);
  SetViewMatrix(&view);
  SetWorldMatrix(nullptr);
  SetOrthoProjection(800, 600, 1, 300);
}

// Copies the filled part of the bar into the loading picture itself, so each
// redraw extends what the earlier ones copied.
void CopyBarIntoLoadScreen(float fraction) {
  IntroState& s = g_IntroState;
  if (!s.loadBar || !s.loadScreen || !s.loadBar->texture || !s.loadScreen->texture) return;
  // Only whole pixels are copied: at half progress, 310 x 0.5 gives the left 155 columns. An empty
  // rectangle is left out by the next test.
  RECT source = {0, 0, (LONG)(s.barWidth * fraction), (LONG)s.barHeight};
  if (source.right <= 0) return;
  POINT at = {(LONG)s.barX, (LONG)s.barY};
  IDirect3DSurface8 *bar = nullptr, *screen = nullptr;
  s.loadBar->texture->GetSurfaceLevel(0, &bar);
  s.loadScreen->texture->GetSurfaceLevel(0, &screen);
  g_Device->CopyRects(bar, &source, 1, screen, &at);
  // GetSurfaceLevel adds a reference to each surface, which has to be given back or the textures
  // could not be freed.
  bar->Release();
  screen->Release();
}

// The pointers are set to null after the release, so a second call releases nothing.
void ReleaseIntroPictures() {
  IntroState& s = g_IntroState;
  for (TextureEntry*& picture : s.splash)
    if (picture) {
      g_TextureHost.ReleaseTexture(picture);
      picture = nullptr;
    }
  if (s.loadScreen) g_TextureHost.ReleaseTexture(s.loadScreen);
  if (s.loadBar) g_TextureHost.ReleaseTexture(s.loadBar);
  s.loadScreen = s.loadBar = nullptr;
}

// The end of the fade: the menu screen with its first page.
void LeaveForMenu() {
  ReleaseIntroPictures();
  g_IdleScreen.SetNextScreen(&g_MenuScreen);
  // Without a profile the player has to make one before reaching the main page.
  OpenMenuPage(g_ProfileCount != 0 ? u"main" : u"newprofile");
}

void RenderLoadingPhase() {
  IntroState& s = g_IntroState;
  // The first call marks the end of the load: the bar is drawn full from now on and the music
  // starts once, except in the editor.
  if (!s.loadingFinished) {
    if (!g_EditorEnabled) PlayMusic(0);
    s.loadingFinished = 1;
  }
  s.pulseClock += g_FrameTimeMs;
  if (s.fadeClock > 0) {
    s.fadeClock += g_FrameTimeMs;
    if (s.fadeClock > kFadeMs) {
      s.fadeClock = kFadeMs;
      LeaveForMenu();
      // The pictures are gone after LeaveForMenu, so the rest of this frame must not draw them.
      return;
    }
  }
  IIntro::DrawLoadingScreen();
  // At 400 ms f is 0.5, which gives a grey of 127 and a prompt at half opacity. The grey is stored
  // after the screen was drawn, so it shows one frame later.
  float f = s.fadeClock / kFadeMs;
  int c = (uint8_t)(int)(255 - f * 255);
  s.screenColor = CColor32(c, c, c, 255);
  Begin2D();
  SetBlendMode(Alpha);
  SetTextColorRgba(255, 255, (int)(200 + 55 * sinf(0.02f * s.pulseClock)), (int)((1 - f) * 255));
  DrawTextCentered(0, -257, 15 + 0.08f * sinf(0.005f * s.pulseClock), GetText(u"presskey"));
  SetTextColorRgba(255, 255, 255, 255);
}

// A splash picture jumps to 3500 ms, where it is at half brightness, and fades out over its last
// 500 ms. Past that point the fade to the menu is started with 1, because 0 means no fade.
void Skip() {
  IntroState& s = g_IntroState;
  if (s.splashClock < kSkipToMs)
    s.splashClock = kSkipToMs;
  else if (s.fadeClock == 0)
    s.fadeClock = 1;
}

}  // namespace

void IIntro::LoadImages() {
  IntroState& s = g_IntroState;
  s.screenColor = CColor32();
  SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  ReturnToDataDir();
  for (int i = 0; i < kMaxSplashPictures; i++) {
    char name[32];
    snprintf(name, sizeof name, "splash%i.jpg", i + 1);
    if (!FileOpens(name)) break;
    s.splash[i] = g_TextureHost.LoadTexturePow2(name, 800, 600);
  }
  s.loadScreen = g_TextureHost.LoadTexturePow2("loadscreen.jpg", 800, 600);
  s.loadBar = g_TextureHost.LoadTexturePow2("loadbar.jpg", (int)s.barWidth, (int)s.barHeight);
  g_LoadProgressCallback = OnLoadProgress;
}

void IIntro::OnLoadProgress(int32_t bytes) {
  IntroState& s = g_IntroState;
  // The product is taken in 64 bits so it cannot overflow. At most one redraw happens per report,
  // so after a file of 2,000,000 bytes the following reports each redraw until five redraws are
  // reached.
  if (g_FullLoadRequested && (int64_t)s.bytesLoaded > (int64_t)s.redrawsDone * kLoadRedrawBytes) {
    BeginRender();
    DrawLoadingScreen();
    EndRender();
    PresentFrame();
    s.redrawsDone++;
  }
  // Added after the redraw, so the bar shows the files before this one. The sum stops at INT32_MAX
  // instead of wrapping to a negative progress.
  if (bytes > 0) s.bytesLoaded = bytes > INT32_MAX - s.bytesLoaded ? INT32_MAX : s.bytesLoaded + bytes;
}

void IIntro::DrawSplash() {
  const IntroState& s = g_IntroState;
  // Full brightness up to 3000 ms, then a linear fall: 3500 ms gives 0.5 and a grey of 127. Render
  // calls this only below 4000 ms, so the value stays above zero.
  float a = s.splashClock <= 3000 ? 1 : (kSplashMs - s.splashClock) / 1000;
  int c = (uint8_t)(int)(a * 255);
  BeginIntroDrawing();
  IMenu::DrawFullScreenImage(s.splashIndex < kMaxSplashPictures ? s.splash[s.splashIndex] : nullptr,
                             CColor32(c, c, c, 255));
}

void IIntro::DrawLoadingScreen() {
  const IntroState& s = g_IntroState;
  // Before the load is finished, 22,000,000 of the 44,000,000 bytes fill half the bar. More bytes
  // than expected are cut to a full bar.
  float fraction = s.loadingFinished ? 1 : (float)s.bytesLoaded / kLoadBarFullBytes;
  if (fraction > 1) fraction = 1;
  BeginIntroDrawing();
  CopyBarIntoLoadScreen(fraction);
  IMenu::DrawFullScreenImage(s.loadScreen, s.screenColor);
}

void IIntro::OnEnter() { g_IntroState.fadeClock = 1; }

void IIntro::Render() {
  IntroState& s = g_IntroState;
  if (s.splashClock >= kSplashMs) {
    RenderLoadingPhase();
    return;
  }
  DrawSplash();
  s.splashClock += g_FrameTimeMs;
  if (s.splashClock >= kSplashMs) {
    // The clock restarts only if another picture exists. Otherwise it stays expired, which sends
    // the next Render to the loading phase. With no pictures at all, one empty splash period still
    // passes.
    s.splashIndex++;
    if (s.splashIndex < SplashCount())
      s.splashClock = 0;
    else
      g_FullLoadRequested = 1;
  }
}

void IIntro::OnKeyDown(int32_t) { Skip(); }
void IIntro::OnLButtonDown() { Skip(); }
