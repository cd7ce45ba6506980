// Starts the real programs of the build headless, each with its own
// player-data folder and a scripted list of timed window messages.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Starts `program` of the build in `workFolder` with the test environment
// (offscreen video, dummy audio, boxes on standard error) and `settings`
// ("NAME=value", each replacing the variable of that name); with an
// `errorsPath` its standard error goes there. Returns the process id.
inline pid_t StartProgram(const char* program, std::vector<std::string> settings, const std::string& workFolder,
                          const std::string& errorsPath) {
  settings.insert(settings.begin(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "GLIMMER_MESSAGEBOX=stderr"});
  std::vector<char*> environment;
  for (char** entry = environ; *entry; entry++) {
    std::string text = *entry;
    bool replaced = false;
    for (const std::string& setting : settings)
      replaced = replaced || text.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
    if (!replaced) environment.push_back(*entry);
  }
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  std::string path = std::string(GLIMMER_BUILD_DIR) + "/" + program;
  char* arguments[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  if (!errorsPath.empty())
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  EXPECT_EQ(posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// The exit code of a started program, -1 when it did not exit by itself.
inline int WaitForExit(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glimmer-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  // GLIMMER_KEEP_PROGRAM_FOLDER keeps the folder (screenshots, player data) to look at.
  void TearDown() override {
    if (!getenv("GLIMMER_KEEP_PROGRAM_FOLDER")) std::system(("rm -rf '" + folder + "'").c_str());
  }

  // Starts a program of the build with an input script; returns its process
  // id. With `captureErrors` its standard error goes to "<name>.err".
  // The program runs in `workFolder` (the build folder unless told), which
  // holds its "data" folder; a `lockFolder` of its own lets it run beside
  // another copy.
  pid_t Start(const char* program, const std::string& script, const std::string& name, bool captureErrors = false,
              const std::string& workFolder = GLIMMER_BUILD_DIR, const std::string& lockFolder = "") {
    std::string scriptPath = folder + "/" + name + ".txt";
    std::ofstream(scriptPath) << script;
    return StartProgram(program,
                        {"XDG_RUNTIME_DIR=" + (lockFolder.empty() ? folder : lockFolder), "XDG_DATA_HOME=" + folder,
                         "GLIMMER_INPUT_SCRIPT=" + scriptPath},
                        workFolder, captureErrors ? folder + "/" + name + ".err" : std::string());
  }

  std::string folder;
};
