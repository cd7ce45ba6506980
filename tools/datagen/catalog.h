// The game-object catalogue: "tree.txt", "gameobjs.txt" and the pictures in
// "objects".
#pragma once

#include <string>
#include <vector>

struct CatalogueEntry {
  const char* name;
  const char* file;
  const char* group;
};

// Every entry of "gameobjs.txt", in file order.
const std::vector<CatalogueEntry>& CatalogueEntries();

void GenerateCatalogue();
