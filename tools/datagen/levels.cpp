/*
 * Lays out the ten levels of the first stage and supplies the steps that compose a level. All work
 * goes through the global g_Level: StartLevel resets it, Put, Scatter and SetSelect fill it, and
 * SaveLevel writes it out with the game's own writer and takes the bytes into the data set.
 * GenerateLevels first loads a catalogue of picture sizes, because placing an object needs its
 * size, and then works inside a temporary folder. Random numbers are seeded once, so every layout
 * depends on all the draws made before it. Task and place texts are kept apart in a map, by stage
 * and level.
 */
#include "tools/datagen/levels.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "engine/text/text_table.h"
#include "game/catalog/game_objects.h"
#include "game/level/game_mode.h"
#include "game/level/level.h"
#include "game/minigames/minigame_settings.h"
#include "platform/win32/files.h"
#include "tools/datagen/catalog.h"
#include "tools/datagen/data_writer.h"
#include "tools/datagen/minigame_content.h"
#include "tools/datagen/object_pictures.h"
#include "tools/datagen/scenes.h"
#include "tools/datagen/stage_levels.h"

namespace {

// The catalogue as the game would load it, with texture records that carry
// only the picture sizes: levels are laid out without a device.
std::vector<TextureEntry> g_PictureSizes;

void LoadCatalogueSizes() {
  g_ObjectGroupCount = 0;
  g_GameObjectCount = 0;
  // Sized once for the whole catalogue before any pointer is taken: info.image points into this
  // vector, and a later reallocation would leave those pointers dangling.
  g_PictureSizes.assign(CatalogueEntries().size(), TextureEntry{});
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    GameObjectInfo& info = g_GameObjects[g_GameObjectCount];
    memset(&info, 0, sizeof info);
    snprintf(info.name, sizeof info.name, "%s", entry.name);
    snprintf(info.fileName, sizeof info.fileName, "%s", entry.file);
    // Looks up the picture by file name. An entry without one keeps a null image from the memset
    // above; with several matches the last one wins.
    for (const ObjectPicture& picture : ObjectPictures()) {
      if (strcmp(picture.file, entry.file) != 0) continue;
      TextureEntry& size = g_PictureSizes[(size_t)g_GameObjectCount];
      snprintf(size.name, sizeof size.name, "%s", entry.file);
      size.width = picture.width;
      size.height = picture.height;
      info.image = &size;
    }
    // Raised only after the entry is complete, so the same index serves g_GameObjects and
    // g_PictureSizes throughout the loop.
    g_GameObjectCount++;
  }
}

}  // namespace

// Must come first in every composer: it overwrites the target fields, scroll range, half lock and
// mini-game settings, so anything set earlier is lost.
void StartLevel(const char* name, const char* background, int mode, int seconds) {
  g_Level.Clear();
  snprintf(g_Level.levelname, sizeof g_Level.levelname, "%s", name);
  snprintf(g_Level.levelbackname, sizeof g_Level.levelbackname, "%s", background);
  g_Level.targetgroup[0] = g_Level.targetstring[0] = 0;
  g_Level.gamemode = mode;
  // Limit and remaining time start equal, in milliseconds: 180 seconds become 180000.
  g_Level.timeLimitMs = g_Level.timeLeftMs = seconds * 1000.0f;
  g_Level.screenx = 0;
  g_Level.scrollMin = 0;
  g_Level.scrollMax = 400;
  g_Level.numselect = 0;
  g_Level.targetnumber = 0;
  // Modes cycle through tracks 2, 3 and 4.
  g_Level.music = 2 + mode % 3;  // the game tracks of the music list
  g_Level.dark = false;
  g_LockOneHalf = 0;
  g_MiniGame = MiniGameSettings();
  g_MiniGame.mg_sizex = 3;
  g_MiniGame.mg_sizey = 3;
  g_MiniGame.mg_scale_number = 1;
}

CLevelObject* Put(const char* name, float x, float y, float angle, bool mirrored) {
  return PutScaled(name, x, y, angle, 1, mirrored);
}

// Builds a throwaway object to learn the corners of the turned picture, scales them, and adds the
// real object from a descriptor. Scaling works by plain multiplication because corners are offsets
// from the position, not scene points.
CLevelObject* PutScaled(const char* name, float x, float y, float angle, float scale, bool mirrored) {
  int index = FindGameObject(name);
  if (index < 0) FailGeneration(std::string("a level names an object the catalogue lacks: ") + name);
  CLevelObject* shape = CreateLevelObject(index);
  shape->Rotate(angle);
  ObjectDescriptor d;
  d.position = CVec2(x, y);
  // Mirroring travels as a flag; the corners stay as they are.
  d.invertobj = mirrored;
  for (int i = 0; i < 4; i++) d.corners[i] = shape->corners[i] * scale;
  // The sample never joins the level, so it is released here.
  delete shape;
  CLevelObject* object = g_Level.AddObject(name, d);
  if (!object) FailGeneration(std::string("cannot place ") + name);
  return object;
}

// Spreads the names over a jittered grid inside the box (left, top, right, bottom).
void Scatter(const std::vector<const char*>& names, float left, float top, float right, float bottom) {
  int count = (int)names.size();
  // Adds columns until the cells are about square. For 18 names in a box of 720 x 340 the product
  // is about 38.1, so 6 columns (36) are too few and 7 (49) are taken; the rows round up to 3, the
  // last holding 4 objects. `top` must be greater than `bottom`, as y grows upward.
  int columns = 1;
  while (columns * columns < count * (right - left) / (top - bottom)) columns++;
  int rows = (count + columns - 1) / columns;
  float cellW = (right - left) / columns, cellH = (top - bottom) / rows;
  for (int i = 0; i < count; i++) {
    // Cells fill row by row from the top left, each object starting at its cell's centre. Each
    // takes four draws, for x, y, angle and mirroring; adding or reordering draws changes every
    // later layout too.
    float x = left + cellW * (i % columns + 0.5f) + RandomSigned(cellW * 0.2f);
    float y = top - cellH * (i / columns + 0.5f) + RandomSigned(cellH * 0.2f);
    float angle = RandomSigned(25);
    bool mirrored = RandomInt(4) == 0;
    Put(names[i], x, y, angle, mirrored);
  }
}

// The cover gives its centre and full size, the corners are half sizes around that centre: a 100 x
// 60 cover starts at (-50, 30) and runs clockwise through (50, 30) and (50, -30).
void PutCover(const SceneCover& cover) {
  ObjectDescriptor d;
  d.position = CVec2(cover.x, cover.y);
  d.corners[0] = CVec2(-cover.w / 2, cover.h / 2);
  d.corners[1] = CVec2(cover.w / 2, cover.h / 2);
  d.corners[2] = CVec2(cover.w / 2, -cover.h / 2);
  d.corners[3] = CVec2(-cover.w / 2, -cover.h / 2);
  if (!g_Level.AddObject("zcut", d)) FailGeneration("cannot place a depth mask");
}

namespace {

std::map<std::pair<int, int>, LevelNote> g_LevelNotes;

}  // namespace

// Creates the note on first use, so task and place can be noted in either order; noting again
// replaces the text.
void NoteLevelTask(int stage, int level, const std::string& english, const std::string& russian) {
  g_LevelNotes[{stage, level}].taskEnglish = english;
  g_LevelNotes[{stage, level}].taskRussian = russian;
}

void NoteLevelPlace(int stage, int level, const std::string& english, const std::string& russian) {
  g_LevelNotes[{stage, level}].placeEnglish = english;
  g_LevelNotes[{stage, level}].placeRussian = russian;
}

LevelNote NoteOfLevel(int stage, int level) {
  // Uses find, not the index operator, so that asking about an unknown level adds no empty note.
  auto found = g_LevelNotes.find({stage, level});
  return found == g_LevelNotes.end() ? LevelNote() : found->second;
}

// Call after StartLevel, which zeroes both counts set here. The targets still have to be placed
// separately, as this fills only the list.
void SetSelect(const std::vector<std::pair<const char*, const char*>>& targets) {
  g_Level.numselect = (int)targets.size();
  for (size_t i = 0; i < targets.size(); i++) {
    snprintf(g_Level.select[i], sizeof g_Level.select[i], "%s", targets[i].first);
    snprintf(g_Level.cname[i], sizeof g_Level.cname[i], "%s", targets[i].second);
  }
  g_Level.targetnumber = (int)targets.size();
}

// The file passes through the current folder under a bare name such as level_03.lev, and is stored
// for stage 1 as levels/stage01/level_03.lev.
void SaveLevel(int stage, int number) {
  char fileName[32];
  snprintf(fileName, sizeof fileName, "level_%.2i.lev", number);
  if (!g_Level.Save(fileName)) FailGeneration(std::string("cannot write ") + fileName);
  std::ifstream file(fileName, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  char folder[32];
  snprintf(folder, sizeof folder, "levels/stage%.2i/", stage);
  AddDataFile(folder + std::string(fileName), bytes);
  // Leaves the temporary folder empty, which GenerateLevels needs for its rmdir.
  remove(fileName);
}

namespace {


void FindGroupLevel() {
  StartLevel("Fruit in the garden", "garden.jpg", FindGroup, 180);
  snprintf(g_Level.targetgroup, sizeof g_Level.targetgroup, "fruit");
  // Every fruit of the garden is a target (targetnumber 0 counts the group).
  Scatter({"apple", "rake", "pear", "kite", "watermelon", "bucket", "banana", "flower", "grapes", "shovel", "plum",
           "butterfly", "strawberry", "wateringcan", "lemon", "leaf", "duck", "flowerpot"},
          -360, 200, 360, -140);
  // An orange half behind a planter: the depth masks over the planters hide
  // what is listed before them; its centre stays in sight.
  Put("orange", -335, -166);
  for (const ScenePoint& planter : kGardenPlanters) Put("zcut", planter.x, planter.y);
}

// Differences: every object small (radius below 70) and whole inside the
// window, which screenx 0.25 puts on x from -200 to 200.
void DifferencesLevel() {
  StartLevel("Spot the changes", "livingroom.jpg", Differences, 120);
  g_Level.screenx = 0.25f;
  g_Level.scrollMin = -200;
  g_Level.scrollMax = 200;
  // There is no select list here to supply the count, so it is set by hand.
  g_Level.targetnumber = 5;
  // Twelve objects make 3 columns of 100, so the outer centres lie at -100 and 100. That leaves
  // 100 units for jitter and radius before the window's edge.
  Scatter({"clock", "book", "candle", "vase", "frame", "key", "glasses", "hat", "sock", "mug", "cup", "apple"}, -150,
          200, 150, -250);
}

// The list modes keep their objects right of the side target panel.
void PictureListLevel() {
  StartLevel("At the grocer's", "shop.jpg", PictureList, 150);
  // Every name here must also appear in the Scatter below; the other six objects are decoys.
  SetSelect({{"tomato", ""}, {"corn", ""}, {"jar", ""}, {"orange", ""}, {"bottle", ""}, {"mushroom", ""}});
  Scatter({"tomato", "carrot", "corn", "lemon", "jar", "eggplant", "orange", "pepper", "bottle", "pineapple", "mushroom",
           "watermelon"},
          -220, 200, 360, -240);
}

// The kitchen at night: a dark level, lit around the cursor.
void NameListLevel() {
  StartLevel("Kitchen errands", "kitchen.jpg", NameList, 150);
  g_Level.dark = true;
  SetSelect({{"teapot", "Teapot"}, {"fork", "Fork"}, {"pan", "Frying pan"}, {"spoon", "Spoon"},
             {"plate", "Plate"}, {"ladle", "Ladle"}, {"knife", "Knife"}});
  Scatter({"teapot", "cup", "fork", "mug", "pan", "bottle", "spoon", "jar", "plate", "apple", "ladle", "banana", "knife",
           "candle"},
          -230, 200, 360, -240);
}

void MiniGameLevel() {
  StartLevel("Words in the attic", "attic.jpg", MiniGame, 240);
  g_MiniGame.mg_type = UnscramblePhrase;
  snprintf(g_MiniGame.mg_tex, sizeof g_MiniGame.mg_tex, "mg_attic.jpg");
  // The same phrase is registered in both languages under "mgs_00_04", a key that counts from 0.
  // This level must therefore stay fifth in kFirstStage, and the two English texts must agree.
  AnsiToWide("FIND THE OLD TOYS", g_MiniGame.mg_str, 255);
  g_MiniGame.mg_string_position = 0;
}

// Five pairs (two entries of one picture each) among five single objects.
void PairsLevel() {
  StartLevel("Pairs in the bedroom", "bedroom.jpg", Pairs, 150);
  // Four pairs use two catalogue names; the fifth simply lists the football twice.
  Scatter({"duck", "hat", "dice", "apple_green", "sock", "cup", "duck_twin", "book", "dice_red", "apple", "cup_spare",
           "umbrella", "football", "football", "lamp"},
          -360, 200, 360, -240);
}

// Five tools on each half, none near the centre line.
void SwapSidesLevel() {
  StartLevel("Tidy the workbench", "sides_workshop_garden.jpg", SwapSides, 150);
  g_LockOneHalf = 1;
  Scatter({"hammer", "screwdriver", "wrench", "saw", "brush"}, -370, 200, -110, -240);
  Scatter({"shovel", "rake", "bucket", "wateringcan", "flowerpot"}, 110, 200, 370, -240);
}

// Eight piles of three shells and toys: each layer holds pairs, the joker
// pairs with the top layer's single duck, so the piles clear layer by layer.
// Slots and the magnet come first in the list, under whatever lands on them.
void SolitaireLevel() {
  StartLevel("Shells on the beach", "beach.jpg", Solitaire, 240);
  for (int slot = 0; slot < 4; slot++) Put("soliter_place", -150 + slot * 100, -200);
  Put("soliter_b_magnit", -300, -200);
  const char* layers[3][8] = {
      {"drum", "blocks", "clock", "frame", "drum", "blocks", "clock", "frame"},
      {"beachball", "top", "leaf", "butterfly", "beachball", "top", "leaf", "butterfly"},
      {"shell", "starfish", "boat", "shell", "starfish", "boat", "duck", "soliter_joker"},
  };
  for (int layer = 0; layer < 3; layer++) {
    // Filling a whole layer before the next puts upper objects later in the list. Each layer
    // shifts 10 right and 24 down, so the top of pile 3 sits at x -315 + 270 + 20 = -25 and y 12.
    for (int pile = 0; pile < 8; pile++) Put(layers[layer][pile], -315 + pile * 90 + layer * 10, 60 - layer * 24);
  }
}

// The first stage shows each game mode once, then two of the mini-games.
struct FirstStageLevel {
  // Fills g_Level but does not save it. The row's position in the table gives the level number.
  void (*compose)();
  const char* taskEnglish;
  const char* taskRussian;
  const char* placeEnglish;
  const char* placeRussian;
};

const FirstStageLevel kFirstStage[] = {
    {FindGroupLevel, "Find all the fruit hidden in the garden.", "Найдите все фрукты, спрятанные в саду.",
     "the garden", "в сад"},
    {DifferencesLevel, "Spot the 5 differences between the two pictures.",
     "Найдите отличия между двумя картинками: 5.", "the living room", "в гостиную"},
    {PictureListLevel, "Find the objects whose pictures are in the list on the left.",
     "Найдите предметы, картинки которых в списке слева.", "the grocer's", "в лавку"},
    {NameListLevel, "Find the objects named in the list on the left.", "Найдите предметы, названные в списке слева.",
     "the kitchen", "на кухню"},
    {MiniGameLevel, "Click two letters to swap them, until the words read right.",
     "Щёлкайте по двум буквам, чтобы поменять их местами, пока слова не сложатся.", "the attic", "на чердак"},
    {PairsLevel, "Find the pairs of matching objects: click both objects of a pair.",
     "Найдите пары одинаковых предметов: щёлкните оба предмета пары.", "the bedroom", "в спальню"},
    {SwapSidesLevel, "Put everything back on its own side: tools on the left, garden things on the right.",
     "Верните всё на свои места: инструменты слева, садовые вещи справа.", "the workshop and the garden",
     "в мастерскую и в сад"},
    {SolitaireLevel, "Clear the piles: take two open objects of one picture at a time.",
     "Разберите кучки: убирайте по два открытых одинаковых предмета.", "the beach", "на пляж"},
    {MatchPairsLevel, "Turn the cards over two at a time and find every pair.",
     "Открывайте карточки по две и найдите все пары.", "the garden", "в сад"},
    {RotateTilesLevel, "Click the tiles to turn them until the picture is whole.",
     "Щёлкайте по плиткам, поворачивая их, пока картинка не сложится.", "the beach", "на пляж"},
};

}  // namespace

void GenerateLevels() {
  LoadCatalogueSizes();
  // A fixed seed makes every run produce the same levels.
  SeedRandom(2026);
  char folder[] = "/tmp/glimmer_levelsXXXXXX";
  if (!mkdtemp(folder)) FailGeneration("cannot make a temporary folder");
  char previous[1024];
  // The old folder is recorded before the change, as SaveLevel relies on the current folder and
  // the end of this function has to return.
  if (!getcwd(previous, sizeof previous) || !SetCurrentDirectoryA(folder)) FailGeneration("cannot enter a temporary folder");
  int number = 1;
  for (const FirstStageLevel& level : kFirstStage) {
    level.compose();
    // Asks g_Level for the mode, so it has to follow compose(). The number moves on only in the
    // SaveLevel call, which keeps captions, notes and file on the same level.
    if (g_Level.gamemode == NameList) AddNameListCaptions(1, number);
    NoteLevelTask(1, number, level.taskEnglish, level.taskRussian);
    NoteLevelPlace(1, number, level.placeEnglish, level.placeRussian);
    SaveLevel(1, number++);
  }
  AddGroupNames();
  // Runs while the temporary folder is still current and the size catalogue still loaded.
  GenerateStageLevels();
  g_Level.Clear();
  // Drops the catalogue made for layout, whose entries know sizes but hold no loaded pictures.
  g_GameObjectCount = 0;
  SetCurrentDirectoryA(previous);
  rmdir(folder);
}
