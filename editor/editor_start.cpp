/*
 * Hands the shell and the catalogue their entry points into the editor and carries out the
 * start-up behind them. StartEditor prepares the view, which also reads the settings, and then
 * opens the tool windows and the level. That order matters, as the load uses the level index the
 * settings left.
 */
#include "editor/editor_start.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "editor/bitmap_host.h"
#include "editor/editor_screen.h"
#include "editor/level_files.h"
#include "editor/panels/panels.h"
#include "editor/tool_windows.h"
#include "editor/tools_window.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/files/file_registry.h"
#include "engine/files/resource_pack.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "game/catalog/game_objects.h"
#include "game/level/editor_state.h"
#include "platform/win32/files.h"
#include "platform/win32/messagebox.h"

void InstallEditor() {
  g_EditorStartHook = StartEditor;
  g_CloseQuestionHook = AgreeToClose;
  g_CatalogueThumbnailHook = MakeCatalogueThumbnail;
  g_UndoRedoButtonsHook = UpdateUndoRedoBitmaps;
}

void StartEditor() {
  g_LevelEditor.InitView();
  OpenEditor();
}

// No and a completed save both let the program end; a save that fails comes back as IDCANCEL and
// keeps it open.
bool AgreeToClose() { return AskSaveChanges() != IDCANCEL; }

// Only the first four bytes are read: the zero-based level index, kept when
// it is not negative.
void LoadEditorSettings() {
  SetCurrentDirectoryA(g_DataDir);
  g_TickBitmap = g_BitmapHost.CreateFromTexture(g_TextureHost.GetTexture("tick.tga", true, 1));
  g_EditorLevelIndex = 0;
  if (SetCurrentDirectoryA("settings")) {
    uint8_t bytes[4];
    int32_t size = 0;
    if (ReadFileInto("lesettings.dat", bytes, sizeof bytes, &size) && size == 4) {
      // The bytes are joined low byte first: 2, 0, 0, 0 gives index 2, and the file name below
      // becomes level_03.lev.
      int32_t index = (int32_t)((uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 |
                                (uint32_t)bytes[3] << 24);
      if (index >= 0 && index < 10000) g_EditorLevelIndex = index;
    }
  }
  snprintf(g_EditorLevelFile, sizeof g_EditorLevelFile, "level_%.2i.lev", (int)(g_EditorLevelIndex + 1));
  SetCurrentDirectoryA(g_DataDir);
}

void OpenEditor() {
  OpenToolPanels();
  CreateConfigureDialog();
  LoadEditedLevel();
}
