/*
 * Turns two bracketed text lists into flat tables of groups and objects that refer to each other
 * by index. ForEachBlock walks the blocks for both parsers and hands each item to a callback that
 * stores it and says where to go on. The tree has to be parsed before the objects, because
 * AddGameObject looks up its group by name at once. Picture loading and file searches depend on
 * the current directory, so the loaders set it and return to the data folder.
 */
#include "game/catalog/game_objects.h"

#include <cstring>

#include "engine/app/folders.h"
#include "engine/files/file_registry.h"
#include "game/catalog/catalogue_pictures.h"
#include "platform/win32/files.h"

GameObjectGroup g_ObjectGroups[kMaxObjectGroups];
int g_ObjectGroupCount;
GameObjectInfo g_GameObjects[kMaxGameObjects];
int g_GameObjectCount;
char g_BackgroundNames[kMaxBackgrounds][32];
int g_BackgroundCount;

namespace {

// Zero is not a space, so the skipping loops stop at the end of the text. The cast keeps bytes
// above 127 from counting as negative and so as spaces.
bool IsSpace(char c) { return (unsigned char)c <= 32 && c != 0; }

const char* SkipSpace(const char* p) {
  while (IsSpace(*p)) p++;
  return p;
}

const char* SkipToSpace(const char* p) {
  while (*p && !IsSpace(*p)) p++;
  return p;
}

// Copies the bytes [begin, end) cut to `capacity` - 1 and terminated.
void CopyCut(char* out, int capacity, const char* begin, const char* end) {
  size_t length = (size_t)(end - begin);
  if (length > (size_t)capacity - 1) length = (size_t)capacity - 1;
  memcpy(out, begin, length);
  out[length] = 0;
}

// At "[": reads the block's name up to "/" and passes over "/]". Returns the
// point after it, or null when the "[" opens no block (a stray closing mark
// or a name without "/").
const char* ReadBlockOpening(const char* p, char* name, int capacity) {
  const char* slash = p + 1;
  while (*slash && *slash != '/' && *slash != '[') slash++;
  if (*slash != '/' || slash == p + 1) return nullptr;
  CopyCut(name, capacity, p + 1, slash);
  // For "[root/]" this returns the point after "]". When the text ends right at "/", it stops on
  // the terminator instead of stepping past it.
  return slash[1] ? slash + 2 : slash + 1;
}

bool IsBlockClosing(const char* p) { return p[0] == '[' && p[1] == '/'; }

// Runs `readItem` on each whitespace-separated item of every "[name/]" block
// until the block's closing mark; text outside blocks is ignored.
template <typename ReadItem>
void ForEachBlock(const char* text, ReadItem readItem) {
  // The callback starts on a character that is not a space and must return a point beyond it, or
  // the inner loop would never end. The block name lives only for the current block, so a callback
  // has to copy what it keeps.
  const char* p = text;
  while ((p = strchr(p, '['))) {
    char blockName[kMaxGroupName + 1];
    const char* body = ReadBlockOpening(p, blockName, sizeof blockName);
    if (!body) {
      // The search resumes after this "[", since strchr would otherwise find the same one again.
      p = SkipToSpace(p + 1);
      continue;
    }
    p = body;
    for (;;) {
      p = SkipSpace(p);
      if (!*p) return;
      // The name in the closing mark is not compared: any "[/" ends the block.
      if (IsBlockClosing(p)) {
        p = SkipToSpace(p);
        break;
      }
      p = readItem(blockName, p);
    }
  }
}

}  // namespace

int FindObjectGroup(const char* name) {
  for (int i = 0; i < g_ObjectGroupCount; i++) {
    if (strcmp(g_ObjectGroups[i].name, name) == 0) return i;
  }
  return -1;
}

void ParseObjectTree(const char* text) {
  g_ObjectGroupCount = 0;
  ForEachBlock(text, [](const char* parentName, const char* p) {
    const char* end = SkipToSpace(p);
    bool topLevel = strcmp(parentName, "root") == 0;
    // An unknown parent gives -1 + 1 = 0, the same value as a top-level group, which is why
    // topLevel is tested separately below. From "[root/] A [/root] [A/] B [/A]", A becomes index 0
    // with parent 0 and B index 1 with parent 1.
    int parent = topLevel ? 0 : FindObjectGroup(parentName) + 1;
    // A block under a group that no earlier block declared adds nothing.
    if ((topLevel || parent > 0) && g_ObjectGroupCount < kMaxObjectGroups) {
      GameObjectGroup& group = g_ObjectGroups[g_ObjectGroupCount++];
      CopyCut(group.name, sizeof group.name, p, end);
      group.parent = parent;
      group.childCount = 0;
    }
    return end;
  });
  for (int i = 0; i < g_ObjectGroupCount; i++) {
    g_ObjectGroups[i].childCount = 0;
    for (int j = 0; j < g_ObjectGroupCount; j++) {
      if (g_ObjectGroups[j].parent == i + 1) g_ObjectGroups[i].childCount++;
    }
  }
}

void ParseGameObjects(const char* text) {
  g_GameObjectCount = 0;
  ForEachBlock(text, [](const char* groupName, const char* p) -> const char* {
    const char* equals = p;
    while (*equals && *equals != '=' && *equals != '\r' && *equals != '\n') equals++;
    // Without "=" on the rest of the line only one word is dropped, and the next word is tried as
    // a new item.
    if (*equals != '=') return SkipToSpace(p);
    const char* file = SkipSpace(equals + 1);
    const char* fileEnd = file;
    while (*fileEnd && !IsSpace(*fileEnd) && *fileEnd != ',') fileEnd++;
    char name[kMaxCatalogueName + 1], fileName[kMaxPictureFileName + 1];
    CopyCut(name, sizeof name, p, equals);
    CopyCut(fileName, sizeof fileName, file, fileEnd);
    AddGameObject(name, fileName, groupName);
    // A comma also ends an entry, so "a=a.tga,b=b.tga" gives two entries from one line.
    return *fileEnd == ',' ? fileEnd + 1 : fileEnd;
  });
}

bool AddGameObject(const char* name, const char* fileName, const char* groupName) {
  if (g_GameObjectCount >= kMaxGameObjects) return false;
  GameObjectInfo& entry = g_GameObjects[g_GameObjectCount];
  // Clearing the slot leaves the image, mask and thumbnail null for an entry whose file is not a
  // picture. The count grows only at the end, once the entry is filled.
  memset(&entry, 0, sizeof entry);
  CopyCut(entry.name, sizeof entry.name, name, name + strlen(name));
  CopyCut(entry.fileName, sizeof entry.fileName, fileName, fileName + strlen(fileName));
  entry.group = FindObjectGroup(groupName);
  if (strstr(fileName, ".tga") || strstr(fileName, ".jpg")) LoadCataloguePicture(&entry);
  g_GameObjectCount++;
  return true;
}

int FindGameObject(const char* name) {
  for (int i = 0; i < g_GameObjectCount; i++) {
    if (strcmp(g_GameObjects[i].name, name) == 0) return i;
  }
  return -1;
}

void LoadObjectTree() {
  ReturnToDataDir();
  char* text = LoadFile("tree.txt", nullptr, true);
  ParseObjectTree(text);
}

void LoadGameObjects() {
  ReturnToDataDir();
  char* text = LoadFile("gameobjs.txt", nullptr, true);
  // Entries name their pictures relative to this folder, and parsing loads them, so the change
  // must come before it.
  SetCurrentDirectoryA("objects");
  ParseGameObjects(text);
  ReturnToDataDir();
}

void ListBackgrounds() {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA("backs/*.jpg", &found);
  // When the search finds nothing, the earlier list and its count stay as they were.
  if (find != INVALID_HANDLE_VALUE) {
    int count = 0;
    do {
      if (count == kMaxBackgrounds) break;
      // A name the table cannot hold whole could never be opened again.
      if (strlen(found.cFileName) >= sizeof g_BackgroundNames[0]) continue;
      strcpy(g_BackgroundNames[count++], found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    g_BackgroundCount = count;
  }
  ReturnToDataDir();
}

void WhitenPixels(uint8_t* argb, int width, int height, int pitch) {
  for (int y = 0; y < height; y++) {
    // Rows are stepped by the pitch in bytes, which can be larger than width * 4.
    uint8_t* pixel = argb + (size_t)y * pitch;
    for (int x = 0; x < width; x++, pixel += 4) {
      // Bytes blue, green, red, alpha: the colour goes, the alpha stays.
      pixel[0] = pixel[1] = pixel[2] = 255;
    }
  }
}
