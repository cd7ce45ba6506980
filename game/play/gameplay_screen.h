// The game-play screen: the screen on which levels are played. It starts a
// level from the current profile when entered, runs game play's per-frame
// update in a fixed order, draws the scene and above it the in-game menu
// pages, and sends the window's input to game play or, while an in-game
// dialog is open, to the menu system (the right button always to game play).
#pragma once

#include <cstdint>

#include "engine/app/screen.h"
#include "engine/math/vector.h"

class IGameplay : public IBaseInterface {
 public:
  void OnEnter() override;
  void OnLeave() override;
  void Update() override;
  void OnTick() override {}
  void Render() override;
  void OnKeyDown(int32_t key) override;
  void OnLButtonDown() override;
  void OnLButtonDblClk() override {}
  void OnLButtonUp() override;
  void OnRButtonDown() override;
  void OnRButtonUp() override;
  void OnMButtonDown() override {}
  void OnMouseMove() override;
};

extern IGameplay g_Gameplay;

// The cursor in scene units, refreshed at the start of every game-play
// update; every game-play test of the cursor reads it.
extern CVec2 g_MouseScenePos;

// Game play's per-frame update, run by Render before the scene is drawn.
void UpdateGameplay();
// The per-frame update of every object of the level, in list order.
void UpdateLevelObjects();
