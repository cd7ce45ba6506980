// A player's name of 31 wide letters stays inside the box it is drawn in, on
// every page that shows one: the main page's greeting, the profiles list and
// the best time's holder on the results page.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/gameplay_state.h"
#include "frontend/menu/menu.h"
#include "frontend/player/player_data.h"
#include "game/play/play_position.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/support/back_buffer.h"

namespace {

using NameWidthTest = MenuScreenTest;

constexpr uint32_t kClearColour = 0xFF203040;

// Client pixels of the back buffer (origin top left) that differ from the
// clear colour in a band of rows and columns.
int DrawnPixels(int left, int right, int top, int bottom) {
  int drawn = 0;
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++) drawn += (BackBufferPixel(x, y) & 0xFFFFFF) != (kClearColour & 0xFFFFFF);
  return drawn;
}

TEST_F(NameWidthTest, ALongNameStaysInsideItsBoxOnEveryPage) {
  const std::u16string longName(31, u'W');
  ASSERT_TRUE(AddProfile(longName.c_str()));
  RecordEntry* record = FindRecord(0, 0);
  ASSERT_NE(record, nullptr);
  record->timeMs = 61500;
  for (size_t i = 0; i < longName.size(); i++) record->holder[i] = longName[i];

  struct Case {
    const char16_t* page;
    bool inGame;
    int left, right, top, bottom;  // client pixels beside the name's box, on its line
  } cases[] = {
      {u"main", false, 425, 480, 540, 556},           // right of the greeting's balloon
      {u"profiles", false, 402, 480, 110, 130},       // right of the profiles panel
      {u"levelcomplete", true, 668, 795, 298, 312},  // right of the results panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page, c.page + std::char_traits<char16_t>::length(c.page)));
    g_GameDialogOpen = c.inGame;
    g_StageIndex = 0;
    g_LevelIndex = 1;  // the results page shows the level before
    Open(c.page);
    Frame();
    EXPECT_EQ(DrawnPixels(c.left, c.right, c.top, c.bottom), 0);
  }
  g_GameDialogOpen = 0;
}

}  // namespace
