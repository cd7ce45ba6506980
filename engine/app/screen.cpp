/*
 * Runs the switch between screens and the input shared by them: typed words, wheel zoom and a
 * debug overlay. SetNextScreen only records a request, and ApplyScreenSwitch carries it out later,
 * so a screen is not replaced in the middle of its own update. Typed letters collect in one global
 * buffer, which therefore carries over from screen to screen.
 */
#include "engine/app/screen.h"

#include <cstring>

#include "engine/app/shell.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "platform/win32/kernel.h"

IBaseInterface* g_CurrentScreen = &g_IntroScreen;
IBaseInterface* g_NextScreen;
uint8_t g_ScreenSwitchPending;
float g_TotalTimeMs;
void (*g_BannerHook)(const char16_t* text);

char g_TypedLetters[16];
uint8_t g_DeveloperKeys;
uint8_t g_ShowDebugOverlay;
uint8_t g_UnlockAllStages;
float g_EditorScale = 1.0f;

namespace {

// Each word is stored in the reverse of its typed order, as the buffer holds
// the newest letter first.
const char kDeveloperKeysWord[] = "VELNORIK";
const char kOverlayWord[] = "QUB";
const char kUnlockStagesWord[] = "TARSIM";
const char kLockStagesWord[] = "MOLT";

// Compares only the newest letters, so whatever was typed before the word does not matter. "QUB"
// matches after B, U, Q.
bool NewestLettersAre(const char* word) { return strncmp(g_TypedLetters, word, strlen(word)) == 0; }

void PushTypedLetter(char letter) {
  // Moves 14 bytes up one place, dropping the oldest letter; the buffer holds 15 letters and a
  // terminator.
  memmove(g_TypedLetters + 1, g_TypedLetters, sizeof g_TypedLetters - 2);
  g_TypedLetters[0] = letter;
  g_TypedLetters[sizeof g_TypedLetters - 1] = 0;
}

}  // namespace

void IBaseInterface::Update() {
  int8_t key = (int8_t)(lastKey & 0xFF);
  // Other keys are not stored, so they do not interrupt a word.
  if (key >= 'A' && key <= 'Z') {
    PushTypedLetter((char)key);
    if (g_CurrentScreen == &g_GameplayScreen && NewestLettersAre(kDeveloperKeysWord)) {
      g_DeveloperKeys = !g_DeveloperKeys;
      if (g_BannerHook) g_BannerHook(GetText(g_DeveloperKeys ? u"cheatkeyenabled" : u"cheatkeydisabled"));
    }
    if (NewestLettersAre(kOverlayWord)) g_ShowDebugOverlay = !g_ShowDebugOverlay;
    if (g_CurrentScreen == &g_MenuScreen && g_MenuMode == 1) {
      if (NewestLettersAre(kUnlockStagesWord)) {
        g_UnlockAllStages = 1;
      } else if (NewestLettersAre(kLockStagesWord)) {
        g_UnlockAllStages = 0;
        g_MenuFocus = 0;
      }
    }
  }
  // Cleared so that one key press is not stored again on the next update.
  lastKey = 0;
}

void IBaseInterface::OnMouseWheel(int32_t delta) {
  // A delta of 120 lowers the scale by 0.06, from 1 to 0.94; the result is held between 0.1 and 5.
  float zoom = g_EditorScale - (float)delta / 2000.0f;
  if (zoom <= 0.1f) zoom = 0.1f;
  if (zoom >= 5.0f) zoom = 5.0f;
  g_EditorScale = zoom;
}

void IBaseInterface::SetNextScreen(IBaseInterface* screen) {
  g_NextScreen = screen;
  g_ScreenSwitchPending = 1;
}

void ApplyScreenSwitch() {
  if (g_ScreenSwitchPending) {
    // The old screen leaves before the new one enters, and g_CurrentScreen still names the old one
    // during OnEnter.
    g_CurrentScreen->OnLeave();
    g_NextScreen->OnEnter();
    g_CurrentScreen = g_NextScreen;
    g_ScreenSwitchPending = 0;
  }
  g_TotalTimeMs += g_FrameTimeMs;
  // Gives up about 10 ms on each call, which keeps the loop from using a whole processor core.
  Sleep(10);
}

void DrawDebugOverlay() {
  if (!g_ShowDebugOverlay) return;
  char16_t triangles[64];
  WideFormat(triangles, 64, "%i TRI", (int)g_PrimitiveCount);
  Begin2D();
  DrawTextAt(-360, -100, 10, g_FpsText, false);
  DrawTextAt(-360, -115, 10, triangles, false);
  SetProjectionMatrix(&g_ProjectionMatrix);
  SetViewMatrix(&g_ViewMatrix);
  DisableState(AlphaBlend);
  DisableState(AlphaTest);
  // Counting restarts after the overlay's own text, so the next figure leaves that text out.
  g_PrimitiveCount = 0;
}
