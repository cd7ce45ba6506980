// The program's composition: it connects the engine's shell to the
// subsystems above it, which the engine may not include.
#pragma once

// Sets the shell's hooks; both entry points call it before WinMain.
void ComposeProgram();
