// The editor's written catalogue lists "!tree.txt" and "!gameobjs.txt".
#include "engine/app/folders.h"
#include "game/catalog/game_objects.h"
#include "game/level/text_builder.h"

namespace {

// Windows-1251 text of the first lines.
const char kGeneratedLine[] =
    "// \xD1\xEE\xE7\xE4\xE0\xED\xEE \xE4\xE2\xE8\xE6\xEA\xEE\xEC \xEA\xE2\xEE\xF0\xE2\xE5\xE9\xED\xE0, "
    "\xF0\xF3\xEA\xE0\xEC\xE8 \xED\xE5 \xEB\xE5\xE7\xF2\xFC\n";
const char kTreeLines[] =
    "// \xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xED\xE0\xFF \xE3\xE5\xED\xE5\xF0\xE0\xF6\xE8\xFF "
    "\xE4\xE5\xF0\xE5\xE2\xE0 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2\n"
    "// \xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5 \xE4\xE5\xF0\xE5\xE2\xE0 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2 "
    "\xED\xE0 \xE4\xE8\xF1\xEA\xE5\n\n\n";
const char kObjectLines[] =
    "// \xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xED\xE0\xFF \xE3\xE5\xED\xE5\xF0\xE0\xF6\xE8\xFF "
    "\xF1\xEF\xE8\xF1\xEA\xE0 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2\n"
    "// \xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5 \xF1\xEF\xE8\xF1\xEA\xE0 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2 "
    "\xED\xE0 \xE4\xE8\xF1\xEA\xE5\n\n\n";

// The parent argument has the stored form, group index + 1, so 0 lists the top-level groups and 3
// the children of group 2. Names come out in table order.
void PutGroupBlock(CTextBuilder* w, const char* name, int parent) {
  w->Put("[%s/]\r\n", name);
  for (int i = 0; i < g_ObjectGroupCount; i++) {
    if (g_ObjectGroups[i].parent == parent) w->Put("%s\r\n", g_ObjectGroups[i].name);
  }
  w->Put("[/%s]\r\n\r\n", name);
}

}  // namespace

// Every group that has children gets its block, however deep, each after the
// block that declares it.
int BuildTreeList(char* out, int capacity) {
  CTextBuilder w(out, capacity);
  w.Put("%s%s", kGeneratedLine, kTreeLines);
  PutGroupBlock(&w, "root", 0);
  // Table order is enough here: ParseObjectTree appends a group only once its parent is in the
  // table, so a parent's index is lower than its children's and its block is written earlier.
  for (int i = 0; i < g_ObjectGroupCount; i++) {
    if (g_ObjectGroups[i].childCount > 0) PutGroupBlock(&w, g_ObjectGroups[i].name, i + 1);
  }
  return w.Result();
}

// Entries outside the tree have no block to stand in and are left out.
int BuildObjectList(char* out, int capacity) {
  CTextBuilder w(out, capacity);
  w.Put("%s%s", kGeneratedLine, kObjectLines);
  // Entries keep their table order, so a group gets a new block whenever its run of entries is
  // broken: groups 2, 2, 5, 2 give three blocks. -1 means no block is open.
  int openGroup = -1;
  for (int i = 0; i < g_GameObjectCount; i++) {
    const GameObjectInfo& entry = g_GameObjects[i];
    if (entry.optimizeMark != 0 || entry.group < 0 || entry.group >= g_ObjectGroupCount) continue;
    if (entry.group != openGroup) {
      if (openGroup >= 0) w.Put("[/%s]\r\n\r\n", g_ObjectGroups[openGroup].name);
      openGroup = entry.group;
      w.Put("[%s/]\r\n", g_ObjectGroups[openGroup].name);
    }
    w.Put("%s=%s\r\n", entry.name, entry.fileName);
  }
  // The loop closes a block only when the next one opens, so the last is closed here. With no
  // entry listed, openGroup is still -1.
  if (openGroup >= 0) w.Put("[/%s]\r\n\r\n", g_ObjectGroups[openGroup].name);
  return w.Result();
}

bool WriteCatalogueLists() {
  ReturnToDataDir();
  // Both results are stored before they are combined, so a failed tree list does not keep the
  // object list from being written.
  bool tree = SaveBuiltText("!tree.txt", BuildTreeList);
  bool objects = SaveBuiltText("!gameobjs.txt", BuildObjectList);
  return tree && objects;
}
