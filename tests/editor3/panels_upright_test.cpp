// The panels are drawn where they take the mouse: upright in the back
// buffer whichever way it reaches the window.
#include <gtest/gtest.h>

#include "editor/panels/panels.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/back_buffer.h"

namespace {

class PanelsUprightTest : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    OpenToolPanels();
    CreateConfigureDialog();
    Frame();
    Frame();
  }
  void TearDown() override {
    CloseToolPanels();
    EditorViewTest::TearDown();
  }
};

// The Configure panel's title bar spans y 40 to 60 of the client; the same
// column mirrored about the middle shows the scene, as the right of the
// view does, where no panel is.
TEST_F(PanelsUprightTest, TheConfigureTitleBarIsAtTheTop) {
  EXPECT_NE(BackBufferPixel(305, 50), BackBufferPixel(700, 50));
  EXPECT_EQ(BackBufferPixel(305, 550), BackBufferPixel(700, 550));
}

}  // namespace
