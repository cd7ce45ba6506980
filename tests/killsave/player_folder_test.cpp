// A player-data folder that cannot be made (a file stands where its parent
// should be): the save writes nothing into whatever folder is current, and
// says that every file failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/folders.h"
#include "frontend/player/player_data.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayerFolderTest, AFolderThatCannotBeMadeFailsTheSaveAndWritesNothingElsewhere) {
  CTempFolder folder;
  folder.Write("data/menu.txt", "");
  folder.Write("blocker", "a file, not a folder");
  char savedData[sizeof g_DataDir], savedUser[sizeof g_UserDir];
  snprintf(savedData, sizeof savedData, "%s", g_DataDir);
  snprintf(savedUser, sizeof savedUser, "%s", g_UserDir);
  snprintf(g_DataDir, sizeof g_DataDir, "%s/data/", folder.Path().c_str());
  snprintf(g_UserDir, sizeof g_UserDir, "%s/blocker/Glimmerbrook2", folder.Path().c_str());
  ResetPlayerData();
  AddProfile(u"Anna");

  testing::internal::CaptureStderr();
  bool saved = SavePlayerData();
  std::string boxes = testing::internal::GetCapturedStderr();
  snprintf(g_DataDir, sizeof g_DataDir, "%s", savedData);
  snprintf(g_UserDir, sizeof g_UserDir, "%s", savedUser);
  ResetPlayerData();

  EXPECT_FALSE(saved);
  for (const char* name : {"settings.dat", "profiles.dat", "records.dat"}) {
    EXPECT_NE(boxes.find(std::string("[Saving Error] Can't save ") + name), std::string::npos) << boxes;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
      EXPECT_NE(entry.path().filename(), name) << entry.path();
  }
}

}  // namespace
