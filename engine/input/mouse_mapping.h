// The cursor mapped into the logical 800 x 600 scene (origin at the centre,
// y up) and, for the editor view, into pixels from the client centre. Both
// read the main window and the cursor afresh on every call.
#pragma once

#include "platform/win32/types.h"

void GetMouseScenePos(float* x, float* y);
void GetMouseClientOffset(float* x, float* y);

// The mapping itself, from the cursor and the window rectangle in screen
// pixels and the client size; the client is taken to share the window's
// left and bottom edges.
void MapCursorToScene(POINT cursor, RECT window, int clientWidth, int clientHeight, bool fullscreen, float* x, float* y);
void MapCursorToClientOffset(POINT cursor, RECT window, int clientWidth, int clientHeight, float* x, float* y);
