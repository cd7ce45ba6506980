// Builds resource packs in the format the game mounts.
#pragma once

#include <string>

#include "tools/datagen/data_writer.h"

// Appends one entry: name, terminator, little-endian size, scrambled payload.
// False when the name is empty, longer than a pack name may be, or holds a
// folder separator.
bool AppendPackEntry(Bytes* pack, const std::string& name, const Bytes& data);
