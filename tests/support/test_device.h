// The window, device and demo data a drawing test works with, opened and
// closed the same way by every fixture that draws.
#pragma once

#include <cstdint>

// Opens the 800 x 600 window with its device and projection, boxes written
// to standard error; a failure is a fatal test failure.
void OpenTestDevice();

// Makes the demo data the program's data folder (current folder,
// g_DataDir and g_LevelsDir as the program sets them) and mounts its three
// packs; a pack that is not whole is a fatal test failure.
void EnterDemoDataFolder();

// Clears the back buffer to `argb` and depth to 1, and sets up the 2D scene
// 150 units in front of the camera, as the scene rendering draws it.
void BeginTestScene(uint32_t argb);

// Loads the English text table in place of any loaded before.
void LoadEnglishTexts();

// Releases every texture with the scene's pointers to them and the fonts,
// closes the device and the window, and forgets every registered file.
void CloseTestDevice();
