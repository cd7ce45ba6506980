// Resource packs: one file of many named entries, each a zero-terminated name
// (1 to 67 bytes), a little-endian 32-bit size and the payload scrambled with
// the name. Mounting reads the pack whole, unscrambles every entry in place
// and registers it under its name; the pack stays mounted for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMaxPackName = 67;

enum class PackStatus { Missing, Whole, Damaged };

struct PackReport {
  int entries;           // entries registered
  int32_t damageOffset;  // where reading stopped, when damaged
  const char* damage;    // why, when damaged; else null
};

// A damaged pack keeps the entries before the damage and drops the rest. A
// pack that is already mounted is left as it is.
PackStatus MountPack(const char* path, PackReport* report = nullptr);

// Payload byte i is exclusive-or'ed with name[i mod nameLength]; applying it
// twice gives the plain bytes back.
void ScramblePackPayload(char* data, size_t size, const char* name, size_t nameLength);
