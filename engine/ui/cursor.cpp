/*
 * Draws a two-sprite mouse cursor at the mouse's scene point, its glow driven by g_CursorClock,
 * and picks the window class cursor, with the type stored by SetCursorType deciding whether the
 * sprites are drawn.
 */
#include "engine/ui/cursor.h"

#include <cmath>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/input/mouse_mapping.h"
#include "engine/render/draw.h"
#include "engine/ui/menu_skin.h"
#include "platform/win32/class_cursor.h"

bool g_CustomCursor;
float g_CursorClock;
int32_t g_CursorType;

void DrawCustomCursor() {
  float x, y;
  GetMouseScenePos(&x, &y);
  DrawCustomCursorAt(x, y, g_FrameTimeMs);
}

void DrawCustomCursorAt(float x, float y, float frameMs) {
  // Written as a negated range test so that a NaN coordinate returns too.
  if (!(x >= -400 && x <= 400 && y >= -300 && y <= 300) || !g_CustomCursor) return;
  g_CursorClock += frameMs;
  // The clock has already advanced, so the pulse keeps its pace while hidden.
  if (g_CursorType != 0 && g_CursorType != 2) return;
  // The sprites' top-left corner lies 2 units left of the cursor point.
  CVec3 at(x + 30, y - 32, 30);
  BindTexture(g_MenuAtlasTexture);
  // Swings between 0 and 255 once in about 1257 ms, starting at 127 for clock 0.
  int glow = (int)((sinf(0.005f * g_CursorClock) + 1) * 127.5f) & 0xFF;
  DrawAtlasSprite(25, at, CColor32(255, 255, 255, glow));
  DrawAtlasSprite(24, at, CColor32());
}

void SetWindowCursor(bool systemArrow) {
  HCURSOR cursor = systemArrow ? LoadCursorA(nullptr, IDC_ARROW) : LoadCursorA(g_Instance, IDC_BLANK_CURSOR);
  SetClassLongA(g_Window, GCL_HCURSOR, (uintptr_t)cursor);
}

void SetCursorType(int32_t type) {
  g_CursorType = type;
  if (g_CustomCursor) return;
  const char* names[3] = {IDC_ARROW, IDC_BLANK_CURSOR, IDC_HELP};
  if (type < 0 || type > 2) return;
  HINSTANCE module = type == 1 ? g_Instance : nullptr;
  SetClassLongA(g_Window, GCL_HCURSOR, (uintptr_t)LoadCursorA(module, names[type]));
}
