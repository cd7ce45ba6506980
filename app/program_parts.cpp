// The composition of the program: the calls the engine's shell makes into the
// subsystems above it, at the points where it makes them.
#include "engine/app/shell.h"
#include "frontend/screens/intro_screen.h"

void LoadIntroImages() { IIntro::LoadImages(); }
