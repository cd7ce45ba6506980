// The tool panels over the real editor's view, whichever way the back
// buffer reaches the window: drawn into the window's own framebuffer, or
// into a texture of its own that the present scales into the window (as in
// a maximised editor). Either way the panels read back upright, where the
// clicks find them.
#include <gtest/gtest.h>

#include "platform/win32/messagebox.h"
#include "tests/editorrun/editor_run.h"

namespace editorrun {
namespace {

class PanelLayerProgramTest : public EditorRunFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PanelLayerProgramTest, PanelsReadBackUprightWhereTheClicksFindThem) {
  std::vector<std::string> settings;
  if (GetParam()) settings.push_back("GLIMMER_PRESENT_THROUGH_TEXTURE=1");
  Script script;
  script.Shot(Shot("rest")).Click(ClientPoint{82, 121}).Shot(Shot("move")).Close();
  ASSERT_EQ(Run(script, IDNO, settings), 0) << Errors();

  Picture rest = ReadPicture(Shot("rest")), move = ReadPicture(Shot("move"));
  ASSERT_EQ(rest.height, 600);
  EXPECT_TRUE(ShowsPressedButton(rest, kSelectButton));
  EXPECT_FALSE(ShowsPressedButton(rest, kMoveButton));
  // Upside down, the button would show at the same column near the bottom.
  EXPECT_FALSE(ShowsPressedButton(rest, ClientPoint{kSelectButton.x, 599 - kSelectButton.y}));
  EXPECT_TRUE(ShowsPressedButton(move, kMoveButton));
  EXPECT_FALSE(ShowsPressedButton(move, kSelectButton));
}

INSTANTIATE_TEST_SUITE_P(BackBuffer, PanelLayerProgramTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "InATexture" : "InTheWindow");
                         });

}  // namespace
}  // namespace editorrun
