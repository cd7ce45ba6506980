// The catalogue's pictures and white masks on a real device of a hidden
// window, and the demo levels read and written back.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/files.h"
#include "tests/game/device_fixture.h"

namespace {

std::string ReadFileText(const char* name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A 32-bit TGA, rows from the top, of ARGB words.
std::string Tga(int width, int height, const uint32_t* argb) {
  // An uncompressed true-colour TGA header is 18 bytes long. Width and height take two bytes each,
  // low byte first, and only the low ones at 12 and 14 are filled, so a side can be at most 255.
  std::string out(18, '\0');
  out[2] = 2;
  out[12] = (char)width;
  out[14] = (char)height;
  out[16] = 32;
  // 0x28 sets bit 5, which puts the first row at the top, and gives 8 as the count of alpha bits
  // in the low four bits.
  out[17] = 0x28;
  for (int i = 0; i < width * height; i++) {
    uint32_t p = argb[i];
    // The low byte goes out first, so 0xFFC02010 is stored as 10 20 C0 FF: blue, green, red,
    // alpha.
    out += (char)(p & 0xFF);
    out += (char)((p >> 8) & 0xFF);
    out += (char)((p >> 16) & 0xFF);
    out += (char)(p >> 24);
  }
  return out;
}

class CataloguePicturesTest : public DeviceTest {
 protected:
  void UseDataFolder(const std::string& folder) {
    snprintf(g_DataDir, sizeof g_DataDir, "%s/", folder.c_str());
    ASSERT_TRUE(SetCurrentDirectoryA(g_DataDir));
  }

  // Reads one 32-bit texel of the top mip level. Rows are stepped by Pitch, not by width * 4,
  // because the driver may pad them.
  static uint32_t MaskTexel(const TextureEntry* mask, int x, int y) {
    D3DLOCKED_RECT locked;
    EXPECT_TRUE(SUCCEEDED(mask->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)));
    uint32_t texel = *(const uint32_t*)((const char*)locked.pBits + (size_t)y * locked.Pitch + x * 4);
    mask->texture->UnlockRect(0);
    return texel;
  }
};

TEST_F(CataloguePicturesTest, PicturesGetWhiteMasksAndMissingOnesNone) {
  // A 4 x 4 picture: a transparent border around four coloured texels, one half transparent.
  const uint32_t o = 0x00000000, r = 0xFFC02010, g = 0xFF10A020, h = 0x80102030;
  // Index is y * 4 + x: r at index 5 is texel (1, 1), and the half transparent h at index 9 is
  // texel (1, 2).
  const uint32_t ring[16] = {o, o, o, o, o, r, g, o, o, h, r, o, o, o, o, o};
  m_folder.Write("objects/ring.tga", Tga(4, 4, ring));
  m_folder.Write("tree.txt", "[root/] things [/root]\r\n");
  // One entry with its file present, one whose file is missing, and one whose extension is not a
  // picture's.
  m_folder.Write("gameobjs.txt", "[things/] ring=ring.tga gone=gone.tga plain=plain.txt [/things]\r\n");
  UseDataFolder(m_folder.Path());

  LoadObjectTree();
  LoadGameObjects();
  ASSERT_EQ(g_GameObjectCount, 3);
  char current[512];
  GetCurrentDirectoryA(sizeof current, current);
  // Loading has to leave the current directory at the data folder. The system reports it without
  // the closing slash that g_DataDir carries.
  EXPECT_EQ(std::string(current) + "/", g_DataDir);

  const GameObjectInfo& entry = g_GameObjects[0];
  ASSERT_NE(entry.image, nullptr);
  EXPECT_EQ(entry.image->width, 4);
  ASSERT_NE(entry.whiteMask, nullptr);
  EXPECT_STREQ(entry.whiteMask->name, "ring.tga_wt");
  EXPECT_EQ(MaskTexel(entry.whiteMask, 0, 0) >> 24, 0u);
  EXPECT_EQ(MaskTexel(entry.whiteMask, 1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(MaskTexel(entry.whiteMask, 2, 1), 0xFFFFFFFFu);
  // Whitening replaces the colour and keeps the alpha: 0x80102030 becomes 0x80FFFFFF.
  EXPECT_EQ(MaskTexel(entry.whiteMask, 1, 2), 0x80FFFFFFu);
  EXPECT_EQ(MaskTexel(entry.whiteMask, 3, 3) >> 24, 0u);

  // Entries without a picture stay in the table, so the count is still 3, but AddObject refuses to
  // place them.
  for (int i = 1; i < 3; i++) {
    EXPECT_EQ(g_GameObjects[i].image, nullptr) << g_GameObjects[i].name;
    EXPECT_EQ(g_GameObjects[i].whiteMask, nullptr) << g_GameObjects[i].name;
  }
  ObjectDescriptor d;
  EXPECT_EQ(g_Level.AddObject("gone", d), nullptr);
  EXPECT_EQ(g_Level.AddObject("plain", d), nullptr);
  CLevelObject* placed = g_Level.AddObject("ring", d);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->whiteTexture, entry.whiteMask);
}

TEST_F(CataloguePicturesTest, BackgroundsAreListedSortedUpToTheTable) {
  // The names are written from scene130 down to scene101, so the ascending order expected below
  // has to come from sorting.
  for (int i = 30; i > 0; i--) m_folder.Write("backs/scene" + std::to_string(100 + i) + ".jpg", "x");
  m_folder.Write("backs/notes.txt", "x");
  // Both this overlong name and notes.txt sort before "scene101.jpg", so either would take slot 0
  // if it were listed.
  m_folder.Write("backs/" + std::string(40, 'n') + ".jpg", "x");
  UseDataFolder(m_folder.Path());
  g_BackgroundCount = 0;
  ListBackgrounds();
  ASSERT_EQ(g_BackgroundCount, kMaxBackgrounds);
  EXPECT_STREQ(g_BackgroundNames[0], "scene101.jpg");
  EXPECT_STREQ(g_BackgroundNames[23], "scene124.jpg");
  ASSERT_EQ(system(("rm -rf " + m_folder.Path() + "/backs").c_str()), 0);
  ListBackgrounds();  // a missing folder leaves the list as it was
  EXPECT_EQ(g_BackgroundCount, kMaxBackgrounds);
  // TearDown does not reset this count, so the test empties the list itself.
  g_BackgroundCount = 0;
}

// Every demo level written by the generator reads back and writes out the same bytes.
TEST_F(CataloguePicturesTest, DemoLevelsSurviveLoadAndSave) {
  UseDataFolder(GLIMMER_TEST_DATA);
  LoadObjectTree();
  LoadGameObjects();
  ASSERT_GT(g_GameObjectCount, 60);
  for (int i = 0; i < g_GameObjectCount; i++) ASSERT_NE(g_GameObjects[i].image, nullptr) << g_GameObjects[i].name;
  for (int number = 1; number <= 8; number++) {
    char name[32];
    snprintf(name, sizeof name, "level_%.2i.lev", number);
    SCOPED_TRACE(name);
    // Levels are loaded by bare name, so the current directory must be their folder.
    ASSERT_TRUE(SetCurrentDirectoryA((std::string(GLIMMER_TEST_DATA) + "/levels/stage01").c_str()));
    ASSERT_TRUE(g_Level.Load(name));
    EXPECT_EQ(g_Level.gamemode, number - 1);
    // The copy goes to the temporary folder, which leaves the demo data unchanged.
    std::string copy = m_folder.Path() + "/" + name;
    ASSERT_TRUE(g_Level.Save(copy.c_str()));
    EXPECT_EQ(m_folder.Read(name), ReadFileText(name));
  }
  ReturnToDataDir();
}

}  // namespace
