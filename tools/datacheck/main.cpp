// glimmer-datacheck PATH...: reads data through the game's own loaders and
// prints each file that would fail, and why. A PATH is a whole data folder,
// one file (a level, a pack, a text table, the font, an effect, a picture, a
// sound) or a folder of such files; levels and the catalogue are read
// against the data folder above them. Exit status 1 when any file fails.
#include <cstdio>

#include "engine/math/random.h"
#include "tools/datacheck/checks.h"
#include "tools/datacheck/report.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: glimmer-datacheck DATA_FOLDER | FILE | FOLDER...\n");
    return 2;
  }
  // Lengths of the level geometry (radii, the Solitaire cover) use the table.
  BuildSqrtTable();
  for (int i = 1; i < argc; i++) CheckPath(argv[i]);
  if (g_FailureCount) {
    printf("%d failures\n", g_FailureCount);
    return 1;
  }
  printf(argc == 2 ? "data is sound\n" : "all are sound\n");
  return 0;
}
