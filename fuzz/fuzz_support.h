// What the fuzz targets share: the input as a registered file or as a file
// in a folder of the target's own, and the headless device for the targets
// that make textures. Each target is one file fuzz/NAME.cpp holding
// LLVMFuzzerTestOneInput; fuzz/CMakeLists.txt says how to add one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
