// The cursor in scene units and in client pixels from the centre.
#include <gtest/gtest.h>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/input/mouse_mapping.h"
#include "platform/win32/window.h"
#include "tests/app/app_fixture.h"

namespace {

TEST(MouseMapping, SceneUnitsWithTheirCorrections) {
  const RECT window = {100, 50, 908, 677};  // an 800 x 600 client, caption above, frame of 4
  const int left = 100, top = 677 - 600;    // the client taken to share the left and bottom edges
  struct {
    POINT cursor;
    bool fullscreen;
    float x, y;
  } cases[] = {
      {{left, top}, false, -404, 296},
      {{left + 400, top + 300}, false, -4, -4},
      {{left, top}, true, -399, 299},
      {{left + 800, top + 600}, false, 396, -304},
  };
  for (auto c : cases) {
    float x, y;
    MapCursorToScene(c.cursor, window, 800, 600, c.fullscreen, &x, &y);
    EXPECT_FLOAT_EQ(x, c.x);
    EXPECT_FLOAT_EQ(y, c.y);
  }
  // A larger client scales to the same span.
  float x, y;
  MapCursorToScene(POINT{0, 0}, RECT{0, 0, 1600, 1200}, 1600, 1200, true, &x, &y);
  EXPECT_FLOAT_EQ(x, -399);
  EXPECT_FLOAT_EQ(y, 299);
  MapCursorToScene(POINT{1600, 1200}, RECT{0, 0, 1600, 1200}, 1600, 1200, true, &x, &y);
  EXPECT_FLOAT_EQ(x, 401);
  EXPECT_FLOAT_EQ(y, -301);
  MapCursorToClientOffset(POINT{left + 10, top + 20}, window, 800, 600, &x, &y);
  EXPECT_FLOAT_EQ(x, -390);
  EXPECT_FLOAT_EQ(y, 280);
}

using MouseMappingWindowTest = AppTest;

// The window stand-in's frame of 4 pixels makes the windowed mapping exact.
TEST_F(MouseMappingWindowTest, WindowedCursorMapsOntoTheClient) {
  RECT window;
  GetWindowRect(g_Window, &window);
  int clientLeft = window.left + 4, clientTop = window.top + GetSystemMetrics(SM_CYCAPTION);
  float x, y;
  SetCursorPos(clientLeft, clientTop);
  GetMouseScenePos(&x, &y);
  EXPECT_FLOAT_EQ(x, -400);
  EXPECT_FLOAT_EQ(y, 300);
  SetCursorPos(clientLeft + 400, clientTop + 300);
  GetMouseScenePos(&x, &y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  // The client offset has no correction: the frame shows in it.
  GetMouseClientOffset(&x, &y);
  EXPECT_FLOAT_EQ(x, 4);
  EXPECT_FLOAT_EQ(y, 4);
}

}  // namespace
