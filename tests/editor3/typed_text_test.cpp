// Typed text through the window-message path: WM_CHAR messages and SDL's text
// input reach the panel edit line that has the keyboard, Cyrillic included,
// and the keys typed there are not the view's commands; the window's double
// click opens the caption entry.
#include <SDL.h>

#include "editor/level_params_window.h"
#include "editor/panels/panels.h"
#include "editor/text_entry.h"
#include "game/level/game_mode.h"
#include "platform/win32/keys.h"
#include "platform/win32/sdl_window.h"
#include "tests/editor/view_fixture.h"
#include "tests/editor3/level_params_fixture.h"

namespace {

class TypedTextTest : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    ResetLevelParams();
    OpenToolPanels();
    g_Level.gamemode = NameList;
    snprintf(g_Level.select[0], sizeof g_Level.select[0], "apple");
    g_Level.numselect = 1;
    g_ToolWindowFlags[kLevelParamsWindow] = 1;
    CreateConfigureDialog();
    Frame();
  }
  void TearDown() override {
    DestroyLevelParamsDialog();
    CloseToolPanels();
    ResetLevelParams();
    EditorViewTest::TearDown();
  }

  static void Type(const char16_t* text) {
    for (const char16_t* c = text; *c; c++) Post(WM_CHAR, (WPARAM)*c);
    Frame();
  }
  // Text as SDL's text input delivers it, in UTF-8.
  static void TypeUtf8(const char* text) {
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(GetSdlWindow(g_Window));
    snprintf(event.text.text, sizeof event.text.text, "%s", text);
    SDL_PushEvent(&event);
    Frame();
  }
  // A key held over a frame, so that the panels see it pressed.
  static void PressKey(int vk) {
    Post(WM_KEYDOWN, (WPARAM)vk);
    Frame();
    Post(WM_KEYUP, (WPARAM)vk);
    Frame();
  }
  static void OpenCaptionEntry() {
    g_LevelParamsDialog.OnTargetListDoubleClick(0);
    ASSERT_TRUE(g_TextEntryDialog.open);
    Frame();
    Frame();  // the edit line takes the keyboard
  }
};

TEST_F(TypedTextTest, TypedCharactersLandInTheCaptionAndEnterTakesThem) {
  ASSERT_TRUE(IsLevelParamsDialogOpen());
  OpenCaptionEntry();
  Type(u"\u0416\u0443\u043A m");  // "Жук m"
  TypeUtf8("\xD1\x91\xF0\x9F\x99\x82");  // "ё" and a character Windows-1251 lacks
  // The key of a letter typed there is not the view's Move key.
  PressKey('M');
  EXPECT_EQ(g_EditorMode, Select);
  PressKey(VK_RETURN);
  EXPECT_FALSE(g_TextEntryDialog.open);
  EXPECT_STREQ(g_Level.cname[0], "\xC6\xF3\xEA m\xB8?");
  EXPECT_EQ(g_LevelModified, 1);
  EXPECT_STREQ(g_LevelParamsDialog.rows1047[0], "apple-\xC6\xF3\xEA m\xB8?");
}

TEST_F(TypedTextTest, EscapeLeavesTheCaptionAsItWas) {
  snprintf(g_Level.cname[0], sizeof g_Level.cname[0], "old");
  OpenCaptionEntry();
  Type(u"new");
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(g_TextEntryDialog.open);
  EXPECT_STREQ(g_Level.cname[0], "old");
  EXPECT_EQ(g_LevelModified, 0);
}

// The window's double click counts however long after the first press it
// comes; the panels' own double-click time is shorter than the window's.
TEST_F(TypedTextTest, TheWindowsDoubleClickOnANameOpensItsCaptionEntry) {
  MoveTo(40, -21);  // client (440, 321): the list's first row
  Press();
  Release();
  for (int i = 0; i < 30; i++) Frame();
  EXPECT_EQ(g_LevelParamsDialog.selection1047, 0);
  EXPECT_FALSE(g_TextEntryDialog.open);
  Post(WM_LBUTTONDBLCLK, MK_LBUTTON);
  Frame();
  Release();
  Frame();
  EXPECT_TRUE(g_TextEntryDialog.open);
}

}  // namespace
