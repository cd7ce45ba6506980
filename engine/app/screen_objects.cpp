// The screen objects and the menu state that the hidden words touch. The
// intro, menu and editor screens move to their own subsystems, with their own
// classes, when those are built; the game-play screen already lives in game play.
#include "engine/app/screen.h"

IBaseInterface g_IdleScreen;
IBaseInterface g_IntroScreen;
IBaseInterface g_LevelEditorScreen;
IBaseInterface g_MenuScreen;

// The menu screen's drawing mode; the menu screen takes this definition over
// when it is built. The focused widget belongs to the widget list.
int32_t g_MenuMode;
