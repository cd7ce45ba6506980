// The editing view on the real main window and device, driven through the
// window-message path, with the modifier keys and the right button held
// through the DirectInput stand-in; the data folder is a temporary one.
#pragma once

#include <filesystem>
#include <string>

#include <SDL.h>


#include "editor/editor_screen.h"
#include "editor/level_files.h"
#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/input/direct_input.h"
#include "platform/win32/files.h"
#include "platform/win32/window.h"
#include "game/play/scene.h"
#include "tests/app/app_fixture.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/hand_made_levels.h"

class EditorViewTest : public AppTest {
 protected:
  SmallCatalogue m_catalogue;
  CTempFolder m_folder;

  void SetUp() override {
    AppTest::SetUp();
    StartDevice();
    InitDirectInput();
    m_catalogue.Fill();
    g_Level.Clear();
    ResetEditorState();
    CreateToolsDialog();
    snprintf(g_DataDir, sizeof g_DataDir, "%s/", m_folder.Path().c_str());
    // The pictures a loaded level asks for: its background and the mini-game's.
    for (const char* folder : {"backs", "minigames"})
      std::filesystem::copy(std::string(GLIMMER_TEST_DATA) + "/" + folder, m_folder.Path() + "/" + folder);
    snprintf(g_LevelsDir, sizeof g_LevelsDir, "%s/levels/", m_folder.Path().c_str());
    // The edited level is stage 1, level 1, whichever level a test before stepped to.
    g_EditorStageIndex = 0;
    g_EditorLevelIndex = 0;
    snprintf(g_EditorLevelFile, sizeof g_EditorLevelFile, "level_01.lev");
    g_CurrentScreen = &g_LevelEditorScreen;
    g_EditorViewActive = 1;
    g_FrameTimeMs = 0;
    RestartFrameClock();
    Frame();
  }

  void TearDown() override {
    ResetEditorState();
    g_LevelBackground = nullptr;  // its texture goes with the device
    SmallCatalogue::Empty();
    memset(g_KeyState, 0, sizeof g_KeyState);
    AppTest::TearDown();
    // Entering the view sets the editor's back-buffer size.
    g_ScreenWidth = 800;
    g_ScreenHeight = 600;
  }

  static void Frame() {
    PumpMessages();
    RunFrame();
  }

  // The cursor to a scene point of the view at zoom 1 and camera (0, 0),
  // with its mouse-move message, then a frame.
  static void MoveTo(float x, float y) {
    RECT window, client;
    GetWindowRect(g_Window, &window);
    GetClientRect(g_Window, &client);
    int frame = ((window.right - window.left) - client.right) / 2;
    int cx = client.right / 2 + (int)x, cy = client.bottom / 2 - (int)y;
    SetCursorPos(window.left + frame + cx, window.bottom - frame - client.bottom + cy);
    Post(WM_MOUSEMOVE, 0, MAKELPARAM(cx, cy));
    Frame();
  }

  static void Post(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    PostMessageA(g_Window, message, wparam, lparam);
    PumpMessages();
  }

  static void Press() { Post(WM_LBUTTONDOWN, MK_LBUTTON); }
  static void Release() { Post(WM_LBUTTONUP); }
  static void Click(float x, float y) {
    MoveTo(x, y);
    Press();
    Release();
    Frame();
  }
  // A press at `from`, the cursor to `to` over a frame, and the release.
  static void Drag(CVec2 from, CVec2 to) {
    MoveTo(from.x, from.y);
    Press();
    MoveTo(to.x, to.y);
    Release();
    Frame();
  }
  static void Key(int vk) {
    Post(WM_KEYDOWN, (WPARAM)vk);
    Post(WM_KEYUP, (WPARAM)vk);
  }

  // A DirectInput key (scan code) held or let go, seen from the next frame.
  static void Hold(SDL_Scancode key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
    Frame();
  }
  static void HoldRightButton(bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
    Frame();
  }
  static void CtrlKey(int vk) {
    Hold(SDL_SCANCODE_LCTRL, true);
    Key(vk);
    Hold(SDL_SCANCODE_LCTRL, false);
  }

  // An object of the catalogue in the level, centred on the point.
  static CLevelObject* Add(const char* name, CVec2 position) { return PlaceHandMadeObject(name, position); }
};
