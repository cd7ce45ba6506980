// The front end's screen: by menu mode, the main menu over the living
// background, the stage map with the gallery, or the credits roll, with the
// menu pages running on top and taking the input.
#pragma once

#include <cstdint>

#include "engine/app/screen.h"
#include "engine/math/color.h"
#include "engine/render/texture_host.h"

enum MenuMode : int32_t { MainMenuMode = 0, StageMapMode = 1, CreditsMode = 2 };

class IMenu : public IBaseInterface {
 public:
  void Update() override;
  void Render() override;
  void OnKeyDown(int32_t key) override;
  void OnLButtonDown() override;
  void OnLButtonDblClk() override;
  void OnLButtonUp() override;
  void OnMouseMove() override;

  // Everything the screen shows, once, during the start-up load (after the
  // comics, whose portraits the gallery uses).
  static void LoadScreenData();
  static void SetMode(int32_t mode);
  static void DrawMainBackground();
  // An 800 x 600 picture held in the top-left of a 1024 x 1024 texture, over
  // the whole screen, unfiltered and opaque.
  static void DrawFullScreenImage(const TextureEntry* texture, CColor32 colour);
  static void DrawStageMap();
  static void DrawCreditsRoll();
  // Moves the map's selection, scroll and arrow to a stage (0 to 21).
  static void SetMapTargetStage(int32_t stage);
  // The menu widgets of this frame for the reachable stage markers and the
  // unlocked characters.
  static void AddStageMarkerWidgets();
  static void AddCharacterWidgets();
};

extern IMenu g_Menu;

extern TextureEntry* g_MapTexture;       // "map.jpg"
extern TextureEntry* g_LockTexture;      // "zagl.jpg": a stage not reached yet
extern TextureEntry* g_ArrowTexture;     // "arrow.tga": the map pointer
extern TextureEntry* g_QuestionTexture;  // "question.jpg": a locked character
