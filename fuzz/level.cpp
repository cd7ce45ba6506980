// Level files: loaded against a small catalogue, targets and differences
// chosen, saved and loaded again.
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "fuzz/fuzz_support.h"
#include "game/catalog/game_objects.h"
#include "game/level/level.h"
#include "game/minigames/minigame.h"

namespace {

// Objects of the demo catalogue, with pictures whose sizes alone are read.
void StartCatalogue() {
  static TextureEntry picture;
  picture.width = 64;
  picture.height = 48;
  BuildSqrtTable();
  ParseObjectTree("[root/]\r\n\tfood\r\n\ttoys\r\n");
  // No picture file names: the pictures are not loaded, only their sizes set.
  ParseGameObjects("[food/]\r\n\tapple=apple\r\n\tbanana=banana\r\n\tpear=pear\r\n"
                   "[toys/]\r\n\tbeachball=beachball\r\n\tblocks=blocks\r\n\tboat=boat\r\n\tbook=book\r\n");
  for (int o = 0; o < g_GameObjectCount; o++) g_GameObjects[o].image = &picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = (StartCatalogue(), true);
  (void)started;
  if (!WriteInput("fuzz.lev", data, size)) return 0;
  SeedRandom(1);
  if (g_Level.Load("fuzz.lev")) {
    BoundMiniGameSettings();
    g_Level.ChooseDifferences();
    g_Level.ChooseRandomTargets();
    if (g_Level.Save("saved.lev")) g_Level.Load("saved.lev");
  }
  g_Level.Clear();
  ReleaseInputs();
  return 0;
}
