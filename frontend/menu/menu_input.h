// Menu input and item actions: mouse and key input turned into menu
// behaviour, the typed entry of a profile name, the action of every item
// (by the item's name), the Back action and the opening rules of every page,
// and the hand-over to game play and to the video and audio options.
#pragma once

#include <cstdint>

#include "game/play/front_end_services.h"

struct MenuPage;

constexpr int kTypedNameLength = 32;    // units, the terminator included
constexpr int kMaxTypedCharacters = 12;
constexpr float kMaxTypedNameWidth = 140.0f;  // at text size 16

extern int32_t g_MenuPendingKey;  // the key for HandleMenuKeys; 0 for none
extern bool g_TextEntryActive;
extern char16_t g_TypedName[kTypedNameLength];
extern int32_t g_TypedNameLength;
extern int32_t g_TypedNameCaret;
extern int32_t g_ChosenProfileIndex;  // the profile the profile pages work on
extern bool g_FullscreenChoice;       // the check box of "options"
extern bool g_LevelCompleteKeySeen;

// Input from the menu screen, and from game play while a dialog is open
// (OnMenuKey, OnMenuClick, OnMenuButtonUp and OnMenuMouseMove are declared
// with game play's front-end services).
void OnMenuDoubleClick();

// The pending key, once a frame while no slide runs.
void HandleMenuKeys();
// The selected item's action, after the closing slide.
void ActivateMenuItem();
// The current page's Back action.
void ActivateMenuBack();
// The opening rules of the page that has just become current.
void OnMenuPageOpened();

// The index of `page` among `parent`'s items; 0 when either is null or the
// page is not an item.
int FindChildPageIndex(const MenuPage* parent, const MenuPage* page);
// True when the selected stage may be started: reached (or every stage shown
// as reached) and no new-stage animation running.
bool CanStartSelectedStage();
// Requests the game-play screen, which starts g_StageIndex.
void StartSelectedStage();
void ApplyVideoOptions();
void ResetPageDefaults();
