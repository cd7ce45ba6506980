// Building the page tree from "menu.txt": shape, shared items, cycles, the
// capacities and damaged files.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_table.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_page_drawing.h"
#include "tests/support/temp_folder.h"
#include "tools/datagen/menu_content.h"

namespace {

// "menu.txt" bytes: a byte-order mark and UTF-16LE text with CR LF line ends
// (the lines may come with CR LF or LF).
std::string MenuFile(const std::string& lines) {
  std::u16string text;
  for (char c : lines) {
    if (c == '\n') text += u"\r\n";
    else if (c != '\r') text += (char16_t)(unsigned char)c;
  }
  return "\xFF\xFE" + Utf16(text);
}

const char* Build(const std::string& bytes) {
  ResetMenu();
  return BuildMenuTree(bytes.data(), bytes.size());
}

std::u16string Names(const MenuPage* page) {
  std::u16string names;
  for (int i = 0; i < page->childCount; i++) names += std::u16string(page->children[i]->name) + u"|";
  return names;
}

class MenuTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { FreeTexts(); }
  void TearDown() override {
    ResetMenu();
    FreeTexts();
  }
};

TEST_F(MenuTreeTest, TheDemoTreeHoldsEveryPageTheProgramNeeds) {
  AddTextEntry(u"newgame", u"Play", 4);
  EXPECT_EQ(Build(MenuFile(DemoMenuTree())), nullptr);
  MenuPage* main = FindMenuPage(u"main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Names(main), u"newgame|options|credits|exit|");
  EXPECT_EQ(std::u16string(main->children[0]->caption), u"Play");
  EXPECT_EQ(main->children[1]->caption[0], 0);  // no text: an empty caption
  EXPECT_EQ(FindMenuPage(u"profiles")->parent, main);
  EXPECT_EQ(FindMenuPage(u"persmenu")->parent, FindMenuPage(u"newgame"));
  EXPECT_EQ(FindMenuPage(u"newprofile")->parent, FindMenuPage(u"profiles"));
  EXPECT_EQ(FindMenuPage(u"defeat")->parent, nullptr);
  EXPECT_EQ(Names(FindMenuPage(u"gameplay")), u"resume game|restart level|main|");
  EXPECT_EQ(FindMenuPage(u"main")->draw != nullptr, true);
  EXPECT_EQ(FindMenuPage(u"gameplay")->draw, nullptr);
  EXPECT_EQ(FindMenuPage(u"Main"), nullptr);  // names are case-sensitive
}

TEST_F(MenuTreeTest, SharedItemsAndCyclesAreOneRecordEach) {
  Build(MenuFile("main=\na\nb\n\na=\nshared\nmain\n\nb=\nshared\na\n\n"));
  MenuPage *main = FindMenuPage(u"main"), *a = FindMenuPage(u"a"), *b = FindMenuPage(u"b");
  ASSERT_TRUE(main && a && b);
  EXPECT_EQ(Names(a), u"shared|main|");
  EXPECT_EQ(Names(b), u"shared|a|");
  // The first block to build a page gives it its parent; a cycle back to
  // "main" reuses the record.
  EXPECT_EQ(FindMenuPage(u"shared")->parent, a);
  EXPECT_EQ(a->children[1], main);
  EXPECT_EQ(main->parent, nullptr);
  EXPECT_EQ(b->parent, main);
}

TEST_F(MenuTreeTest, ABlockIsFoundByTheFirstNameWithAnEqualsSign) {
  // "okrename=" holds "rename=", so that header gives "rename" its items.
  Build(MenuFile("main=\nrename\n\nokrename=\nfirst\n\nrename=\nsecond\n\n"));
  EXPECT_EQ(Names(FindMenuPage(u"rename")), u"first|");
  // Lines end at CR, LF or the end of the text; the last block needs no empty line.
  std::string lfOnly = "\xFF\xFE" + Utf16(u"main=\nx\ny");
  Build(lfOnly);
  EXPECT_EQ(Names(FindMenuPage(u"main")), u"x|y|");
}

TEST_F(MenuTreeTest, CapacitiesCutTheTreeSafely) {
  std::string items = "main=\n";
  for (int i = 0; i < 20; i++) items += "item" + std::to_string(i) + "\n";
  Build(MenuFile(items + std::string(100, 'L') + "\n\n"));
  EXPECT_EQ(FindMenuPage(u"main")->childCount, kMaxMenuChildren);
  EXPECT_EQ(FindMenuPage(u"item19"), nullptr);  // dropped items are not built
  Build(MenuFile("main=\n" + std::string(100, 'L') + "\n\n"));
  EXPECT_EQ(std::u16string(FindMenuPage(u"main")->children[0]->name), std::u16string(63, u'L'));

  // Built depth first, the pages of a deep block fill the table.
  std::string deep = "main=\nbig\nlater\n\nbig=\n";
  for (int i = 0; i < 16; i++) deep += "p" + std::to_string(i) + "\n";
  for (int i = 0; i < 16; i++) {
    deep += "\np" + std::to_string(i) + "=\n";
    for (int k = 0; k < 16; k++) deep += "q" + std::to_string(i) + "_" + std::to_string(k) + "\n";
  }
  EXPECT_NE(Build(MenuFile(deep + "\n")), nullptr);
  EXPECT_EQ(g_MenuPageCount, kMaxMenuPages);
  EXPECT_EQ(FindMenuPage(u"big")->childCount, 15);  // "p15" found the table full
  EXPECT_EQ(FindMenuPage(u"later"), nullptr);
  EXPECT_EQ(FindMenuPage(u"main")->childCount, 1);
}

TEST_F(MenuTreeTest, DamagedFilesBuildWhatTheyCanAndNameAMissingPage) {
  std::string demo = MenuFile(DemoMenuTree());
  EXPECT_STREQ(Build(MenuFile("main=\nnewgame\n\n")), "options");
  EXPECT_STREQ(Build(""), "newgame");  // the roots are built; the pages "main" must reach are not
  EXPECT_NE(Build("\xFF"), nullptr);
  EXPECT_EQ(Build(demo.substr(2)), nullptr);  // no byte-order mark
  EXPECT_STREQ(Build(demo.substr(0, 40)), "options");  // cut inside the name "options"
  std::string odd = demo.substr(0, demo.size() - 1);
  EXPECT_EQ(Build(odd), nullptr);
  // Cut at half: "levelcomplete" and the dialogs after it are built as
  // roots, but without their items none of them could be left.
  EXPECT_STREQ(Build(demo.substr(0, demo.size() / 2)), "levelcomplete");
  EXPECT_NE(FindMenuPage(u"levelcomplete"), nullptr);
  std::string noise = demo;
  for (size_t i = 3; i < noise.size(); i += 7) noise[i] = (char)(noise[i] * 31 + 1);
  Build(noise);  // anything, without reading out of bounds
  EXPECT_LE(g_MenuPageCount, kMaxMenuPages);
}

}  // namespace

namespace {

TEST(ReadTagBlockTest, CopiesBetweenTheMarkers) {
  char out[16];
  EXPECT_STREQ(ReadTagBlock(out, sizeof out, "x[info/]\r\nHello\r\n[/info]y", "info"), "Hello\r\n");
  EXPECT_STREQ(ReadTagBlock(out, sizeof out, "no markers", "info"), "");
  EXPECT_EQ(ReadTagBlock(out, sizeof out, "[info/]\r\nopen end", "info"), nullptr);
  EXPECT_EQ(out[0], 0);
  EXPECT_STREQ(ReadTagBlock(out, 6, "[t/]\r\nlong text[/t]", "t"), "long ");  // cut to the buffer
}

}  // namespace
