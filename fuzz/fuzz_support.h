// What the fuzz targets share: the input as a registered file or as a file
// in a folder of the target's own, and the headless device for the targets
// that make textures. Each target is one file fuzz/NAME.cpp holding
// LLVMFuzzerTestOneInput; fuzz/CMakeLists.txt says how to add one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/math/vector.h"

// Registers a copy of the input under `name`, followed by the registry's two
// zero bytes, as a pack entry or a file read earlier would be; false when the
// registry cannot take it.
bool RegisterInput(const char* name, const uint8_t* data, size_t size);

// Releases every registered file, so that the next input starts from an
// empty registry.
void ReleaseInputs();

// Makes a fresh folder current (once per process; removed at exit) and
// writes the input into `name` in it; false when the write fails.
bool WriteInput(const char* name, const uint8_t* data, size_t size);

// The target's own folder, with a trailing "/" (made by the first call).
const std::string& FuzzFolder();

// The input as zero-terminated text.
std::string InputText(const uint8_t* data, size_t size);

// Opens the headless window and the Direct3D device once per process, with
// message boxes written to standard error; false when there is no device.
bool StartFuzzDevice();

// Makes "data/" in the target's folder the data folder, holding links to the
// named files and folders of the build's demo data, and an empty "levels/"
// in it the levels folder (once per process); false when a link fails.
bool UseDemoDataFolder(std::initializer_list<const char*> entries);

// Writes the input as the level file `name` of stage 1 ("stage01", made when
// missing) in the levels folder; false when the write fails.
bool WriteStageLevel(const char* name, const uint8_t* data, size_t size);

// Makes "data/FOLDER/" hold, for every JPEG picture of the demo data's
// FOLDER, an 8 x 8 JPEG of the same name: the pictures are there for the
// loaders that require them, without the cost of decoding the
// pictures in every run (the picture targets fuzz the decoders). False when
// a file cannot be written.
bool StubDemoFolder(const char* folder);

// The demo catalogue read from the data folder as the start-up reads it:
// the group tree, the objects with their pictures, the background list.
void LoadDemoCatalogue();

// Remembers how many textures there are now; ReleaseNewTextures releases
// every texture made after that, so that the names inputs give do not fill
// the table over a long run.
void KeepTextures();
void ReleaseNewTextures();

// The bytes of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Loads every picture of the data folder's FOLDER, so that the levels that
// name them find them loaded instead of decoding them again in every run.
void LoadFolderTextures(const char* folder);

// False when the loaded level (g_Level and g_MiniGame, the mini-game keys
// bounded) names a background or a figure picture that cannot be loaded:
// the program stops with the loading error for those, as it should, so the
// targets pass over such inputs.
bool LevelPicturesLoad();

// Runs `count` frames of the current screen, each `frameMs` long.
void RunScreenFrames(int count, float frameMs);

// A left click at a scene point (y up, the origin at the centre) through the
// window's message path, with a frame before and after it; nothing outside
// the 800 x 600 client.
void ClickScene(const CVec2& at, float frameMs);
