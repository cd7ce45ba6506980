/*
 * Supplies empty draw layers and a default cursor position, which ordinary definitions replace at
 * link time.
 */
#include "game/play/pending_calls_scene.h"

__attribute__((weak)) CVec2 g_MouseScenePos;

__attribute__((weak)) void DrawHud() {}
__attribute__((weak)) void DrawKeyPrompt() {}
__attribute__((weak)) void DrawFloatingTexts() {}
__attribute__((weak)) void DrawFlyingLetters() {}
__attribute__((weak)) void DrawBanner() {}
