// The draw callbacks of the menu pages that are not plain item lists, and
// game play's ways back to the front end. A callback registers this frame's
// buttons in drawing order; a button drawn without a text of its own shows
// and runs the current page's item of the same index.
#pragma once

#include <cstddef>

#include "game/play/front_end_services.h"

void DrawMainPage();
void DrawProfilesPage();
void DrawLoadGameQuestPage();
void DrawLevelCompletePage();
void DrawDefeatPage();
void DrawTargetPage();
void DrawMessageBoxPage();
void DrawNewGamePage();
void DrawOptionsPage();
void DrawProfileNamePage();
void DrawCreditsPage();
void DrawCharacterPage();
void DrawGamePausePage();
// A framed item list centred at x 90 that moves up with the slide.
void DrawSideItemList();

// Every text-table key the menu's pages and actions read, besides captions.
extern const char16_t* const kMenuTextKeys[];
extern const int kMenuTextKeyCount;

// The text-table entry of a key, or an empty text when the table lacks it.
const char16_t* TextOrEmpty(const char16_t* key);

// OpenCreditsScreen (the menu screen with the "credits" page, after the last
// stage's comics) and ReturnToStageMap (transition 2, the player data saved,
// the level background released, the menu screen with "newgame") are
// declared with game play's front-end services.
void ReturnToMainMenu();
void OpenInfoPage();
// Copies the 8-bit text between "[tag/]" (and the line end after it) and
// "[/tag]" into `out` (`capacity` bytes, always terminated). Empty when the
// opening marker is missing; empty with a null result when the closing one is.
char* ReadTagBlock(char* out, size_t capacity, const char* text, const char* tag);
