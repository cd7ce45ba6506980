// The tests' temporary folders go with the tests, those of a death test's
// child (which ends without running destructors) included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

const char kReportVariable[] = "GLIMMER_TEST_CHILD_FOLDER_REPORT";

TEST(TestFolders, AFolderMadeInADeathTestsChildGoesWithTheTestsFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string childPath;
  {
    CTempFolder folder;
    // The child runs this test again from its start: it keeps the parent's report file.
    setenv(kReportVariable, (folder.Path() + "/child.txt").c_str(), 0);
    EXPECT_EXIT(
        {
          CTempFolder child;
          std::ofstream(getenv(kReportVariable)) << child.Path();
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    childPath = folder.Read("child.txt");
  }
  unsetenv(kReportVariable);
  ASSERT_FALSE(childPath.empty());
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(childPath, error)) << childPath << " is left behind";
}

}  // namespace
