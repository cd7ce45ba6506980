// The drawn mouse cursor (two atlas sprites following the cursor, the glow
// pulsing) and the choice of the window's system cursor.
#pragma once

#include <cstdint>

extern bool g_CustomCursor;  // the drawn-cursor option of the player settings
extern float g_CursorClock;
extern int32_t g_CursorType;  // 0 and 2 draw the cursor, 1 hides it

// Draws the cursor when the option is on and the cursor is over the scene.
void DrawCustomCursor();
// The cursor at a scene point for a frame of `frameMs`.
void DrawCustomCursorAt(float x, float y, float frameMs);
// The window's cursor: the system arrow, or the blank cursor that leaves
// only the drawn one visible.
void SetWindowCursor(bool systemArrow);
// Stores the cursor type; with the drawn cursor off it also sets the window's
// cursor: 0 the arrow, 1 the blank cursor, 2 the help cursor.
void SetCursorType(int32_t type);
