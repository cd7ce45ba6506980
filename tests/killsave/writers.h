// Every place the program writes a whole file, each as a row that a test runs
// in a child process: the child sets itself up over a work folder, then
// saves one of two states, so a parent can kill it at any moment and expect
// every output file in one state or the other.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// What a save path told its caller.
enum class Outcome { Saved, Failed, Unreported };

struct Writer {
  const char* name;
  // In the parent: the work folder's inputs (copies of the demo data).
  void (*prepare)(const std::string& work);
  // In the child, once before its saves: folders, globals, a device where
  // the save path needs one.
  void (*begin)(const std::string& work);
  // One save of state 0 or 1 through the program's own path.
  Outcome (*save)(int state);
  // The files written, relative to the work folder; a name ending in "/"
  // stands for every file of that folder.
  std::vector<std::string> outputs;
  // Text of the box a failed save shows, and text only a success shows.
  const char* failureText;
  const char* successText;
  // How many times a save of it is killed.
  int kills;
};

extern const std::vector<Writer> g_Writers;

// The row's name in test output.
inline void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }
