// The game.
#include "app/composition.h"
#include "engine/app/shell.h"

int main() {
  ComposeProgram();
  return WinMain(nullptr, nullptr, nullptr, 0);
}
