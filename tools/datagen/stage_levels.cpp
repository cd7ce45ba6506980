/*
 * Composes the levels of stages 2 to 22 by rule rather than by hand. GenerateStageLevels walks the
 * stages, and ComposeLevel derives a seed, a theme and a mode from the stage and level numbers,
 * then hands over to one function per mode. Those functions draw a shuffled set of objects from
 * the theme's catalogue groups and write their settings into the shared g_Level and scatter the
 * objects. The order is fixed: StartLevel, the mode's function, the captions of a name list, then
 * SaveLevel.
 */
#include "tools/datagen/stage_levels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "tools/datagen/catalog.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/levels.h"
#include "tools/datagen/object_names.h"
#include "tools/datagen/texts.h"

namespace {

// The stage number indexes kLevelCounts directly, so raising kLastStage without adding a count
// leaves a zero there and the new stage gets no levels.
constexpr int kFirstStage = 2, kLastStage = 22;

// Levels in each stage from the second on, never more than ten.
const int kLevelCounts[kLastStage + 1] = {0, 0, 3, 4, 3, 4, 5, 4, 5, 4, 5, 6, 4, 5, 6, 5, 6, 5, 6, 7, 6, 7, 8};

struct Theme {
  const char* background;
  const char* place;             // for the level names
  std::vector<const char*> groups;  // catalogue groups whose objects belong here
  float floorY;                  // objects stay above it (the garden's planters)
};

// ComposeLevel picks a row by number, so reordering the rows changes the scene of existing levels,
// and adding one also means changing its % 8.
const Theme kThemes[] = {
    {"kitchen.jpg", "the kitchen", {"dishes", "cutlery", "vegetables", "fruit"}, -240},
    {"livingroom.jpg", "the living room", {"livingroom", "wardrobe", "toys"}, -240},
    {"garden.jpg", "the garden", {"gardentools", "nature", "fruit", "berries"}, -140},
    {"shop.jpg", "the grocer's", {"vegetables", "fruit", "berries", "dishes"}, -240},
    {"attic.jpg", "the attic", {"toys", "livingroom", "wardrobe"}, -240},
    {"workshop.jpg", "the workshop", {"handtools", "gardentools"}, -240},
    {"beach.jpg", "the beach", {"nature", "toys"}, -240},
    {"bedroom.jpg", "the bedroom", {"toys", "wardrobe", "livingroom"}, -240},
};

// Pictures that are clear at their centre: a click where the level puts them
// would find nothing, so they are never placed.
const char* const kHollowPictures[] = {"cherry", "pliers", "scissors"};

// Matches the catalogue name, not the picture's file name.
bool IsHollow(const char* name) {
  for (const char* hollow : kHollowPictures)
    if (strcmp(hollow, name) == 0) return true;
  return false;
}

const GameMode kModes[] = {FindGroup, PictureList, Differences, NameList, Pairs, SwapSides};

// The catalogue objects of the theme's groups, shuffled; of entries that
// share a picture only the first, so that no two placed objects look alike.
std::vector<const char*> ThemeObjects(const Theme& theme) {
  std::vector<const char*> names;
  std::set<std::string> pictures;
  for (const CatalogueEntry& entry : CatalogueEntries())
    for (const char* group : theme.groups)
      if (strcmp(entry.group, group) == 0 && !IsHollow(entry.name) && pictures.insert(entry.file).second)
        names.push_back(entry.name);
  // Swaps each place, from the last down, with one at or before it; RandomInt(i) has to give 0 to
  // i - 1.
  for (size_t i = names.size(); i > 1; i--) std::swap(names[i - 1], names[(size_t)RandomInt((int)i)]);
  return names;
}

// A short list is returned whole, so callers may get fewer objects than they ask for.
std::vector<const char*> First(const std::vector<const char*>& names, size_t count) {
  return std::vector<const char*>(names.begin(), names.begin() + (long)std::min(count, names.size()));
}

const char* GroupOf(const char* object) {
  for (const CatalogueEntry& entry : CatalogueEntries())
    if (strcmp(entry.name, object) == 0) return entry.group;
  return "";
}

// The group most of the placed objects belong to is the one to find.
void FindGroupLevel(const Theme& theme) {
  std::vector<const char*> objects = First(ThemeObjects(theme), 18);
  const char* group = theme.groups[0];
  int targets = 0;
  for (const char* candidate : theme.groups) {
    int count = (int)std::count_if(objects.begin(), objects.end(), [&](const char* o) { return strcmp(GroupOf(o), candidate) == 0; });
    // On a tie the group listed earlier in the theme wins.
    if (count > targets) {
      group = candidate;
      targets = count;
    }
  }
  snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "%s", group);
  // With all 18 objects from four groups, the largest group has at least 5, so the goal is 5 or 6.
  g_Level.targetnumber = std::min(targets, 6);
  Scatter(objects, -360, 200, 360, theme.floorY);
}

void ListLevel(const Theme& theme, int count) {
  std::vector<const char*> objects = First(ThemeObjects(theme), 14);
  std::vector<std::pair<const char*, const char*>> targets;
  // Every second object becomes a target and the rest are decoys: 14 objects allow at most 7
  // targets, just what the name list asks for, and 10 would give only 5.
  for (size_t i = 0; i < objects.size() && (int)targets.size() < count; i += 2) targets.push_back({objects[i], NameOfObject(objects[i]).english});
  SetSelect(targets);
  Scatter(objects, -220, 200, 360, theme.floorY);
}

void DifferencesLevel(const Theme& theme) {
  g_Level.screenx = 0.25f;
  g_Level.scrollMin = -200;
  g_Level.scrollMax = 200;
  g_Level.targetnumber = 5;
  Scatter(First(ThemeObjects(theme), 12), -150, 200, 150, std::max(theme.floorY, -250.0f));
}

// Pairs of one picture among single objects that have none.
void PairsLevel(const Theme& theme) {
  std::vector<const char*> objects = First(ThemeObjects(theme), 10);
  std::vector<const char*> placed;
  for (size_t i = 0; i < objects.size(); i++) {
    placed.push_back(objects[i]);
    // Even places are doubled, so 10 objects become 15 placed: 5 pairs and 5 singles. ThemeObjects
    // lets no picture in twice, so a single has no accidental twin.
    if (i % 2 == 0) placed.push_back(objects[i]);
  }
  for (size_t i = placed.size(); i > 1; i--) std::swap(placed[i - 1], placed[(size_t)RandomInt((int)i)]);
  Scatter(placed, -360, 200, 360, theme.floorY);
}

void SwapSidesLevel(const Theme& theme) {
  g_LockOneHalf = 1;
  std::vector<const char*> objects = First(ThemeObjects(theme), 12);
  // An odd count puts the extra object on the right: 11 split into 5 and 6. The strip from -110 to
  // 110 stays free between the sides.
  size_t half = objects.size() / 2;
  Scatter(std::vector<const char*>(objects.begin(), objects.begin() + (long)half), -370, 200, -110, theme.floorY);
  Scatter(std::vector<const char*>(objects.begin() + (long)half, objects.end()), 110, 200, 370, theme.floorY);
}

const char* ModeTitle(GameMode mode) {
  switch (mode) {
    case FindGroup: return "Search";
    case PictureList: return "Pictures";
    case Differences: return "Changes";
    case NameList: return "Errands";
    case Pairs: return "Pairs";
    default: return "Tidying";
  }
}

void ComposeLevel(int stage, int level) {
  // Seeding per level, 2001 for stage 2 level 1, keeps a level's draws independent of the levels
  // composed before it. An extra RandomInt call still shifts the later draws of its own level.
  SeedRandom((uint32_t)(stage * 1000 + level));
  // Stage 2 level 1 gives 7 % 8, the bedroom, and below 3 % 6, NameList, so it is called "Errands
  // in the bedroom". The next level moves both on by one.
  const Theme& theme = kThemes[(stage * 3 + level) % 8];
  GameMode mode = kModes[(stage + level) % 6];
  std::string name = std::string(ModeTitle(mode)) + " in " + theme.place;
  StartLevel(name.c_str(), theme.background, mode, 120 + 15 * ((stage + level) % 5));
  g_Level.dark = mode == FindGroup && stage % 4 == 0;
  switch (mode) {
    case FindGroup: FindGroupLevel(theme); break;
    case PictureList: ListLevel(theme, 6); break;
    case Differences: DifferencesLevel(theme); break;
    case NameList: ListLevel(theme, 7); break;
    case Pairs: PairsLevel(theme); break;
    default: SwapSidesLevel(theme); break;
  }
  if (mode == NameList) AddNameListCaptions(stage, level);
  SaveLevel(stage, level);
}

}  // namespace

// Reads the targets from g_Level.select, so it must run after SetSelect and before another level
// is started.
void AddNameListCaptions(int stage, int level) {
  for (int i = 0; i < g_Level.numselect; i++) {
    char key[64];
    // Stage and level count from zero in the key: the first target of stage 2 level 1 is
    // cname_01_00_00.
    snprintf(key, sizeof key, "cname_%.2i_%.2i_%.2i", stage - 1, level - 1, i);
    ObjectName name = NameOfObject(g_Level.select[i]);
    AddLanguageText("classicnames.txt", key, name.english, name.russian);
  }
}

void GenerateStageLevels() {
  for (int stage = kFirstStage; stage <= kLastStage; stage++)
    for (int level = 1; level <= kLevelCounts[stage]; level++) ComposeLevel(stage, level);
}
