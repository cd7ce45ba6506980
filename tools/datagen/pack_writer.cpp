/*
 * Appends one named entry to a resource pack in memory, scrambling only the copied payload in
 * place.
 */
#include "tools/datagen/pack_writer.h"

#include "engine/files/resource_pack.h"

bool AppendPackEntry(Bytes* pack, const std::string& name, const Bytes& data) {
  if (name.empty() || name.size() > (size_t)kMaxPackName || name.find_first_of("/\\") != std::string::npos)
    return false;
  pack->insert(pack->end(), name.begin(), name.end());
  pack->push_back(0);
  // The size goes out low byte first: 0x0102 becomes 02 01 00 00.
  uint32_t size = (uint32_t)data.size();
  for (int i = 0; i < 4; i++) pack->push_back((unsigned char)(size >> (8 * i)));
  size_t start = pack->size();
  pack->insert(pack->end(), data.begin(), data.end());
  ScramblePackPayload((char*)pack->data() + start, data.size(), name.c_str(), name.size());
  return true;
}
