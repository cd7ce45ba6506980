// The plain screen object; the other four screens live in their subsystems,
// each an object of its own class.
#include "engine/app/screen.h"

IBaseInterface g_IdleScreen;
