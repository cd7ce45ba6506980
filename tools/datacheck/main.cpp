// glimmer-datacheck DIR: reads a data folder through the game's own loaders
// and prints each file that would fail, and why. Exit status 1 when any fails.
#include <cstdio>

#include "engine/app/folders.h"
#include "engine/math/random.h"
#include "platform/win32/files.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: glimmer-datacheck DATA_FOLDER\n");
    return 2;
  }
  if (!SetCurrentDirectoryA(argv[1])) {
    fprintf(stderr, "glimmer-datacheck: cannot enter %s\n", argv[1]);
    return 2;
  }
  // Loaders that enter a subfolder come back to the data folder.
  GetCurrentDirectoryA(sizeof g_DataDir, g_DataDir);
  // Lengths of the level geometry (radii, the Solitaire cover) use the table.
  BuildSqrtTable();
  CheckPacks();
  CheckTextTables();
  CheckFont();
  CheckEffects();
  CheckPictures();
  CheckSceneTextures();
  CheckSounds();
  CheckCatalogueAndLevels();
  CheckMenuBackground();
  CheckMiniGames();
  CheckComics();
  CheckMenu();
  CheckEditorFiles();
  CheckPlayLoopContent();
  if (g_FailureCount) {
    printf("%d failures\n", g_FailureCount);
    return 1;
  }
  printf("data folder is sound\n");
  return 0;
}
