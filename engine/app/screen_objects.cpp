// The plain screen objects. The intro and menu screens live in the front end;
// the game-play and editor screens move to their own subsystems, with their
// own classes, when those are built.
#include "engine/app/screen.h"

IBaseInterface g_IdleScreen;
IBaseInterface g_GameplayScreen;
