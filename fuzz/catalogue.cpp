// The game-object catalogue: the input up to its first zero byte is the
// group tree, the rest the object list; both are parsed and listed again.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/catalog/game_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = InputText(data, size);
  size_t split = strlen(text.c_str());
  std::string objects = split < text.size() ? text.substr(split + 1) : std::string();
  ParseObjectTree(text.c_str());
  ParseGameObjects(objects.c_str());
  for (int (*build)(char*, int) : {BuildTreeList, BuildObjectList}) {
    int length = build(nullptr, 0);
    if (length < 0) continue;
    std::vector<char> list((size_t)length + 1);
    build(list.data(), (int)list.size());
  }
  g_ObjectGroupCount = 0;
  g_GameObjectCount = 0;
  return 0;
}
