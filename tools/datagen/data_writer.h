// Where the generator puts what it makes: loose files under the output
// folder, or entries of the resource packs, which are written at the end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

// The output folder; set once by main.
void SetOutputRoot(const char* folder);

// Writes a file at a path relative to the output folder, creating folders.
void AddDataFile(const std::string& relativePath, const Bytes& data);

// Where a file of the output folder written with AddDataFile lies.
std::string DataFilePath(const std::string& relativePath);

// Queues an entry of a pack ("targa.dat", "jpeg.dat", "texts.dat" or
// "objects/objects.dat"). Entry names must be unique over all packs and all
// folders that the loaders enter, since the registry ignores folders.
void AddPackedFile(const std::string& pack, const std::string& name, const Bytes& data);

// Writes every pack that has entries.
void WritePacks();

// Tells the data's own failures apart from the generator's: prints and exits 1.
[[noreturn]] void FailGeneration(const std::string& why);
