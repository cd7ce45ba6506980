// JPEG pictures made in the test, and alpha-plane files built from them.
#pragma once

#include <cstdint>
#include <vector>

typedef std::vector<unsigned char> Bytes;

// A baseline JPEG of opaque ARGB pixels, rows top first.
Bytes EncodeJpeg(int width, int height, const std::vector<uint32_t>& argb, int quality = 95);
// Registers a buffer in the file registry under a name (copied; the registry owns it).
void RegisterTestFile(const char* name, const Bytes& data);
