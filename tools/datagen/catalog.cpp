/*
 * Lists the game objects by group and writes them out as two CR LF text tables and one TGA file
 * per picture. One constant table says which groups lie under which, the other which objects each
 * group holds. CatalogueEntries joins the second with the shared pictures on its first call and
 * hands out that same list afterwards, while GroupWithin climbs the first. GenerateCatalogue
 * writes both tables and checks that each entry's picture file is among ObjectPictures before it
 * draws.
 */
#include "tools/datagen/catalog.h"

#include <cstring>
#include <initializer_list>

#include "tools/datagen/cairo_picture.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/object_pictures.h"

namespace {

// Groups by parent, in the order "tree.txt" lists them: three levels deep
// (food, fruit, berries; household, kitchen, cutlery).
const std::vector<std::pair<const char*, std::vector<const char*>>> kTree = {
    {"root", {"household", "food", "toys", "tools", "nature", "service"}},
    {"household", {"kitchen", "livingroom", "wardrobe"}},
    {"food", {"fruit", "vegetables"}},
    {"tools", {"handtools", "gardentools"}},
    {"kitchen", {"dishes", "cutlery"}},
    {"fruit", {"berries"}},
};

// An object's name is also its picture's file name without the extension: "pear" gives "pear.tga".
// The order here carries over to "gameobjs.txt".
const std::vector<std::pair<const char*, std::vector<const char*>>> kGroupObjects = {
    {"fruit", {"apple", "pear", "banana", "lemon", "orange", "plum", "watermelon", "pineapple"}},
    {"berries", {"cherry", "strawberry", "grapes"}},
    {"vegetables", {"carrot", "tomato", "mushroom", "pepper", "eggplant", "corn"}},
    {"dishes", {"cup", "mug", "teapot", "plate", "pan", "bottle", "jar"}},
    {"cutlery", {"fork", "spoon", "knife", "ladle"}},
    {"livingroom", {"lamp", "clock", "book", "candle", "vase", "frame", "key", "glasses", "umbrella"}},
    {"wardrobe", {"hat", "sock"}},
    {"handtools", {"hammer", "screwdriver", "wrench", "saw", "pliers", "brush", "scissors"}},
    {"gardentools", {"shovel", "rake", "wateringcan", "bucket", "flowerpot"}},
    {"toys", {"beachball", "football", "kite", "yoyo", "toycar", "duck", "blocks", "rocket", "drum", "top", "boat",
              "dice"}},
    {"nature", {"leaf", "flower", "feather", "shell", "butterfly", "starfish"}},
    {"service", {"zcut", "soliter_place", "soliter_joker", "soliter_b_magnit"}},
};

// Second entries on pictures that other entries already show.
const std::vector<CatalogueEntry> kSharedPictures = {
    {"apple_green", "apple.tga", "fruit"},
    {"cup_spare", "cup.tga", "dishes"},
    {"duck_twin", "duck.tga", "toys"},
    {"dice_red", "dice.tga", "toys"},
};

// Expects bare line feeds: a text that already held CR LF would get a second CR.
Bytes CrLfText(const std::string& text) {
  Bytes out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back((unsigned char)c);
  }
  return out;
}

// Appends the pieces of one line.
void Put(std::string* text, std::initializer_list<const char*> pieces) {
  for (const char* piece : pieces) text->append(piece);
}

}  // namespace

const std::vector<CatalogueEntry>& CatalogueEntries() {
  static std::vector<CatalogueEntry> entries;
  if (entries.empty()) {
    static std::vector<std::string> files;
    // The entries keep c_str() pointers into these strings, so the vector must not reallocate:
    // moving a short string moves its characters too. The table gives 73 names, well below 200;
    // raise the reserve before the names outgrow it.
    files.reserve(200);
    for (const auto& [group, names] : kGroupObjects) {
      for (const char* name : names) {
        files.push_back(std::string(name) + ".tga");
        entries.push_back({name, files.back().c_str(), group});
      }
    }
    for (const CatalogueEntry& shared : kSharedPictures) {
      // The first loop stops at the group's first entry, the second just past its last.
      // "apple_green" lands at index 8, after the eight fruits and before "cherry", so each group
      // stays in one run, which the block writing below relies on.
      size_t at = 0;
      while (at < entries.size() && strcmp(entries[at].group, shared.group) != 0) at++;
      while (at < entries.size() && strcmp(entries[at].group, shared.group) == 0) at++;
      entries.insert(entries.begin() + (long)at, shared);
    }
  }
  return entries;
}

bool GroupWithin(const char* group, const char* ancestor) {
  // Climbs one level per round: "berries" against "food" compares berries, fruit, then food, and
  // matches in the third. The limit ends the walk even if the table held a cycle.
  for (int depth = 0; depth < 8; depth++) {
    if (strcmp(group, ancestor) == 0) return true;
    const char* parent = nullptr;
    for (const auto& [candidate, children] : kTree)
      for (const char* child : children)
        if (strcmp(child, group) == 0) parent = candidate;
    if (!parent) return false;
    group = parent;
  }
  return false;
}

void GenerateCatalogue() {
  std::string tree = "// The object tree: each block lists the groups under its parent.\n\n";
  for (const auto& [parent, children] : kTree) {
    Put(&tree, {"[", parent, "/]\n"});
    for (const char* child : children) Put(&tree, {"\t", child, "\n"});
    Put(&tree, {"[/", parent, "]\n\n"});
  }
  AddDataFile("tree.txt", CrLfText(tree));

  std::string objects = "// The objects of each group: name=picture file in the folder objects.\n\n";
  const char* openGroup = nullptr;
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    if (!openGroup || strcmp(openGroup, entry.group) != 0) {
      if (openGroup) Put(&objects, {"[/", openGroup, "]\n\n"});
      openGroup = entry.group;
      Put(&objects, {"[", openGroup, "/]\n"});
    }
    Put(&objects, {"\t", entry.name, "=", entry.file, "\n"});
  }
  // The loop closes a block when another group follows, so the last one is closed here. The list
  // must not be empty, or openGroup would still be null.
  Put(&objects, {"[/", openGroup, "]\n"});
  AddDataFile("gameobjs.txt", CrLfText(objects));

  for (const CatalogueEntry& entry : CatalogueEntries()) {
    bool drawn = false;
    for (const ObjectPicture& picture : ObjectPictures()) drawn = drawn || strcmp(picture.file, entry.file) == 0;
    if (!drawn) FailGeneration(std::string("no picture for catalogue entry ") + entry.name);
  }
  // Goes by picture, not by entry, so a file that two entries share is written once.
  for (const ObjectPicture& picture : ObjectPictures()) {
    Picture drawn = DrawPicture(picture.width, picture.height, [&](cairo_t* cr) {
      picture.paint(cr, picture.width, picture.height);
    });
    AddDataFile(std::string("objects/") + picture.file, EncodeTga(drawn));
  }
}
