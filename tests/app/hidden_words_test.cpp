// The hidden typed words and the wheel's editor zoom of the base screen.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/screen.h"
#include "platform/win32/keys.h"

namespace {

// Presses the keys on a screen that stores them for its Update.
void Type(IBaseInterface& screen, const char* keys) {
  // Makes the screen current as well as calling its Update, so both ways of asking which screen is
  // running give the same answer.
  g_CurrentScreen = &screen;
  for (const char* key = keys; *key; key++) {
    screen.lastKey = (unsigned char)*key;
    screen.Update();
    // Update must use up the key, or the same press would count again in the next frame.
    EXPECT_EQ(screen.lastKey, 0);
  }
}

class HiddenWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The letters and switches are globals, so a word begun in one test could otherwise be
    // completed in the next.
    memset(g_TypedLetters, 0, sizeof g_TypedLetters);
    g_DeveloperKeys = g_ShowDebugOverlay = g_UnlockAllStages = 0;
    g_MenuMode = 0;
    // Any value but 0 would do: it lets the stage test see the focus being reset.
    g_MenuFocus = 3;
  }
};

TEST_F(HiddenWordsTest, DeveloperKeysWordTogglesInGamePlayOnly) {
  Type(g_MenuScreen, "KIRONLEV");
  EXPECT_EQ(g_DeveloperKeys, 0);
  // The menu's letters may still be in the buffer, but the word must act just once here: a second
  // toggle would bring the switch back to 0.
  Type(g_GameplayScreen, "KIRONLEV");
  EXPECT_EQ(g_DeveloperKeys, 1);
  Type(g_GameplayScreen, "KIRONLEV");
  EXPECT_EQ(g_DeveloperKeys, 0);
}

TEST_F(HiddenWordsTest, OverlayWordWorksOnAnyScreen) {
  Type(g_GameplayScreen, "BUQ");
  EXPECT_EQ(g_ShowDebugOverlay, 1);
  Type(g_MenuScreen, "BUQ");
  EXPECT_EQ(g_ShowDebugOverlay, 0);
}

TEST_F(HiddenWordsTest, StageWordsActOnlyOnTheStageMap) {
  Type(g_MenuScreen, "MISRAT");
  EXPECT_EQ(g_UnlockAllStages, 0);
  g_MenuMode = 1;
  Type(g_MenuScreen, "MISRAT");
  EXPECT_EQ(g_UnlockAllStages, 1);
  // The clearing word is first typed on the wrong screen, where the switch has to stay at 1.
  Type(g_GameplayScreen, "TLOM");
  EXPECT_EQ(g_UnlockAllStages, 1);
  Type(g_MenuScreen, "TLOM");
  EXPECT_EQ(g_UnlockAllStages, 0);
  EXPECT_EQ(g_MenuFocus, 0);
}

TEST_F(HiddenWordsTest, OtherKeysNeitherBreakNorEnterAWord) {
  // The zero ends the loop in Type. VK_F5 is 0x74, the code of a small t, so a filter that also
  // took small letters would let it into the buffer.
  const char keys[] = {'B', '7', VK_LEFT, VK_SPACE, 'U', (char)VK_F5, 'Q', 0};
  Type(g_GameplayScreen, keys);
  EXPECT_EQ(g_ShowDebugOverlay, 1);
  // The newest letter stands first, and a completed word stays in the buffer.
  EXPECT_STREQ(g_TypedLetters, "QUB");
}

TEST_F(HiddenWordsTest, BufferKeepsTheFifteenNewestLetters) {
  Type(g_GameplayScreen, "ABCDEFGHIJKLMNOPQRST");
  // Of the 20 letters A to T the oldest five, A to E, have dropped out.
  EXPECT_STREQ(g_TypedLetters, "TSRQPONMLKJIHGF");
}

TEST(EditorZoom, WheelChangesTheZoomWithinItsBounds) {
  struct {
    float zoom;
    int delta;
    // A notch of 120 changes the zoom by 0.06 against the wheel's sign, and the result is held
    // within 0.1 and 5: 4.99 + 0.06 = 5.05 becomes 5, 0.12 - 0.06 = 0.06 becomes 0.1.
    float expected;
  } cases[] = {{1.0f, -120, 1.06f}, {1.0f, 120, 0.94f}, {4.99f, -120, 5.0f}, {0.12f, 120, 0.1f}, {5.0f, -120, 5.0f}};
  for (auto c : cases) {
    g_EditorScale = c.zoom;
    g_IdleScreen.OnMouseWheel(c.delta);
    EXPECT_FLOAT_EQ(g_EditorScale, c.expected) << c.zoom << " " << c.delta;
  }
  g_EditorScale = 1.0f;
}

}  // namespace
