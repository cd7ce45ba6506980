// The first screen of every run: the splash pictures one after the other,
// then the loading screen whose bar grows while the deferred full load runs
// (redrawn from the load's progress reports, there is no loading thread),
// then a pulsing "presskey" prompt, a fade to black and the menu screen.
#pragma once

#include <cstdint>

#include "engine/app/screen.h"
#include "engine/math/color.h"
#include "engine/render/texture_host.h"

constexpr int kMaxSplashPictures = 16;
constexpr int32_t kLoadBarFullBytes = 44000000;
constexpr int32_t kLoadRedrawBytes = 440000;

class IIntro : public IBaseInterface {
 public:
  void OnEnter() override;
  void Render() override;
  void OnKeyDown(int32_t key) override;
  void OnLButtonDown() override;

  // The splash pictures "splash1.jpg" on to the first missing one, and the
  // loading pictures (required); once, before the message loop.
  static void LoadImages();
  // Every loaded file's size; while the full load runs, the loading screen is
  // redrawn and presented each time another 440,000 bytes have come in.
  static void OnLoadProgress(int32_t bytes);
  static void DrawSplash();
  static void DrawLoadingScreen();
};

extern IIntro g_Intro;

struct IntroState {
  TextureEntry* splash[kMaxSplashPictures];
  TextureEntry* loadScreen;
  TextureEntry* loadBar;
  float barX, barY, barWidth, barHeight;  // pixels of the loading picture
  int32_t splashIndex;
  float splashClock;
  float fadeClock;  // 0: no fade yet; held at 800 at the end
  float pulseClock;
  int32_t bytesLoaded;
  int32_t redrawsDone;
  uint8_t loadingFinished;
  CColor32 screenColor;
};

extern IntroState g_IntroState;
