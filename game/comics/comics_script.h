// The comic scenes' two files and their parse. "pers.txt" (data folder) names
// the persons and their portrait pictures (folder "pers"); "comics.txt"
// (language folder) is the whole dialogue of the game, one line per step,
// divided into scenes (one per stage, "[scene<N>/]" markers) and, within a
// scene, into parts (one per level) that each end with a "task" line. Both
// are UTF-16LE text after a byte-order mark, lines ended by CR LF (an LF
// alone ends a line too; text after the last line end is ignored).
//
// The parsers work on a buffer and bound everything they read: at most 4096
// lines and steps, 64 persons, names and picture names of 31 characters,
// lines of 1023 characters; longer input is cut, further input dropped.
#pragma once

#include <cstdint>

struct TextureEntry;

enum class ComicsStepType : int32_t {
  Title = 0,
  PortraitLeft = 1,
  PortraitRight = 2,
  Answer = 3,
  Speech = 4,
  Task = 5,
  Label = 6,
  Goto = 7,
  Effect = 8,
  Sound = 9,
  Light = 10,
};

struct ComicsStep {
  char16_t* text;  // owned; null when the line gives none
  ComicsStepType type;
  int32_t scene;
  int32_t param;
};

constexpr int kMaxComicsSteps = 4096;
constexpr int kMaxComicsLines = 4096;
constexpr int kMaxComicsLineLength = 1023;
// The scene of the lines after a closing marker, which no stage plays.
constexpr int32_t kClosedComicsScene = 666;
// The highest portrait animation; larger numbers read as 0.
constexpr int32_t kMaxPortraitAnim = 5;

extern ComicsStep g_ComicsSteps[kMaxComicsSteps];
extern int32_t g_ComicsStepCount;

// The lines of "comics.txt" between reading and parsing, each its own buffer.
extern char16_t* g_ComicsLines[kMaxComicsLines];
extern int32_t g_ComicsLineCount;

constexpr int kMaxPersons = 64;
constexpr int kMaxPersonName = 31;

struct Person {
  char16_t name[kMaxPersonName + 1];
  char16_t file[kMaxPersonName + 1];  // the picture in "pers"
};

extern Person g_Persons[kMaxPersons];
extern int32_t g_PersonCount;
extern TextureEntry* g_PortraitTextures[kMaxPersons];

// Fills the person table from the text of "pers.txt" ("Name=file" lines);
// returns the number of persons. Loads no pictures.
int ParsePersons(const char* data, int32_t size);

// Copies the non-blank lines of the text of "comics.txt" into g_ComicsLines
// (freeing the previous ones); returns the number of lines.
int ReadComicsLines(const char* data, int32_t size);

// Parses g_ComicsLines into g_ComicsSteps, freeing the previous steps;
// returns the number of steps.
int ParseComicsLines();

void FreeComicsLines();
// Frees every step text and empties the step list.
void FreeComicsSteps();

// "pers.txt" and each person's picture (both required: a missing one ends
// the program through the file registry or the texture manager).
void LoadPersons();
// Persons, then the lines of "comics.txt" (required; the file stays in the
// registry) parsed into steps.
void LoadComics();
// Drops the registry's copy of "comics.txt" and loads everything again, so an
// edited script takes effect.
void ReloadComics();
// Frees the step texts and forgets every shown text that points into them.
void ReleaseComics();

// The portrait of a person name; null for "void", for a null name and for a
// name not in the table.
TextureEntry* FindPortrait(const char16_t* name);
// The name is the reserved "void", no portrait.
bool IsVoidPortrait(const char16_t* name);
