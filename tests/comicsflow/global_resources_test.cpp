// The program's loader of the shared resources run on a copy of the demo
// data: the order in which it reads files and makes the shared textures,
// the same start-up with the packs gone, and the language folder that "lang"
// in "settings.txt" picks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/composition.h"
#include "app/global_resources.h"
#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/text/font.h"
#include "engine/render/texture_host.h"
#include "tests/comicsflow/comicsflow_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"

namespace {

// The names of the files registered while the loader runs, in order.
std::vector<std::string> g_ReadFiles;

void RecordReadFile(int32_t) { g_ReadFiles.push_back(g_Files[g_FileCount - 1]->name); }

class GlobalResourcesTest : public ComicsFlowTest {
 protected:
  void SetUp() override {}  // each test loads its own copy

  // Loads the shared resources from a copy of the demo data whose
  // "settings.txt" holds `settings` (UTF-16 after its byte-order mark), with
  // a player-data folder that does not exist yet; without packs, their
  // entries lie in the data folder as files instead.
  void Load(const std::u16string& settings, bool withoutPacks = false) {
    ASSERT_NO_FATAL_FAILURE(OpenTestDevice());
    std::string data = m_folder.Path() + "/data";
    ASSERT_EQ(system(("cp -al '" GLIMMER_TEST_DATA "' '" + data + "'").c_str()), 0);
    if (withoutPacks) {
      for (const char* pack : {"targa.dat", "jpeg.dat", "texts.dat"}) ASSERT_NO_FATAL_FAILURE(Unpack(data, pack));
    }
    // The copy's files are links to the demo data's: a new file, not a rewrite.
    std::filesystem::remove(data + "/settings.txt");
    m_folder.Write("data/settings.txt", "\xFF\xFE" + Utf16(settings));
    snprintf(g_DataDir, sizeof g_DataDir, "%s/", data.c_str());
    snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/levels/", data.c_str());
    snprintf(g_UserDir, sizeof g_UserDir, "%s/user", m_folder.Path().c_str());
    ComposeProgram();
    g_ReadFiles.clear();
    g_LoadProgressCallback = RecordReadFile;
    bool loaded = LoadGlobalResources();
    g_LoadProgressCallback = nullptr;
    ASSERT_TRUE(loaded);
  }

  // Writes the pack's entries into the folder as files (named as the
  // registry spells them; names are found whatever their case) and removes
  // the pack.
  void Unpack(const std::string& folder, const char* pack) {
    ResetFileRegistry();
    ASSERT_EQ(MountPack((folder + "/" + pack).c_str()), PackStatus::Whole) << pack;
    for (int i = 0; i < g_FileCount; i++) {
      if (strcmp(g_Files[i]->name, UpperCased(pack).c_str()) == 0) continue;  // the pack itself
      std::string name = g_Files[i]->name;
      std::filesystem::remove(folder + "/" + name);  // never written through a link to the demo data
      m_folder.Write("data/" + name, std::string(g_Files[i]->data, (size_t)g_Files[i]->size));
    }
    ResetFileRegistry();
    std::filesystem::remove(folder + "/" + pack);  // the link only: the demo data keeps its pack
  }

  static std::string UpperCased(const char* name) {
    char text[128];
    snprintf(text, sizeof text, "%s", name);
    UpperCaseName(text);
    return text;
  }

  // When a file was first read, counted in files; -1 when it was not.
  static int ReadIndex(const char* upperName) {
    for (size_t i = 0; i < g_ReadFiles.size(); i++)
      if (g_ReadFiles[i] == upperName) return (int)i;
    return -1;
  }

  static int TextureIndex(const char* name) {
    for (int i = 0; i < g_TextureHost.count; i++)
      if (strcmp(g_TextureHost.entries[i]->name, name) == 0) return i;
    return -1;
  }
};

// The packs, the catalogue, the settings, the language's tables, the
// effects, the menu, the comics and the menu screen's level list, in this
// order: each step's first file comes after the step before it.
TEST_F(GlobalResourcesTest, FilesAreReadStepByStepInTheLoadersOrder) {
  ASSERT_NO_FATAL_FAILURE(Load(u"lang=eng\r\n"));
  const char* const order[] = {"TARGA.DAT",     "JPEG.DAT",     "TEXTS.DAT", "TREE.TXT",         "GAMEOBJS.TXT",
                               "SETTINGS.TXT",  "STRINGS.TXT",  "TIPS.TXT",  "CLASSICNAMES.TXT", "MGSTRINGS.TXT",
                               "CLICK.PAR",     "MENU.TXT",     "PERS.TXT",  "COMICS.TXT",       "LEVEL_01.LEV"};
  int previous = -1;
  for (const char* name : order) {
    int index = ReadIndex(name);
    EXPECT_GT(index, previous) << name;
    previous = index;
  }
  EXPECT_TRUE(std::filesystem::is_directory(g_UserDir));  // made, since it was missing
}

// The shared textures are made in the order of their table, the pictures
// before the render targets: a missing "flare.jpg" is the first box even
// where the device cannot make the targets.
TEST_F(GlobalResourcesTest, SharedTexturesAreMadeInTheirTablesOrder) {
  ASSERT_NO_FATAL_FAILURE(Load(u"lang=eng\r\n"));
  const char* const order[] = {"gamebar.tga", "gradient.tga", "menutex02.tga", "menutex03.tga",
                               "lig.tga",     "flare.jpg",    "mtip.tga",      "mtime.tga",
                               "masktex1",    "masktex2",     "render_tex",    "gametexcur"};
  int previous = -1;
  for (const char* name : order) {
    int index = TextureIndex(name);
    EXPECT_GT(index, previous) << name;
    previous = index;
  }
}

// With the three packs gone, each of their files is read from the folder its
// loader enters, and the start-up goes on as with them.
TEST_F(GlobalResourcesTest, WithoutPacksEveryFileIsReadFromTheDisk) {
  ASSERT_NO_FATAL_FAILURE(Load(u"lang=eng\r\n", true));
  for (const char* pack : {"TARGA.DAT", "JPEG.DAT", "TEXTS.DAT"}) EXPECT_EQ(ReadIndex(pack), -1) << pack;
  for (const char* file : {"GAMEBAR.TGA", "FLARE.JPG", "FONT.DAT", "MENUTEX.TGA"})
    EXPECT_GE(ReadIndex(file), 0) << file;
  for (const char* texture : {"gamebar.tga", "gradient.tga", "flare.jpg", "mtime.tga"}) {
    int index = TextureIndex(texture);
    ASSERT_GE(index, 0) << texture;
    EXPECT_GT(g_TextureHost.entries[index]->width, 0) << texture;
  }
  EXPECT_GT(g_FontCount, 0);
}

// "eng" picks the second language folder; any other value, and no key at
// all, the first.
TEST_F(GlobalResourcesTest, LanguageFolderFollowsTheLangKey) {
  struct Case {
    const char16_t* settings;
    const char* folder;
  } cases[] = {{u"lang=eng\r\n", "txt/2/"}, {u"lang=rus\r\n", "txt/1/"}, {u"lang=Eng\r\n", "txt/1/"},
               {u"music=40\r\n", "txt/1/"}};
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    if (i > 0) {  // the load before is undone; the last one the fixture's tear-down undoes
      TearDown();
      std::filesystem::remove_all(m_folder.Path() + "/data");
      std::filesystem::remove_all(m_folder.Path() + "/user");
    }
    ASSERT_NO_FATAL_FAILURE(Load(c.settings));
    EXPECT_EQ(std::string(g_LanguageDir), std::string(g_DataDir) + c.folder);
  }
}

}  // namespace
