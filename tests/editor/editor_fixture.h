// A small catalogue for the editor's tests: groups "food" (with the child
// "fruit"), "toys" and a second "fruit" under "toys"; objects apple and pear
// in the first "fruit", kite in the second, ball in "toys", none in "food".
// The pictures are texture records without a device behind them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "editor/editor_screen.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "engine/math/random.h"
#include "engine/render/texture_host.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "game/level/level.h"

struct SmallCatalogue {
  TextureEntry pictures[8] = {};

  void Fill() {
    BuildSqrtTable();
    g_ObjectGroupCount = 0;
    AddGroup("food", 0, 1);
    AddGroup("fruit", 1, 0);
    AddGroup("toys", 0, 1);
    AddGroup("fruit", 3, 0);
    g_GameObjectCount = 0;
    AddObject("apple", 1, 64, 32);
    AddObject("ball", 2, 40, 40);
    AddObject("pear", 1, 32, 64);
    AddObject("kite", 3, 50, 80);
    g_BackgroundCount = 0;
    for (const char* name : {"garden.jpg", "attic.jpg", "garden.jpg"})
      snprintf(g_BackgroundNames[g_BackgroundCount++], 32, "%s", name);
  }

  static void AddGroup(const char* name, int parent, int children) {
    GameObjectGroup& group = g_ObjectGroups[g_ObjectGroupCount++];
    snprintf(group.name, sizeof group.name, "%s", name);
    group.parent = parent;
    group.childCount = children;
  }

  void AddObject(const char* name, int group, int width, int height) {
    GameObjectInfo& entry = g_GameObjects[g_GameObjectCount];
    memset(&entry, 0, sizeof entry);
    snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.group = group;
    TextureEntry& picture = pictures[g_GameObjectCount];
    picture.width = width;
    picture.height = height;
    entry.image = &picture;
    g_GameObjectCount++;
  }

  static void Empty() {
    g_Level.Clear();
    g_GameObjectCount = 0;
    g_ObjectGroupCount = 0;
    g_BackgroundCount = 0;
  }
};

// The editing state as a fresh start leaves it.
inline void ResetEditorState() {
  g_EditorMode = Select;
  g_EditorGrip = -1;
  g_EditorScale = 1;
  g_EditorSavedScale = 1;
  g_EditorCamera = CVec2(0, 0);
  g_EditorSavedCamera = CVec2(0, 0);
  g_EditorButtonDown = 0;
  g_EditorShift = g_EditorCtrl = g_EditorAlt = g_EditorSpace = 0;
  g_EditorOverlay = 1;
  g_EditorSavedTimer = 0;
  g_ObjectPlaced = g_DeleteRequest = g_ClearLevelRequest = g_LevelSavedRequest = 0;
  g_PaletteGroup = -1;
  g_PaletteItem = -1;
  delete g_PlaceCandidate;
  g_PlaceCandidate = nullptr;
  g_LevelModified = 0;
  const uint8_t flags[kToolWindowCount] = {1, 1, 0, 0, 0, 0, 1};
  memcpy(g_ToolWindowFlags, flags, sizeof flags);
  g_ToolsDialog = ToolsDialog();
  g_ConfigureDialog = ConfigureDialog();
  g_UndoRedoButtonsHook = UpdateUndoRedoBitmaps;
}
