#include "tools/datagen/stage_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame_settings.h"
#include "tools/datagen/catalog.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/levels.h"
#include "tools/datagen/minigame_content.h"
#include "tools/datagen/object_names.h"
#include "tools/datagen/object_pictures.h"
#include "tools/datagen/scenes.h"
#include "tools/datagen/texts.h"

namespace {

// The stage number indexes kLevelCounts directly, so raising kLastStage without adding a count
// leaves a zero there and the new stage gets no levels.
constexpr int kFirstStage = 2, kLastStage = 22;

// Levels in each stage from the second on, never more than ten: the stages
// grow longer as the game goes on.
const int kLevelCounts[kLastStage + 1] = {0, 0, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10};

struct Theme {
  const char* background;
  const char* placeEnglish;  // for the level names and the comics
  const char* placeRussian;  // where to, as in "идём на кухню"
  std::vector<const char*> groups;  // catalogue groups whose objects belong here
  float floorY;                     // objects stay above it (the garden's planters)
  unsigned tint;                    // the scene's main colour, toward which objects are tinted
};

const Theme kThemes[] = {
    {"kitchen.jpg", "the kitchen", "на кухню", {"dishes", "cutlery", "vegetables", "fruit"}, -260, 0xC8A070},
    {"livingroom.jpg", "the living room", "в гостиную", {"livingroom", "wardrobe", "toys"}, -260, 0xB07050},
    {"garden.jpg", "the garden", "в сад", {"gardentools", "nature", "fruit", "berries"}, -260, 0x70A050},
    {"shop.jpg", "the grocer's", "в лавку", {"vegetables", "fruit", "berries", "dishes"}, -260, 0xC0A0A0},
    {"attic.jpg", "the attic", "на чердак", {"toys", "livingroom", "wardrobe"}, -260, 0x9A7050},
    {"workshop.jpg", "the workshop", "в мастерскую", {"handtools", "gardentools"}, -260, 0xA09070},
    {"beach.jpg", "the beach", "на пляж", {"nature", "toys"}, -260, 0xE0C890},
    {"bedroom.jpg", "the bedroom", "в спальню", {"toys", "wardrobe", "livingroom"}, -260, 0x9080B0},
};
constexpr int kThemeCount = sizeof kThemes / sizeof kThemes[0];

// The SwapSides places: each half of a split background with the groups of
// the objects at home there.
struct Sides {
  const char* background;
  std::vector<const char*> left, right;
  const char *leftEnglish, *rightEnglish, *leftRussian, *rightRussian;
  const char *placeEnglish, *placeRussian;
};

const Sides kSides[] = {
    {"sides_workshop_garden.jpg", {"handtools"}, {"gardentools", "nature"}, "tools", "garden things",
     "инструменты", "садовые вещи", "the workshop and the garden", "в мастерскую и в сад"},
    {"sides_kitchen_bedroom.jpg", {"dishes", "cutlery"}, {"toys"}, "dishes and cutlery", "toys", "посуда и приборы",
     "игрушки", "the kitchen and the nursery", "на кухню и в детскую"},
    {"sides_shop_beach.jpg", {"vegetables", "fruit"}, {"nature"}, "fruit and vegetables", "shells, leaves and flowers",
     "фрукты и овощи", "ракушки, листья и цветы", "the grocer's and the beach", "в лавку и на пляж"},
};

// What the group-finding levels ask for, as the task names it (plural, so
// that the Russian reads the same after "Найдите").
struct GroupName {
  const char* group;
  const char* english;
  const char* russian;
};

const GroupName kGroupNames[] = {
    {"fruit", "fruit", "фрукты"},
    {"berries", "berries", "ягоды"},
    {"vegetables", "vegetables", "овощи"},
    {"dishes", "dishes", "чашки, тарелки и кастрюли"},
    {"cutlery", "cutlery", "столовые приборы"},
    {"livingroom", "living-room things", "вещи из гостиной"},
    {"wardrobe", "clothes", "вещи из шкафа"},
    {"handtools", "hand tools", "ручные инструменты"},
    {"gardentools", "garden tools", "садовые инструменты"},
    {"toys", "toys", "игрушки"},
    {"nature", "gifts of nature", "дары природы"},
    {"kitchen", "kitchen things", "кухонные вещи"},
    {"food", "food", "продукты"},
    {"tools", "tools", "инструменты"},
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

const ObjectPicture& PictureOf(const char* name) {
  for (const CatalogueEntry& entry : CatalogueEntries())
    if (strcmp(entry.name, name) == 0)
      for (const ObjectPicture& picture : ObjectPictures())
        if (strcmp(picture.file, entry.file) == 0) return picture;
  FailGeneration(std::string("no picture for ") + name);
  return ObjectPictures()[0];
}

template <typename T>
void Shuffle(std::vector<T>* items) {
  for (size_t i = items->size(); i > 1; i--) std::swap((*items)[i - 1], (*items)[(size_t)RandomInt((int)i)]);
}

// The placeable catalogue objects of the groups (and any group below them),
// shuffled; of entries that share a picture only the first.
std::vector<const char*> ObjectsOf(const std::vector<const char*>& groups) {
  std::vector<const char*> names;
  std::set<std::string> pictures;
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    bool within = false;
    for (const char* group : groups) within = within || GroupWithin(entry.group, group);
    if (within && !IsHollow(entry.name) && pictures.insert(entry.file).second) names.push_back(entry.name);
  }
  Shuffle(&names);
  return names;
}

// Every placeable object outside the groups, shuffled, one per picture.
std::vector<const char*> ObjectsOutside(const std::vector<const char*>& groups, const std::set<std::string>& pictures) {
  std::vector<const char*> names;
  std::set<std::string> seen = pictures;
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    bool within = strcmp(entry.group, "service") == 0;
    for (const char* group : groups) within = within || GroupWithin(entry.group, group);
    if (!within && !IsHollow(entry.name) && seen.insert(entry.file).second) names.push_back(entry.name);
  }
  Shuffle(&names);
  return names;
}

// How hard a stage is, from 0 (stage 2) to 1 (stage 22).
float Hardness(int stage) { return (float)(stage - kFirstStage) / (kLastStage - kFirstStage); }

int Lerp(int easy, int hard, float d) { return easy + (int)lroundf((float)(hard - easy) * d); }

struct Item {
  const char* name;
  bool target;  // its centre stays in sight: nothing later in the draw order, and no cover, lies over it
};

struct Box {
  float left, top, right, bottom;
};

struct Placed {
  float x, y, radius;
};

bool InsideCover(const SceneCover& cover, float x, float y, float margin) {
  return fabsf(x - cover.x) < cover.w / 2 + margin && fabsf(y - cover.y) < cover.h / 2 + margin;
}

std::vector<SceneCover> CoversOf(const char* background) {
  std::vector<SceneCover> covers;
  for (const SceneCover& cover : SceneCovers())
    if (strcmp(cover.background, background) == 0) covers.push_back(cover);
  return covers;
}

// The colour that tints an object toward the scene by `amount` (0 none).
CColor32 TintToward(unsigned scene, float amount) {
  auto channel = [&](int shift) {
    float c = (float)((scene >> shift) & 0xFF);
    return (uint8_t)lroundf(255 - (255 - c) * amount);
  };
  return CColor32(channel(16), channel(8), channel(0), 255);
}

// Lays the items out in the box in a shuffled drawing order, smaller, turned,
// mirrored and tinted by the stage's hardness, some half behind the scene's
// covers, whose depth masks come last. Placed from the top of the drawing
// order down, so that each target is kept clear of everything above it.
void HideItems(std::vector<Item> items, const Box& box, const Theme& theme, float d, bool covers) {
  Shuffle(&items);
  std::vector<SceneCover> sceneCovers = covers ? CoversOf(theme.background) : std::vector<SceneCover>();
  size_t count = items.size();
  std::vector<Placed> placed(count);
  std::vector<float> scales(count), angles(count);
  std::vector<bool> mirrored(count);
  for (size_t k = count; k-- > 0;) {
    const ObjectPicture& picture = PictureOf(items[k].name);
    float scale = 1.0f - 0.42f * d + RandomSigned(0.08f);
    float radius = 0.5f * (float)std::max(picture.width, picture.height) * scale;
    scales[k] = scale;
    angles[k] = RandomSigned(18 + 42 * d);
    mirrored[k] = RandomInt(4) == 0;
    bool found = false;
    for (int attempt = 0; attempt < 600 && !found; attempt++) {
      float x = box.left + RandomFloat(box.right - box.left);
      float y = box.bottom + RandomFloat(box.top - box.bottom);
      // Some objects stand just above a cover, their lower half behind it.
      if (!sceneCovers.empty() && RandomFloat(1) < 0.1f + 0.12f * d) {
        const SceneCover& cover = sceneCovers[(size_t)RandomInt((int)sceneCovers.size())];
        x = cover.x + RandomSigned(cover.w / 2);
        y = cover.y + cover.h / 2 + 8 + RandomFloat(radius * 0.5f);
      }
      if (x < box.left || x > box.right || y < box.bottom || y > box.top) continue;
      found = true;
      placed[k] = {x, y, radius};
      if (!items[k].target) break;
      for (const SceneCover& cover : sceneCovers) found = found && !InsideCover(cover, x, y, 6);
      for (size_t above = k + 1; above < count && found; above++) {
        float dx = placed[above].x - x, dy = placed[above].y - y;
        found = sqrtf(dx * dx + dy * dy) > placed[above].radius * 0.8f + 6;
      }
    }
    if (!found) FailGeneration(std::string("no free place for the target ") + items[k].name + " in " + theme.background);
  }
  for (size_t k = 0; k < count; k++) {
    CLevelObject* object = PutScaled(items[k].name, placed[k].x, placed[k].y, angles[k], scales[k], mirrored[k]);
    if (d > 0) object->color = TintToward(theme.tint, 0.08f + 0.3f * d * RandomFloat(1));
  }
  for (const SceneCover& cover : sceneCovers) PutCover(cover);
}

std::vector<Item> AsItems(const std::vector<const char*>& names, bool target) {
  std::vector<Item> items;
  for (const char* name : names) items.push_back({name, target});
  return items;
}

// `count` names taken round the list (so that a short list repeats).
std::vector<const char*> Cycle(const std::vector<const char*>& names, int count) {
  std::vector<const char*> out;
  for (int i = 0; i < count && !names.empty(); i++) out.push_back(names[(size_t)i % names.size()]);
  return out;
}

std::vector<const char*> First(const std::vector<const char*>& names, int count) {
  return std::vector<const char*>(names.begin(), names.begin() + std::min<long>(count, (long)names.size()));
}

std::set<std::string> PicturesOf(const std::vector<const char*>& names) {
  std::set<std::string> pictures;
  for (const char* name : names) pictures.insert(PictureOf(name).file);
  return pictures;
}

const Box kWholeScene = {-370, 245, 370, -265};
const Box kRightOfList = {-270, 245, 370, -265};  // clear of the side target panel

const GroupName& NameOfGroup(const char* group) {
  for (const GroupName& name : kGroupNames)
    if (strcmp(name.group, group) == 0) return name;
  FailGeneration(std::string("no task name for group ") + group);
  return kGroupNames[0];
}

// Targets of one group of the theme among decoys of every other group.
void FindGroupLevel(const Theme& theme, float d, int stage, int level) {
  const char* group = theme.groups[(size_t)(stage + level) % theme.groups.size()];
  std::vector<const char*> targets = Cycle(ObjectsOf({group}), Lerp(5, 12, d));
  std::vector<const char*> decoys = Cycle(ObjectsOutside({group}, PicturesOf(targets)), Lerp(22, 110, d));
  snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "%s", group);
  g_Level.targetnumber = 0;
  std::vector<Item> items = AsItems(targets, true);
  for (const Item& decoy : AsItems(decoys, false)) items.push_back(decoy);
  HideItems(items, kWholeScene, theme, d, true);
  const GroupName& name = NameOfGroup(group);
  NoteLevelTask(stage, level, std::string("Find all the ") + name.english + " hidden here.",
                std::string("Найдите все ") + name.russian + ".");
}

void ListLevel(const Theme& theme, float d, int stage, int level, bool pictures) {
  std::vector<const char*> own = ObjectsOf(theme.groups);
  std::vector<const char*> targets = First(own, Lerp(5, 10, d));
  std::vector<const char*> decoys = Cycle(ObjectsOutside({}, PicturesOf(targets)), Lerp(20, 100, d));
  std::vector<std::pair<const char*, const char*>> select;
  for (const char* target : targets) select.push_back({target, pictures ? "" : NameOfObject(target).english});
  SetSelect(select);
  std::vector<Item> items = AsItems(targets, true);
  for (const Item& decoy : AsItems(decoys, false)) items.push_back(decoy);
  HideItems(items, kRightOfList, theme, d, true);
  if (pictures)
    NoteLevelTask(stage, level, "Find the objects whose pictures are in the list on the left.",
                  "Найдите предметы, картинки которых в списке слева.");
  else
    NoteLevelTask(stage, level, "Find the objects named in the list on the left.",
                  "Найдите предметы, названные в списке слева.");
}

// Every object may be chosen as a difference, so every centre stays clear.
void DifferencesLevel(const Theme& theme, float d, int stage, int level) {
  g_Level.screenx = 0.25f;
  g_Level.scrollMin = -200;
  g_Level.scrollMax = 200;
  g_Level.targetnumber = Lerp(5, 9, d);
  std::vector<const char*> objects = Cycle(ObjectsOf(theme.groups), Lerp(13, 24, d));
  HideItems(AsItems(objects, true), {-160, 230, 160, std::max(theme.floorY, -255.0f)}, theme, d, false);
  char en[96], ru[96];
  snprintf(en, sizeof en, "Spot the %d differences between the two pictures.", g_Level.targetnumber);
  snprintf(ru, sizeof ru, "Найдите отличия между двумя картинками: %d.", g_Level.targetnumber);
  NoteLevelTask(stage, level, en, ru);
}

// Pairs of one picture (each copy turned and tinted its own way) among
// single objects that have none.
void PairsLevel(const Theme& theme, float d, int stage, int level) {
  std::vector<const char*> pairs = First(ObjectsOf(theme.groups), Lerp(5, 10, d));
  std::vector<const char*> singles = First(ObjectsOutside({}, PicturesOf(pairs)), Lerp(10, 40, d));
  std::vector<Item> items = AsItems(pairs, true);
  for (const Item& copy : AsItems(pairs, true)) items.push_back(copy);
  for (const Item& single : AsItems(singles, false)) items.push_back(single);
  HideItems(items, kWholeScene, theme, d, true);
  NoteLevelTask(stage, level, "Find the pairs of matching objects: click both objects of a pair.",
                "Найдите пары одинаковых предметов: щёлкните оба предмета пары.");
}

// Each half of a split background holds the objects of its own kind.
void SwapSidesLevel(const Theme& theme, float d, int stage, int level) {
  const Sides& sides = kSides[(size_t)(stage + level) % (sizeof kSides / sizeof kSides[0])];
  snprintf(g_Level.levelbackname, sizeof g_Level.levelbackname, "%s", sides.background);
  g_LockOneHalf = 1;
  NoteLevelPlace(stage, level, sides.placeEnglish, sides.placeRussian);
  int perSide = Lerp(5, 11, d);
  HideItems(AsItems(Cycle(ObjectsOf(sides.left), perSide), true), {-370, 230, -60, -260}, theme, d, false);
  HideItems(AsItems(Cycle(ObjectsOf(sides.right), perSide), true), {60, 230, 370, -260}, theme, d, false);
  NoteLevelTask(stage, level,
                std::string("Put everything back on its own side: ") + sides.leftEnglish + " on the left, " +
                    sides.rightEnglish + " on the right.",
                std::string("Верните всё на свои места: ") + sides.leftRussian + " слева, " + sides.rightRussian +
                    " справа.");
}

// Piles of layers of pairs: each layer holds pairs of its own pictures and
// the top layer a joker for its odd one, so the piles clear layer by layer.
// Slots and the magnet come first in the list, under whatever lands on them.
void SolitaireLevel(const Theme& theme, float d, int stage, int level) {
  int piles = Lerp(6, 10, d) & ~1, layers = Lerp(3, 4, d);
  for (int slot = 0; slot < 4; slot++) Put("soliter_place", -150 + slot * 100, -140);
  Put("soliter_b_magnit", -300, -140);
  std::vector<const char*> pictures = ObjectsOutside({}, {});
  std::vector<const char*> own = ObjectsOf(theme.groups);
  pictures.insert(pictures.begin(), own.begin(), own.end());
  size_t next = 0;
  std::set<std::string> used;
  float spacing = 720.0f / (float)piles;
  for (int layer = 0; layer < layers; layer++) {
    std::vector<const char*> row;
    while ((int)row.size() < piles) {
      const char* name = pictures[next++ % pictures.size()];
      if (!used.insert(PictureOf(name).file).second) continue;
      row.push_back(name);
      row.push_back(name);
    }
    if (layer == layers - 1) row.back() = "soliter_joker";
    Shuffle(&row);
    for (int pile = 0; pile < piles; pile++) {
      const ObjectPicture& picture = PictureOf(row[(size_t)pile]);
      float scale = 60.0f / (float)std::max(picture.width, picture.height) * (picture.width == picture.height ? 1 : 1.4f);
      PutScaled(row[(size_t)pile], -360 + spacing * ((float)pile + 0.5f) + (float)layer * 8, 90 - (float)layer * 22,
                RandomSigned(10), std::min(scale, 0.9f), false);
    }
  }
  NoteLevelTask(stage, level, "Clear the piles: take two open objects of one picture at a time.",
                "Разберите кучки: убирайте по два открытых одинаковых предмета.");
}

// The modes of the hidden-object levels, in the order the stages go round them.
const GameMode kHiddenModes[] = {FindGroup, PictureList, Differences, NameList, Pairs, SwapSides, Solitaire};
constexpr int kHiddenModeCount = sizeof kHiddenModes / sizeof kHiddenModes[0];

// A stage's play: one mini-game in the middle (two in long stages), the
// kinds going round over the stages, and the hidden-object modes going round. A stage never ends on SwapSides or Solitaire,
// whose comic start shows the level after it.
struct Slot {
  int mode;
  int miniGame;  // the kind when mode is MiniGame
};

std::vector<Slot> StagePlan(int stage, int* miniTurn) {
  int count = kLevelCounts[stage];
  std::vector<Slot> plan;
  // Each stage opens three modes further on, so that no two stages in a row play alike.
  int hiddenTurn = stage * 3;
  std::set<int> miniAt = {count / 2};
  if (count >= 8) miniAt = {count / 3, 2 * count / 3};
  for (int level = 0; level < count; level++) {
    if (miniAt.count(level))
      plan.push_back({MiniGame, (*miniTurn)++ % 4});
    else
      plan.push_back({kHiddenModes[hiddenTurn++ % kHiddenModeCount], 0});
  }
  auto endsBadly = [](const Slot& slot) { return slot.mode == SwapSides || slot.mode == Solitaire; };
  if (endsBadly(plan.back())) {
    for (int level = count - 2; level >= 0; level--) {
      if (!endsBadly(plan[(size_t)level]) && plan[(size_t)level].mode != MiniGame) {
        std::swap(plan[(size_t)level], plan.back());
        break;
      }
    }
  }
  return plan;
}

const char* ModeTitle(int mode) {
  switch (mode) {
    case FindGroup: return "Search";
    case PictureList: return "Pictures";
    case Differences: return "Changes";
    case NameList: return "Errands";
    case Pairs: return "Pairs";
    case SwapSides: return "Tidying";
    default: return "Patience";
  }
}

// Where each chapter of the story takes place (stages 2 to 22): its first
// and last levels are played there, the others go round the village.
const char* const kStageHomes[kLastStage + 1] = {
    nullptr,          nullptr,          "shop.jpg",     "workshop.jpg", "livingroom.jpg", "beach.jpg",
    "garden.jpg",     "attic.jpg",      "bedroom.jpg",  "workshop.jpg", "garden.jpg",     "beach.jpg",
    "attic.jpg",      "shop.jpg",       "bedroom.jpg",  "livingroom.jpg", "kitchen.jpg",  "workshop.jpg",
    "shop.jpg",       "bedroom.jpg",    "beach.jpg",    "kitchen.jpg",  "garden.jpg"};

const Theme& ThemeOfLevel(int stage, int level) {
  if (level == 1 || level == kLevelCounts[stage])
    for (const Theme& theme : kThemes)
      if (strcmp(theme.background, kStageHomes[stage]) == 0) return theme;
  return kThemes[(stage * 3 + level) % kThemeCount];
}

void ComposeLevel(int stage, int level, const Slot& slot) {
  SeedRandom((uint32_t)(stage * 1000 + level));
  const Theme& theme = ThemeOfLevel(stage, level);
  float d = Hardness(stage);
  NoteLevelPlace(stage, level, theme.placeEnglish, theme.placeRussian);
  if (slot.mode == MiniGame) {
    StageMiniGameLevel(stage, level, slot.miniGame, theme.background, d);
    SaveLevel(stage, level);
    return;
  }
  std::string name = std::string(ModeTitle(slot.mode)) + " in " + theme.placeEnglish;
  // Less time as the game goes on, but always enough for the level's size.
  StartLevel(name.c_str(), theme.background, slot.mode, Lerp(240, 170, d) + (slot.mode == Solitaire ? 60 : 0));
  g_Level.dark = slot.mode == FindGroup && stage % 4 == 0;
  switch (slot.mode) {
    case FindGroup: FindGroupLevel(theme, d, stage, level); break;
    case PictureList: ListLevel(theme, d, stage, level, true); break;
    case Differences: DifferencesLevel(theme, d, stage, level); break;
    case NameList: ListLevel(theme, d, stage, level, false); break;
    case Pairs: PairsLevel(theme, d, stage, level); break;
    case SwapSides: SwapSidesLevel(theme, d, stage, level); break;
    default: SolitaireLevel(theme, d, stage, level); break;
  }
  if (slot.mode == NameList) AddNameListCaptions(stage, level);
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

void AddGroupNames() {
  for (const GroupName& name : kGroupNames)
    AddLanguageText("strings.txt", std::string("group_") + name.group, name.english, name.russian);
}

void GenerateStageLevels() {
  int miniTurn = 0;
  for (int stage = kFirstStage; stage <= kLastStage; stage++) {
    std::vector<Slot> plan = StagePlan(stage, &miniTurn);
    for (int level = 1; level <= (int)plan.size(); level++) ComposeLevel(stage, level, plan[(size_t)level - 1]);
  }
}
