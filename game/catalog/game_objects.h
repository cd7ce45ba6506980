// The game-object catalogue: the tree of object groups ("tree.txt"), the
// object entries with their pictures ("gameobjs.txt") and the list of
// background pictures in "backs". Indices are stable for the whole run.
#pragma once

#include <cstdint>

struct TextureEntry;
struct BitmapItem;

constexpr int kMaxObjectGroups = 512;
constexpr int kMaxGameObjects = 8192;
constexpr int kMaxBackgrounds = 24;
constexpr int kMaxGroupName = 31;
constexpr int kMaxCatalogueName = 31;
constexpr int kMaxPictureFileName = 35;

struct GameObjectGroup {
  char name[kMaxGroupName + 1];
  int32_t parent;      // parent group index + 1; 0 for a top-level group
  int32_t childCount;  // groups whose parent is this one
};

struct GameObjectInfo {
  char name[kMaxCatalogueName + 1];
  int32_t group;         // index in g_ObjectGroups; -1 when the tree lacks it
  int32_t optimizeMark;  // 0 listed by WriteCatalogueLists; -1 used by no level
  TextureEntry* image;
  TextureEntry* whiteMask;
  BitmapItem* thumbnail;  // editor mode only
  char fileName[kMaxPictureFileName + 1];  // picture file as listed
};

extern GameObjectGroup g_ObjectGroups[kMaxObjectGroups];
extern int g_ObjectGroupCount;
extern GameObjectInfo g_GameObjects[kMaxGameObjects];
extern int g_GameObjectCount;
extern char g_BackgroundNames[kMaxBackgrounds][32];
extern int g_BackgroundCount;

// Set by the editor in editor mode: the 30 x 30 palette picture of an object.
extern BitmapItem* (*g_CatalogueThumbnailHook)(TextureEntry* picture);

// Read "tree.txt" and "gameobjs.txt" (both required) with the data folder
// current; the pictures load from "objects".
void LoadObjectTree();
void LoadGameObjects();
// The parsers behind them, over zero-terminated text.
void ParseObjectTree(const char* text);
void ParseGameObjects(const char* text);

// Appends one entry and loads its picture; false when the table is full.
bool AddGameObject(const char* name, const char* fileName, const char* groupName);
// Index of the first entry or group of exactly that name; -1 when none.
int FindGameObject(const char* name);
int FindObjectGroup(const char* name);

// Every "*.jpg" of "backs" in listing order, up to the table's size; names
// the table cannot hold whole are passed over.
void ListBackgrounds();

// Writes "!tree.txt" and "!gameobjs.txt" into the data folder; false when
// either could not be written.
bool WriteCatalogueLists();
// The two lists as written, into `out` of `capacity` bytes; the written
// length, or -1 when the list does not fit. Without a buffer, the length
// the list needs.
int BuildTreeList(char* out, int capacity);
int BuildObjectList(char* out, int capacity);

// The white mask rule: every pixel of 32-bit ARGB rows turns white, keeping
// its alpha.
void WhitenPixels(uint8_t* argb, int width, int height, int pitch);
