/*
 * Converts the cursor's screen position into scene units or client pixels. Each Get function takes
 * one fresh reading of window and cursor, then passes it to its Map function, which works on its
 * arguments alone.
 */
#include "engine/input/mouse_mapping.h"

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "platform/win32/window.h"

namespace {

void ReadWindowAndCursor(POINT* cursor, RECT* window, int* width, int* height) {
  RECT client;
  GetWindowRect(g_Window, window);
  GetClientRect(g_Window, &client);
  GetCursorPos(cursor);
  *width = client.right;
  *height = client.bottom;
}

}  // namespace

// With a client 1600 pixels wide, a cursor 1200 pixels from the left gives 1200 x 800 / 1600 - 400
// = 200, then 201 in fullscreen or 196 in a window.
void MapCursorToScene(POINT cursor, RECT window, int clientWidth, int clientHeight, bool fullscreen, float* x, float* y) {
  float px = (float)(cursor.x - window.left);
  float py = (float)(cursor.y - (window.bottom - clientHeight));
  *x = px * 800 / (float)clientWidth - 400;
  *y = 300 - py * 600 / (float)clientHeight;
  if (fullscreen) {
    *x += 1;
    *y -= 1;
  } else {
    *x -= 4;
    *y -= 4;
  }
}

// One unit stays one pixel; integer halving puts the centre of a client 801 pixels wide at 400.
void MapCursorToClientOffset(POINT cursor, RECT window, int clientWidth, int clientHeight, float* x, float* y) {
  int px = cursor.x - window.left;
  int py = cursor.y - (window.bottom - clientHeight);
  *x = (float)(px - clientWidth / 2);
  *y = (float)(clientHeight / 2 - py);
}

void GetMouseScenePos(float* x, float* y) {
  POINT cursor;
  RECT window;
  int width, height;
  ReadWindowAndCursor(&cursor, &window, &width, &height);
  MapCursorToScene(cursor, window, width, height, g_Fullscreen != 0, x, y);
}

void GetMouseClientOffset(float* x, float* y) {
  POINT cursor;
  RECT window;
  int width, height;
  ReadWindowAndCursor(&cursor, &window, &width, &height);
  MapCursorToClientOffset(cursor, window, width, height, x, y);
}
