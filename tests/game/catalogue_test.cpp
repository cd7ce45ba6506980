/*
 * Checks how the object tree and the object list are parsed from text and written back, and how
 * mask pixels are whitened, all in memory without a device. The tree has to be parsed before the
 * objects, because each object's group is looked up in it. Two index conventions meet here: a
 * group's parent counts from 1, with 0 for the root, while an object's group is a plain table
 * index, with -1 for an unknown group. Both tables are global, so their counts are zeroed after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/catalog/game_objects.h"

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override {
    g_ObjectGroupCount = 0;
    g_GameObjectCount = 0;
  }
  // The first call, with no buffer, returns the length needed, and one byte is added for the
  // terminator. The second call writes the text and would return -1 if it did not fit.
  static std::string BuildTree() {
    std::vector<char> text(BuildTreeList(nullptr, 0) + 1);
    EXPECT_GE(BuildTreeList(text.data(), (int)text.size()), 0);
    return text.data();
  }
  static std::string BuildObjects() {
    std::vector<char> text(BuildObjectList(nullptr, 0) + 1);
    EXPECT_GE(BuildObjectList(text.data(), (int)text.size()), 0);
    return text.data();
  }
};

TEST_F(CatalogueTest, TreeExample) {
  ParseObjectTree("[root/] a b [/root] [a/] a1 a2 [/a]");
  ASSERT_EQ(g_ObjectGroupCount, 4);
  struct Expected {
    const char* name;
    int parent;
    int children;
  } expected[] = {{"a", 0, 2}, {"b", 0, 0}, {"a1", 1, 0}, {"a2", 1, 0}};
  // Parents are one-based: a1 and a2 have parent 1, which is "a" at index 0.
  for (int i = 0; i < 4; i++) {
    EXPECT_STREQ(g_ObjectGroups[i].name, expected[i].name);
    EXPECT_EQ(g_ObjectGroups[i].parent, expected[i].parent) << i;
    EXPECT_EQ(g_ObjectGroups[i].childCount, expected[i].children) << i;
  }
}

TEST_F(CatalogueTest, TreeSkipsCommentsAndBlocksUnderUnknownParents) {
  ParseObjectTree(
      "// the object tree\r\n[root/]\r\nhouse\tgarden\r\n[/root]\r\n\r\n"
      "[nowhere/] lost [/nowhere]\r\n[house/] kitchen [/house]\r\n[kitchen/] cups\r\n[/kitchen]\r\n[garden/] ");
  // The groups are house, garden, kitchen and cups. "lost" is dropped with its unknown parent, and
  // the last block, empty and unclosed, adds nothing. The parent of cups is 3, which is kitchen at
  // index 2 plus one.
  ASSERT_EQ(g_ObjectGroupCount, 4);
  EXPECT_STREQ(g_ObjectGroups[2].name, "kitchen");
  EXPECT_EQ(g_ObjectGroups[3].parent, 3);
  EXPECT_EQ(FindObjectGroup("lost"), -1);
  EXPECT_EQ(g_ObjectGroups[0].childCount, 1);
}

TEST_F(CatalogueTest, ObjectsExample) {
  ParseObjectTree("[root/] a b [/root] [a/] a1 a2 [/a]");
  ParseGameObjects("[a1/] apple=apple.txt pear = pear.bmp [/a1]");
  ASSERT_EQ(g_GameObjectCount, 2);
  EXPECT_STREQ(g_GameObjects[0].name, "apple");
  EXPECT_STREQ(g_GameObjects[0].fileName, "apple.txt");
  // Index 2 is a1 in the order a, b, a1, a2; no one is added here, unlike in a group's parent.
  EXPECT_EQ(g_GameObjects[0].group, 2);
  EXPECT_STREQ(g_GameObjects[1].name, "pear ");  // a space before "=" stays
  EXPECT_STREQ(g_GameObjects[1].fileName, "pear.bmp");
  EXPECT_EQ(g_GameObjects[1].group, 2);
  // Without ".tga" or ".jpg" an entry has no picture.
  EXPECT_EQ(g_GameObjects[0].image, nullptr);
  EXPECT_EQ(FindGameObject("pear"), -1);
  EXPECT_EQ(FindGameObject("pear "), 1);
}

TEST_F(CatalogueTest, ObjectsOutsideTheTreeAndDuplicates) {
  ParseObjectTree("[root/] fruit [/root]");
  // A comma separates entries as a blank does, and "kiwi" without "=" makes no entry. The plum
  // under the unknown "veg" is kept with group -1, and a search by name returns the first of the
  // two plums.
  ParseGameObjects(
      "[fruit/]\r\nplum=plum.png,cherry=cherry.png\r\n[/fruit]\r\n[veg/] plum=other.png [/veg]\r\n"
      "[fruit/] kiwi [/fruit]");
  ASSERT_EQ(g_GameObjectCount, 3);
  EXPECT_STREQ(g_GameObjects[1].name, "cherry");
  EXPECT_EQ(g_GameObjects[2].group, -1);
  EXPECT_EQ(FindGameObject("plum"), 0);
}

TEST_F(CatalogueTest, LongNamesAreCutToTheirFields) {
  std::string longName(100, 'n');
  std::string text = "[root/] " + longName + " [/root]";
  ParseObjectTree(text.c_str());
  ASSERT_EQ(g_ObjectGroupCount, 1);
  EXPECT_EQ(strlen(g_ObjectGroups[0].name), 31u);
  // The group name in the mark is cut in the same way as the stored one, so 100 letters still
  // match the 31 kept in the table and the object lands in group 0.
  text = "[" + longName + "/] " + longName + "=" + longName + ".png [/x]";
  ParseGameObjects(text.c_str());
  ASSERT_EQ(g_GameObjectCount, 1);
  EXPECT_EQ(strlen(g_GameObjects[0].name), 31u);
  EXPECT_EQ(strlen(g_GameObjects[0].fileName), 35u);
  EXPECT_EQ(g_GameObjects[0].group, 0);
}

TEST_F(CatalogueTest, TablesStopAtTheirSizes) {
  std::string tree = "[root/]";
  for (int i = 0; i < kMaxObjectGroups + 10; i++) tree += " g" + std::to_string(i);
  ParseObjectTree(tree.c_str());
  EXPECT_EQ(g_ObjectGroupCount, kMaxObjectGroups);
  std::string objects = "[g0/]";
  for (int i = 0; i < kMaxGameObjects + 10; i++) objects += " o" + std::to_string(i) + "=o.png";
  ParseGameObjects(objects.c_str());
  EXPECT_EQ(g_GameObjectCount, kMaxGameObjects);
  // A full table makes a direct add return false, even with a valid group.
  EXPECT_FALSE(AddGameObject("one", "more.png", "g0"));
}

TEST_F(CatalogueTest, DamagedTextsEndWithinTheData) {
  // The texts break off at different points of a mark or an entry. The loop checks no results,
  // only that both parsers come to an end on them.
  const char* texts[] = {"[", "[/", "[a", "[a/", "[a/]", "[a/] b", "[a/] b=", "[a/] b= ", "[root/] x [/", "[/]", "]["};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ParseObjectTree(text);
    ParseGameObjects(text);
  }
  ParseObjectTree("[root/] x");
  EXPECT_EQ(g_ObjectGroupCount, 1);
  // An entry cut off right after "=" still counts, with an empty file name.
  ParseGameObjects("[x/] b=");
  ASSERT_EQ(g_GameObjectCount, 1);
  EXPECT_STREQ(g_GameObjects[0].fileName, "");
}

// A tree three levels deep, with a top-level group declared late, reads
// back the same from the written list.
TEST_F(CatalogueTest, WrittenListsReadBackTheSame) {
  // Root is opened twice, so garden gets index 3, after kitchen and attic. The written list puts
  // all children of root in one block, which changes the indexes, so groups are compared by name
  // below.
  ParseObjectTree(
      "[root/] house [/root] [house/] kitchen attic [/house] [root/] garden [/root] "
      "[kitchen/] cups pans [/kitchen] [garden/] flowers [/garden] [cups/] teacups [/cups]");
  ParseGameObjects(
      "[cups/] mug=mug.png [/cups] [flowers/] rose=rose.png tulip=tulip.png [/flowers] [cups/] jug=jug.png [/cups]"
      "[nowhere/] ghost=ghost.png [/nowhere]");
  // A mark of -1 makes BuildObjectList leave the entry out, so three of the five objects are read
  // back: ghost is not written either, having no group.
  g_GameObjects[2].optimizeMark = -1;  // no level uses the tulip
  std::vector<GameObjectGroup> groups(g_ObjectGroups, g_ObjectGroups + g_ObjectGroupCount);
  std::string tree = BuildTree();
  std::string objects = BuildObjects();

  EXPECT_EQ(tree.find("// "), 0u);
  EXPECT_NE(tree.find("\xE4\xE8\xF1\xEA\xE5\n\n\n[root/]\r\nhouse\r\ngarden\r\n[/root]\r\n\r\n"), std::string::npos);
  EXPECT_NE(tree.find("[cups/]\r\nteacups\r\n[/cups]\r\n\r\n"), std::string::npos);
  // Objects are written in table order and a new block starts whenever the group changes, so cups
  // appears twice and jug stays after rose.
  EXPECT_NE(objects.find("[cups/]\r\nmug=mug.png\r\n[/cups]\r\n\r\n[flowers/]\r\nrose=rose.png\r\n[/flowers]\r\n\r\n"
                         "[cups/]\r\njug=jug.png\r\n[/cups]\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(objects.find("tulip"), std::string::npos);
  EXPECT_EQ(objects.find("ghost"), std::string::npos);

  ParseObjectTree(tree.c_str());
  ASSERT_EQ(g_ObjectGroupCount, (int)groups.size());
  for (size_t i = 0; i < groups.size(); i++) {
    int index = FindObjectGroup(groups[i].name);
    ASSERT_GE(index, 0) << groups[i].name;
    int parent = groups[i].parent;
    // One is taken off to turn the one-based parent into a table index; 0 stands for the root and
    // has no entry.
    const char* parentName = parent ? groups[parent - 1].name : "";
    const char* readParent = g_ObjectGroups[index].parent ? g_ObjectGroups[g_ObjectGroups[index].parent - 1].name : "";
    EXPECT_STREQ(readParent, parentName) << groups[i].name;
    EXPECT_EQ(g_ObjectGroups[index].childCount, groups[i].childCount) << groups[i].name;
  }
  ParseGameObjects(objects.c_str());
  ASSERT_EQ(g_GameObjectCount, 3);
  EXPECT_STREQ(g_GameObjects[2].name, "jug");
  EXPECT_STREQ(g_ObjectGroups[g_GameObjects[2].group].name, "cups");
  EXPECT_STREQ(g_ObjectGroups[g_GameObjects[1].group].name, "flowers");
}

TEST_F(CatalogueTest, ListThatDoesNotFitIsRefused) {
  ParseObjectTree("[root/] a b [/root]");
  // Forty bytes cannot hold the heading and the root block together. The answer is -1, not a
  // shortened list.
  char small[40];
  EXPECT_EQ(BuildTreeList(small, sizeof small), -1);
}

TEST_F(CatalogueTest, WhiteMaskKeepsAlpha) {
  // Two rows of two pixels (bytes blue, green, red, alpha) and two bytes of row padding.
  uint8_t pixels[] = {10, 20, 30, 0, 40, 50, 60, 128, 99, 99, 70, 80, 90, 255, 1, 2, 3, 7, 99, 99};
  // The last argument is the row pitch: 2 pixels * 4 bytes + 2 of padding = 10. The 99s must
  // survive, and a pixel with alpha 0 turns white too.
  WhitenPixels(pixels, 2, 2, 10);
  const uint8_t expected[] = {255, 255, 255, 0, 255, 255, 255, 128, 99, 99,
                              255, 255, 255, 255, 255, 255, 255, 7, 99, 99};
  EXPECT_EQ(memcmp(pixels, expected, sizeof pixels), 0);
}

}  // namespace
