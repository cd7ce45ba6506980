// The road of a mouse click and a key press on the game-play screen while no
// in-game dialog is open: the first-run tip, the head-up display's buttons,
// the pixel-exact pick and the click rule of each game mode, the miss
// penalty, the keys with the developer keys, and the editor's pick.
#pragma once

#include <cstdint>

// Left button down, from the game-play screen.
void OnGameplayMouseDown();
void OnGameplayMouseUp();
void OnGameplayRightDown();
void OnGameplayRightUp();
// A key while no in-game dialog is open.
void OnGameplayKey(int32_t key);

// The head-up display's part of a click; true when it took the click.
bool HandleHudClick();
// True over the top strip and, in PictureList, over the side target panel.
bool IsClickOnHud();

// The topmost candidate of the current mode under the cursor, -1 for none.
int32_t PickObject(float zoom);
// The same over every object, for the level editor.
int32_t PickObjectEditor(float zoom);
// The editor's camera: the view translated by (x, y, 50), frustum anew.
void SetEditorCamera(float x, float y);

bool IsDifferenceTarget(int32_t index);

// The miss sound and the penalty of four quick misses.
void RegisterMiss();

void OnFindGroupClick();
void OnDifferencesClick();
void OnPictureListClick();
void OnNameListClick();
void OnPairsClick();
void OnSwapSidesClick();

// Developer solve: the level completes on the next frame.
void SolveLevel();
void SetClockToTwoSeconds();
