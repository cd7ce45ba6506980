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

// Whether `group` is `ancestor` or lies below it in the tree.
bool GroupWithin(const char* group, const char* ancestor);

void GenerateCatalogue();
