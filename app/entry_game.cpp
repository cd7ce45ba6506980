// The game.
#include "engine/app/shell.h"

int main() { return WinMain(nullptr, nullptr, nullptr, 0); }
