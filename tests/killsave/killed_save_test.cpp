// Every writer of the program killed at random moments while it saves, over
// and over: each output file is afterwards byte for byte the old or the new
// one, never missing or cut, and what a killed save leaves behind is gone
// after the next save. Then each writer on a full disk (a file-size limit):
// the save reports its failure and every old file stays as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/killsave/folder_watch.h"
#include "tests/killsave/writers.h"

namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::string>;

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The folder an output lies in ("x/" is itself a folder).
std::string OutputFolder(const std::string& work, const std::string& output) {
  if (output.back() == '/') return work + "/" + output;
  return (fs::path(work + "/" + output)).parent_path().string() + "/";
}

// Every file of the writer's outputs that exists, by path under the work folder.
Snapshot TakeSnapshot(const Writer& writer, const std::string& work) {
  Snapshot files;
  for (const std::string& output : writer.outputs) {
    if (output.back() != '/') {
      if (fs::exists(work + "/" + output)) files[output] = ReadAll(work + "/" + output);
      continue;
    }
    for (const auto& entry : fs::directory_iterator(work + "/" + output))
      files[output + entry.path().filename().string()] = ReadAll(entry.path());
  }
  return files;
}

// The paths whose contents differ between two snapshots, one a line.
std::string Differences(const Snapshot& a, const Snapshot& b) {
  std::string paths;
  for (const auto& [path, bytes] : a)
    if (!b.count(path) || b.at(path) != bytes) paths += path + "\n";
  for (const auto& [path, bytes] : b)
    if (!a.count(path)) paths += path + "\n";
  return paths;
}

// The folders a writer writes into, each once.
std::vector<std::string> OutputFolders(const Writer& writer, const std::string& work) {
  std::vector<std::string> folders;
  for (const std::string& output : writer.outputs) {
    std::string folder = OutputFolder(work, output);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  return folders;
}

// Every file of the folders the writer writes into.
std::vector<std::string> ListOutputFolders(const Writer& writer, const std::string& work) {
  std::vector<std::string> files;
  for (const std::string& folder : OutputFolders(writer, work))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), work).string());
  return files;
}

// Files in the output folders that were not there after the first saves:
// what killed saves left.
int CountLeftovers(const Writer& writer, const std::string& work, const std::vector<std::string>& baseline) {
  std::vector<std::string> now = ListOutputFolders(writer, work);
  return (int)std::count_if(now.begin(), now.end(), [&](const std::string& path) {
    return std::find(baseline.begin(), baseline.end(), path) == baseline.end();
  });
}

// A child process that sets itself up over `work` and then saves: once in
// `state` (its stderr into `errors`, its outcome as exit code), or, with no
// `errors`, on and on alternating from `state` (its stderr into child.err).
pid_t StartChild(const Writer& writer, const std::string& work, int state, int errors,
                 rlim_t sizeLimit = RLIM_INFINITY) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that stopped early
  int target = errors >= 0 ? errors : open((work + "/child.err").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  dup2(target, 2);
  writer.begin(work);
  if (sizeLimit != RLIM_INFINITY) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {sizeLimit, sizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (errors >= 0) _exit((int)writer.save(state));
  for (;; state ^= 1) writer.save(state);
}

// One save in a child, run to its end: its outcome, what it wrote on
// stderr and, from the folder watch, how long its writing took.
struct OnceResult {
  int code = -1;
  std::string errors;
  long long writeSpanUs = 0;
};

OnceResult SaveOnce(const Writer& writer, const std::string& work, int state, rlim_t sizeLimit = RLIM_INFINITY) {
  OnceResult result;
  CFolderWatch watch(OutputFolders(writer, work));
  int errors[2];
  if (pipe(errors) != 0) return result;
  pid_t pid = StartChild(writer, work, state, errors[1], sizeLimit);
  close(errors[1]);
  for (;;) {
    pollfd fds[2] = {{errors[0], POLLIN, 0}, {watch.Fd(), POLLIN, 0}};
    if (poll(fds, 2, 30000) <= 0) break;
    watch.Drain();
    if (fds[0].revents) {
      char buffer[4096];
      ssize_t n = read(errors[0], buffer, sizeof buffer);
      if (n <= 0) break;  // the child ended
      result.errors.append(buffer, (size_t)n);
    }
  }
  close(errors[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  watch.Drain();
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (watch.firstWriteUs >= 0 && watch.lastDoneUs > watch.firstWriteUs)
    result.writeSpanUs = watch.lastDoneUs - watch.firstWriteUs;
  return result;
}

// One of the work folders that children save into side by side.
struct Lane {
  std::string work;
  pid_t pid = -1;
  std::unique_ptr<CFolderWatch> watch;
  long long killAtUs = -1;  // -1 until the child's save begins
};

class KilledSaveTest : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glimmer-killsave-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    work = root + "/work";
    GetParam().prepare(work);
    for (const std::string& output : GetParam().outputs) fs::create_directories(OutputFolder(work, output));
  }
  void TearDown() override {
    for (Lane& lane : lanes)
      if (lane.pid > 0) kill(lane.pid, SIGKILL), waitpid(lane.pid, nullptr, 0);
    fs::remove_all(root);
  }

  Outcome Once(const std::string& folder, int state) {
    OnceResult result = SaveOnce(GetParam(), folder, state);
    EXPECT_TRUE(result.code >= 0 && result.code <= (int)Outcome::Unreported) << result.errors;
    return (Outcome)result.code;
  }

  // Every output of the lane the old or the new file; false (with the
  // failure recorded) when one is not.
  bool CheckLane(const Lane& lane, int round) {
    for (const auto& [path, old] : before) {
      std::string file = lane.work + "/" + path;
      if (!fs::exists(file)) {
        ADD_FAILURE() << path << " missing after kill " << round;
        return false;
      }
      std::string bytes = ReadAll(file);
      if (bytes != old && bytes != after.at(path)) {
        ADD_FAILURE() << path << " is neither file after kill " << round << " (" << bytes.size() << " bytes)\n"
                      << ReadAll(lane.work + "/child.err");
        return false;
      }
    }
    return true;
  }

  // A save that failed: no success claimed, the failure's box shown and no
  // success box, nothing left beside the files.
  void ExpectReportedFailure(const OnceResult& result) {
    const Writer& writer = GetParam();
    EXPECT_TRUE(result.code == (int)Outcome::Failed || result.code == (int)Outcome::Unreported) << result.errors;
    EXPECT_NE(result.errors.find(writer.failureText), std::string::npos) << result.errors;
    if (writer.successText) {
      EXPECT_EQ(result.errors.find(writer.successText), std::string::npos) << result.errors;
    }
    EXPECT_EQ(CountLeftovers(writer, work, baseline), 0);
  }

  std::string root, work;
  Snapshot before, after;
  std::vector<std::string> baseline;
  std::vector<Lane> lanes;
};

constexpr int kLanes = 4;

TEST_P(KilledSaveTest, EveryFileIsTheOldOrTheNewOneAfterAKill) {
  const Writer& writer = GetParam();
  OnceResult first = SaveOnce(writer, work, 0);
  ASSERT_TRUE(first.code == (int)Outcome::Saved || first.code == (int)Outcome::Unreported) << first.errors;
  before = TakeSnapshot(writer, work);
  ASSERT_NE(Once(work, 1), Outcome::Failed);
  after = TakeSnapshot(writer, work);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before.size(), after.size());
  ASSERT_NE(Differences(before, after), "") << "the two states must differ on disk";
  ASSERT_GT(first.writeSpanUs, 0) << "the save was not seen writing";
  baseline = ListOutputFolders(writer, work);

  lanes.resize(kLanes);
  for (int i = 0; i < kLanes; i++) {
    lanes[(size_t)i].work = root + "/lane" + std::to_string(i);
    fs::copy(work, lanes[(size_t)i].work, fs::copy_options::recursive);
  }
  // Each kill comes at a random moment from the start of the save's writing
  // to a little after its end (the span the first save took), so most land
  // while a file is being written.
  const int rounds = writer.kills;
  unsigned seed = 20261219;
  int started = 0, ended = 0, cut = 0;
  auto launch = [&](Lane& lane) {
    lane.watch = std::make_unique<CFolderWatch>(OutputFolders(writer, lane.work));
    lane.pid = StartChild(writer, lane.work, started & 1, -1);
    lane.killAtUs = -1;
    started++;
  };
  for (Lane& lane : lanes) launch(lane);
  long long deadline = NowUs() + 60000000;
  while (ended < rounds && NowUs() < deadline) {
    std::vector<pollfd> fds;
    long long wait = 1000000;
    for (Lane& lane : lanes) {
      fds.push_back({lane.pid > 0 ? lane.watch->Fd() : -1, POLLIN, 0});
      if (lane.pid > 0 && lane.killAtUs >= 0) wait = std::min(wait, std::max(0LL, lane.killAtUs - NowUs()));
    }
    poll(fds.data(), fds.size(), (int)(wait / 1000));
    for (Lane& lane : lanes) {
      if (lane.pid <= 0) continue;
      lane.watch->Drain();
      if (lane.killAtUs < 0 && lane.watch->firstWriteUs >= 0) {
        seed = seed * 1103515245 + 12345;
        unsigned spread = (unsigned)(first.writeSpanUs * 5 / 4 + 200);
        lane.killAtUs = lane.watch->firstWriteUs + (long long)((seed >> 8) % spread);
      }
      if (lane.killAtUs < 0 || NowUs() < lane.killAtUs) continue;
      kill(lane.pid, SIGKILL);
      waitpid(lane.pid, nullptr, 0);
      lane.pid = -1;
      ASSERT_TRUE(CheckLane(lane, ended));
      cut += CountLeftovers(writer, lane.work, baseline) > 0;
      ended++;
      if (started < rounds) launch(lane);
    }
  }
  ASSERT_EQ(ended, rounds) << "the children stopped saving";
  // Some kills cut a file half written (else they proved nothing), and the
  // next save of every lane that holds such leftovers clears them.
  EXPECT_GT(cut, 0);
  for (Lane& lane : lanes) {
    if (CountLeftovers(writer, lane.work, baseline) == 0) continue;
    ASSERT_NE(Once(lane.work, 0), Outcome::Failed);
    EXPECT_EQ(Differences(TakeSnapshot(writer, lane.work), before), "");
    EXPECT_EQ(CountLeftovers(writer, lane.work, baseline), 0);
  }
}

// A file-size limit below the smallest output file: every write comes up
// short, then fails. The save says so (its result and its box), shows no
// success, and every old file stays byte for byte with nothing left beside it.
TEST_P(KilledSaveTest, AFullDiskFailsTheSaveKeepsTheOldFilesAndReportsIt) {
  const Writer& writer = GetParam();
  ASSERT_NE(Once(work, 0), Outcome::Failed);
  before = TakeSnapshot(writer, work);
  baseline = ListOutputFolders(writer, work);
  size_t smallest = SIZE_MAX;
  for (const auto& file : before) smallest = std::min(smallest, file.second.size());
  ASSERT_GT(smallest, 1u);

  ExpectReportedFailure(SaveOnce(writer, work, 1, smallest / 2));
  EXPECT_EQ(Differences(TakeSnapshot(writer, work), before), "");
}

// A folder where the first output file should go: the new file cannot be
// renamed over it. The save reports the failure and leaves no temporary.
TEST_P(KilledSaveTest, ARenameThatFailsIsReportedAndLeavesNothingBehind) {
  const Writer& writer = GetParam();
  ASSERT_NE(Once(work, 0), Outcome::Failed);
  before = TakeSnapshot(writer, work);
  ASSERT_FALSE(before.empty());
  const std::string blocked = work + "/" + before.begin()->first;
  fs::remove(blocked);
  fs::create_directories(blocked + "/in the way");
  baseline = ListOutputFolders(writer, work);

  ExpectReportedFailure(SaveOnce(writer, work, 1));
  EXPECT_TRUE(fs::is_directory(blocked + "/in the way"));
}

INSTANTIATE_TEST_SUITE_P(Writers, KilledSaveTest, ::testing::ValuesIn(g_Writers),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
