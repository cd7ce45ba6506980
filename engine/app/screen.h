// The screen framework: every screen is one static object derived from
// IBaseInterface; exactly one is current and gets the frame calls and the
// window messages. A switch is requested during a frame and carried out at
// its end. The base object also holds the hidden typed words, the debug
// overlay and the mouse wheel's editor zoom.
#pragma once

#include <cstdint>

class IBaseInterface {
 public:
  // The last key pressed on a screen that takes part in the hidden words;
  // the base Update reads and clears it.
  int32_t lastKey = 0;

  virtual void OnEnter() {}
  virtual void OnLeave() {}
  virtual void Update();
  virtual void OnTick() {}
  virtual void Render() {}
  virtual void OnSysKeyDown(int32_t key) {}
  virtual void OnKeyDown(int32_t key) {}
  virtual void OnKeyUp(int32_t key) {}
  // WM_CHAR: a typed character as one UTF-16 unit.
  virtual void OnChar(int32_t utf16) {}
  virtual void OnLButtonDown() {}
  virtual void OnLButtonDblClk() {}
  virtual void OnLButtonUp() {}
  virtual void OnRButtonDown() {}
  virtual void OnRButtonUp() {}
  virtual void OnCancel() {}
  virtual void OnMButtonDown() {}
  virtual void OnMouseMove() {}
  virtual void OnMouseWheel(int32_t delta);

  // Records the switch for the end of the frame; a later request in the same
  // frame replaces it. Uses no member data: callers use g_IdleScreen.
  void SetNextScreen(IBaseInterface* screen);
};

// The five screens: the intro and menu screens are objects of the front
// end's classes, the game-play screen game play's IGameplay and the editor's
// its ILevelEditor; the idle screen is a plain one.
extern IBaseInterface g_IdleScreen;
extern IBaseInterface& g_GameplayScreen;
extern IBaseInterface& g_IntroScreen;
extern IBaseInterface& g_LevelEditorScreen;
extern IBaseInterface& g_MenuScreen;

// Set by the program's entry: game play's banner, which shows the notices of
// the developer-keys word; null shows nothing.
extern void (*g_BannerHook)(const char16_t* text);

extern IBaseInterface* g_CurrentScreen;
extern IBaseInterface* g_NextScreen;
extern uint8_t g_ScreenSwitchPending;
extern float g_TotalTimeMs;

extern char g_TypedLetters[16];  // the 15 newest letters, newest first
extern uint8_t g_DeveloperKeys;
extern uint8_t g_ShowDebugOverlay;
extern uint8_t g_UnlockAllStages;
extern float g_EditorScale;

// The menu screen's drawing mode (1: the stage map) and focused widget, which
// the hidden words read and write.
extern int32_t g_MenuMode;
extern int32_t g_MenuFocus;

// The end of every frame: a pending switch (OnLeave, OnEnter, then the new
// screen is current), the running clock, and 10 ms of sleep.
void ApplyScreenSwitch();
// The frame-rate and triangle-count lines, while the overlay is on.
void DrawDebugOverlay();
