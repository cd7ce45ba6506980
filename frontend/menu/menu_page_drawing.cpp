/*
 * Draws the menu pages and registers, in the same pass, the buttons and widgets that the mouse and
 * focus work on. Dialog panels are drawn between BeginSquash and EndSquash, which scale them by
 * g_MenuSlideProgress, while the main and profile pages shift their coordinates instead. Buttons
 * without a text of their own take the page item of their index, so the order of the button calls
 * is part of the layout. The routines near the end leave game play: they choose the menu screen as
 * the next one and open a page on it. ReadTagBlock stands apart and copies a marked block out of a
 * text.
 */
#include "frontend/menu/menu_page_drawing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/lightning.h"
#include "engine/effects/transitions.h"
#include "engine/math/matrix.h"
#include "engine/render/draw.h"
#include "engine/render/texture_host.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/balloon.h"
#include "engine/ui/cursor.h"
#include "engine/ui/menu_skin.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_input.h"
#include "game/play/timers.h"
#include "game/play/scene.h"
#include "frontend/screens/menu_screen.h"
#include "frontend/screens/people.h"
#include "frontend/screens/stage_map.h"
#include "game/comics/comics_run.h"
#include "game/comics/comics_script.h"
#include "game/play/level_start.h"
#include "game/play/play_state.h"
#include "frontend/player/player_data.h"
#include "game/play/play_position.h"

namespace {

const CColor32 kWhite(255, 255, 255, 255);
const CColor32 kYellow(255, 255, 0, 255);

// Milliseconds, advanced only while DrawProfileNamePage is drawn; it drives the blinking of the
// caret.
float g_CaretClock;

// Dialog pages grow from a line through the scene centre while they open and
// collapse while they close.
void BeginSquash() {
  // Progress 0 is fully open and 1 fully closed. The square makes the height change slowly near
  // the open state: progress 0.5 still gives 0.75 of the full height.
  float p = g_MenuSlideProgress;
  CMatrix4 squash;
  squash.SetScale(1, 1 - p * p, 1);
  SetWorldMatrix(&squash);
}

// Must follow every BeginSquash before the page routine ends, or whatever is drawn next keeps the
// flattened matrix.
void EndSquash() { SetWorldMatrix(nullptr); }

void SetTextColour(CColor32 colour) { SetTextColorPacked(colour); }

// Leaves the text colour white, so a caller that wants another colour for its next text has to set
// it after this call.
void TextCentred(const char16_t* key, float x, float y, float size, CColor32 colour) {
  SetTextColour(colour);
  DrawTextCentered(x, y, size, TextOrEmpty(key));
  SetTextColour(kWhite);
}

// The item of the button's index, drawn without a text of its own.
void ItemButton(float x, float y, float w, float h, float size) { DoMenuTextButton(x, y, w, h, size, nullptr, kWhite); }

void SwitchToMenuScreen() { g_IdleScreen.SetNextScreen(&g_MenuScreen); }

// Clearing the pointer makes a second call harmless, which matters because more than one way out
// of a level comes through here.
void ReleaseLevelBackground() {
  if (g_LevelBackground) g_TextureHost.ReleaseTexture(g_LevelBackground);
  g_LevelBackground = nullptr;
}

// The stage slider, "start" and the back icon, as "newgame" places them.
constexpr float kStartX = 298, kStartY = -274, kStartW = 170, kStartH = 52, kStartSize = 16;
constexpr float kBackX = -357, kBackY = 257, kBackSize = 50;

// Shared by the stage map page and the character dialog above it, so the slider stays in the same
// place when the dialog opens.
void DoStageSlider(int32_t* stage) {
  DoMenuSlider(CVec3(238, 196, 0), CVec3(238, -151, 0), stage, kStageCount, false, g_MapTint);
}

void DrawDisabledStartButton() {
  DrawDisabledTextButton(CVec3(kStartX, kStartY, 0), kStartW, kStartH, kStartSize, TextOrEmpty(u"start"), g_MapTint);
}

// "%s: %0.2i:%0.2i" of a text and a time.
void FormatTime(char16_t* out, size_t capacity, const char16_t* key, int32_t ms) {
  // Whole seconds, rounded down: 125900 ms becomes 125 s and is shown as 02:05. Minutes are not
  // wrapped into hours, so 3600000 ms gives 60:00.
  int32_t s = ms / 1000;
  WideFormat(out, capacity, "%s: %0.2i:%0.2i", TextOrEmpty(key), s / 60, s % 60);
}

// A player's name (up to 31 characters) is cut to these widths of its box.
constexpr float kGreetingWidth = 360, kProfileNameWidth = 280, kHolderLineWidth = 170;
// In characters, terminator included. DrawLevelCompletePage passes a literal 160 for its buffers
// of this length, so the two have to change together.
constexpr size_t kFittedLength = 160;

const char16_t* CurrentComicsText() {
  // The step is checked against both the script's count and the array size, so a step before the
  // start or past the end gives an empty text.
  if (g_ComicsStep < 0 || g_ComicsStep >= g_ComicsStepCount || g_ComicsStep >= kMaxComicsSteps) return u"";
  const char16_t* text = g_ComicsSteps[g_ComicsStep].text;
  return text ? text : u"";
}

}  // namespace

const char16_t* const kMenuTextKeys[] = {
    u"hallo", u"ifnotyou", u"adventuretip", u"curusers", u"entername", u"sfxvolume", u"musicvolume", u"fullscreen",
    u"customcursor", u"start", u"levelresults", u"yourtime", u"besttime", u"by", u"ok", u"timeup", u"target",
    u"pause", u"quit", u"skipquest", u"removeplayer", u"nomorelives"};
const int kMenuTextKeyCount = sizeof kMenuTextKeys / sizeof kMenuTextKeys[0];

// Turns a missing text into an empty string, so that formatting and drawing do not receive null.
const char16_t* TextOrEmpty(const char16_t* key) {
  const char16_t* text = GetText(key);
  return text ? text : u"";
}

void DrawMainPage() {
  const float x = 230, y = 130 + g_MenuSlideOffset, p = g_MenuSlideProgress;
  float width = MeasureItemListWidth(18, 0, -1) + 64, height = ItemListHeight(18, 0) + 116;
  DrawMenuPanelCentered(x, y, width, height);
  SetMenuScale(0.5f);
  BindTexture(g_MenuAtlasTexture);
  DrawAtlasSpriteStrip(4, CVec3(x - (width - 10) / 2 + 2, y + 40, 0), CVec3(x + (width - 10) / 2 + 2, y + 40, 0),
                       kWhite);
  SetMenuScale(1);
  // Item 0 is drawn larger and apart from the rest. The two calls keep the items in index order,
  // which the tip below needs when it uses g_MenuSelection as an index into g_HitRects.
  DrawItemList(x, y + 75, 20, true, 0, 1);
  DrawItemList(x, y - 35, 17, true, 1, -1);

  // The greeting balloon slides down by 100 as the page closes: its top edge goes from -229 to
  // -329.
  float c = -261 - 100 * p;
  DrawBalloonFrame(CRectF(-180 - 195, c + 32, -180 + 195, c - 32));
  char16_t greeting[128], fitted[kFittedLength];
  WideFormat(greeting, 128, "%s%s", TextOrEmpty(u"hallo"), g_CurrentProfile->name);
  SetTextColour(CColor32(240, 233, 0, 255));
  DrawTextCentered(-180, c + 12, 15, FitTextToWidth(fitted, kFittedLength, greeting, 15, kGreetingWidth));
  // The widget list is rebuilt each frame; the link is the one widget this page adds.
  g_MenuWidgetCount = 0;
  MenuWidget* link = AddMenuWidget(CRectF(-355, c - 6, -5, c - 30), MenuWidgetType::Link);
  bool hovered = link && link->checked;
  TextCentred(u"ifnotyou", -180, c - 14, 12, hovered ? kWhite : CColor32(100, 250, 100, 255));
  // For this link the checked flag serves as the hover mark. It is cleared once read, so it must
  // be set again to light up the next frame.
  if (link) link->checked = false;

  int selection = g_MenuSelection;
  // The tips of the first three items are consecutive entries of the text table starting at
  // "adventuretip": selection 2 shows the entry two after it. Moving those texts apart would show
  // the wrong tips.
  if (g_HoverOnSelection && selection >= 0 && selection < 3 && selection < g_HitRectCount && GetText(u"adventuretip")) {
    const CRectF& button = g_HitRects[selection].rect;
    ShowBalloon(155, (button.top + button.bottom) / 2, GetTextByIndex(FindTextIndex(u"adventuretip") + selection), 300,
                false, 180, false, false);
  }
}

void DrawProfilesPage() {
  const float offset = g_MenuSlideOffset;
  // Each profile adds one row of 30 to the panel: three profiles give a height of 205.
  DrawMenuPanelInt(-340, 280 + (int32_t)offset, 320, 115 + 30 * g_ProfileCount);
  TextCentred(u"curusers", -180, offset + 220, 18, CColor32(0, 255, 255, 255));
  g_MenuWidgetCount = 0;
  // Without a focus the first profile is taken, so that a name is highlighted as soon as the page
  // is drawn.
  if (g_MenuFocus == -1) g_MenuFocus = 0;
  for (int i = 0; i < g_ProfileCount; i++) {
    float y = offset + 180 - 30 * (float)i;
    char16_t fitted[kFittedLength];
    const char16_t* name = FitTextToWidth(fitted, kFittedLength, g_Profiles[i].name, 14, kProfileNameWidth);
    SetTextColour(g_MenuFocus == i ? CColor32(255, 255, 55, 255) : kWhite);
    DrawTextCentered(-180, y, 14, name);
    float w = GetTextWidth(name, 14);
    // The widgets are added in profile order from index 0, so widget index, g_MenuFocus and
    // profile index are the same number. The area is as wide as the fitted name, not the full one.
    AddMenuWidget(CRectF(-180 - w / 2, y + 18, -180 + w / 2, y - 18), MenuWidgetType::ListEntry);
  }
  SetTextColour(kWhite);
  DrawFocusFrame();
  DrawDefaultItemList();
}

void DrawLoadGameQuestPage() {}

void DrawLevelCompletePage() {
  BeginSquash();
  DrawMenuPanelInt(-240, 125, 480, 250);
  TextCentred(u"levelresults", 0, 65, 16, kYellow);
  char16_t line[kFittedLength], fitted[kFittedLength];
  FormatTime(line, 160, u"yourtime", (int32_t)g_ElapsedMs);
  DrawTextAt(-190, 15, 12, line, false);
  // The level index has already moved on to the next level.
  if (const RecordEntry* record = FindRecord(g_StageIndex, g_LevelIndex - 1)) {
    SetTextColour(kYellow);
    FormatTime(line, 160, u"besttime", record->timeMs);
    DrawTextAt(40, 15, 12, line, false);
    WideFormat(line, 160, "%s: %s", TextOrEmpty(u"by"), record->holder);
    DrawTextAt(40, -5, 10, FitTextToWidth(fitted, kFittedLength, line, 10, kHolderLineWidth), false);
    SetTextColour(kWhite);
  }
  DoMenuTextButton(0, -70, 128, 64, 18, TextOrEmpty(u"ok"), kWhite);
  EndSquash();
}

void DrawDefeatPage() {
  BeginSquash();
  DrawMenuPanelCentered(0, 0, MeasureItemListWidth(18, 0, -1) + 94, ItemListHeight(18, 0) + 164);
  SetTextColour(CColor32(55, 255, 255, 255));
  // WrapText keeps the lines that DrawWrappedTextCentered then draws, so no other text may be
  // wrapped between the two calls.
  WrapText(300, TextOrEmpty(u"timeup"), 16);
  DrawWrappedTextCentered(0, 65, 16);
  SetTextColour(kWhite);
  DrawItemList(0, -40, 18, true, 0, -1);
  EndSquash();
}

void DrawTargetPage() {
  BeginSquash();
  DrawMenuPanelInt(-255, 140, 510, 280);
  TextCentred(u"target", 0, 80, 16, kYellow);
  WrapText(400, CurrentComicsText(), 13);
  DrawWrappedTextCentered(0, 50, 13);
  ItemButton(0, -78, 130, 64, 17);
  EndSquash();
}

void DrawMessageBoxPage() {
  BeginSquash();
  // WrapText returns the height of the wrapped text, and the panel adds 140 for margins and
  // buttons. A text 60 high gives a panel of 200 with its top at 100, the text at 40 and the
  // buttons at -38.
  float t = WrapText(340, g_MessageText, 16), h = t + 140;
  DrawMenuPanelInt(-225, (int32_t)(h / 2), 450, (int32_t)h);
  SetTextColour(kWhite);
  DrawWrappedTextCentered(0, h / 2 - 60, 16);
  float buttonY = 62 - h / 2;
  // The page name decides between one centred button and two; both kinds share the panel and the
  // text.
  if (IsMenuPage(g_CurrentMenuPage, u"messageboxok")) {
    ItemButton(0, buttonY, 135, 64, 17);
  } else {
    ItemButton(-90, buttonY, 135, 64, 17);
    ItemButton(90, buttonY, 130, 64, 17);
  }
  EndSquash();
}

void DrawNewGamePage() {
  // The slider changes a copy, so a drag does not write g_StageIndex here but goes to the map as a
  // new target stage.
  int32_t stage = g_StageIndex;
  DoStageSlider(&stage);
  if (stage != g_StageIndex) IMenu::SetMapTargetStage(stage);
  IMenu::AddStageMarkerWidgets();
  IMenu::AddCharacterWidgets();
  if (CanStartSelectedStage()) {
    DoMenuTextButtonAt(CVec3(kStartX, kStartY, 0), kStartW, kStartH, kStartSize, TextOrEmpty(u"start"), g_MapTint);
  } else {
    // Outside the scene, so that the back icon stays button 1.
    AddHitRect(CRectF(500, 400, 500, 400));
    DrawDisabledStartButton();
  }
  if (g_StageUnlockTimer < 0) DoMenuIconButton(kBackX, kBackY, kBackSize, g_MapTint);
  else DrawDisabledIconButton(kBackX, kBackY, kBackSize, g_MapTint);
  // A transition started from a menu action begins at exactly 0 ms; it runs
  // from here until it ends.
  if (g_TransitionTime >= 0) {
    // Updated and drawn last, so that the transition covers the whole page.
    UpdateTransition();
    DrawTransition();
  }
}

void DrawOptionsPage() {
  BeginSquash();
  DrawMenuPanelInt(-190, 260, 380, 450);
  SetTextColour(CColor32(255, 255, 155, 255));
  DrawTextCentered(0, 205, 17, g_CurrentMenuPage->caption);
  SetTextColour(kWhite);
  TextCentred(u"sfxvolume", 0, 160, 13, kWhite);
  // A copy shows whether the slider moved in this frame; the sample sound is played only then, not
  // on every frame.
  int32_t sound = g_SoundVolume;
  DoMenuSlider(CVec3(-80, 135, 0), CVec3(80, 135, 0), &sound, 100, true, kWhite);
  if (sound != g_SoundVolume) {
    g_SoundVolume = sound;
    PlaySoundEffectAtVolume("chpok1.ogg", 1.0f);
  }
  TextCentred(u"musicvolume", 0, 97, 13, kWhite);
  DoMenuSlider(CVec3(-80, 72, 0), CVec3(80, 72, 0), &g_MusicVolume, 100, true, kWhite);
  DoMenuCheckBoxAt(CVec2(-100, 12), &g_FullscreenChoice, nullptr);
  DrawTextAt(-60, 12, 12, TextOrEmpty(u"fullscreen"), false);
  bool cursor = g_CustomCursor;
  DoMenuCheckBoxAt(CVec2(-100, -38), &cursor, nullptr);
  if (cursor != g_CustomCursor) {
    g_CustomCursor = cursor;
    SetWindowCursor(!cursor);
  }
  DrawTextAt(-60, -38, 12, TextOrEmpty(u"customcursor"), false);
  DrawFocusFrame();
  ItemButton(0, -118, 130, 64, 15);
  EndSquash();
  // Called on every frame, so that slider changes take effect while the page is still open.
  ApplyVolumes();
}

void DrawProfileNamePage() {
  BeginSquash();
  DrawMenuPanel(CRectF(-200, 140, 400, 280));
  g_MenuWidgetCount = 0;
  TextCentred(u"entername", 0, 90, 15, kWhite);
  DrawBalloonFrame(CRectF(-165, 52, 165, -12));
  float w = GetTextWidth(g_TypedName, 17);
  // The name is centred by starting half its width to the left, and moves as characters are typed.
  DrawTextAt(17 - w / 2, 20, 17, g_TypedName, false);

  // Kept within 0 to 31, so that the caret plus one never exceeds the size of the buffer below.
  int caret = g_TypedNameCaret < 0 ? 0 : g_TypedNameCaret >= kTypedNameLength ? kTypedNameLength - 1 : g_TypedNameCaret;
  char16_t before[kTypedNameLength];
  // Copies only the characters before the caret: "Anna" with the caret at 2 gives "An".
  WideCopy(before, (size_t)caret + 1, g_TypedName);
  char16_t first[2] = {g_TypedName[0], 0};
  // At the start of a name that is not empty, the caret moves half a character to the left, so
  // that it stands before the first letter and not on it.
  float d = caret == 0 && g_TypedName[0] ? GetTextWidth(first, 17) / 2 : 0;
  // The text before the caret is drawn with alpha 0 just to advance the text position;
  // DrawTextLines then puts the bar where it ended.
  SetTextColour(CColor32(255, 255, 255, 0));
  DrawTextAt(17 - w / 2 - d, 20, 17, before, false);
  g_CaretClock += g_FrameTimeMs;
  // The sine is mapped to 0 to 255, so the caret fades in and out about every 628 ms.
  int alpha = (int)((sinf(g_CaretClock * 0.01f) * 0.5f + 0.5f) * 255);
  SetTextColour(CColor32(255, 255, 55, alpha));
  DrawTextLines(u"|");
  SetTextColour(kWhite);

  // The second button appears only when a profile already exists; the first is item 0 in both
  // layouts.
  if (g_ProfileCount >= 1) {
    ItemButton(-90, -80, 150, 64, 18);
    ItemButton(90, -80, 150, 64, 18);
  } else {
    ItemButton(0, -80, 150, 64, 18);
  }
  EndSquash();
}

void DrawCreditsPage() {
  // This page has nothing to click or select, so widgets and selection left by the page before are
  // cleared.
  ResetMenuWidgets();
  g_MenuSelection = -1;
}

void DrawCharacterPage() {
  // The stage map's controls are drawn before the squash, so they keep their size behind the
  // dialog while it opens and closes.
  DoStageSlider(&g_StageIndex);
  DrawDisabledStartButton();
  DrawDisabledIconButton(kBackX, kBackY, kBackSize, g_MapTint);

  BeginSquash();
  DrawMenuPanelInt(-315, 180, 630, 360);
  int index = g_StageMap.characterIndex;
  // An index outside the table gives null; the dialog then shows only its panel and button.
  const CharacterEntry* character = index >= 0 && index < kMaxCharacters ? &g_StageMap.characters[index] : nullptr;
  if (character && character->persname) {
    CRectF square(-280, 130, -20, -130);
    BindTexture(FindPortrait(character->persname));
    DrawSprite(square, CRectF(0, 0.001f, 1, 0.999f), kWhite, 0);
    DrawRectOutline(square, 0.8f, CColor32(200, 200, 0, 255));
  }
  float nameHeight = 0;
  if (character && character->name) {
    SetTextColour(kYellow);
    nameHeight = WrapText(270, character->name, 12);
    DrawWrappedTextCentered(135, 120, 12);
  }
  if (character && character->desc) {
    SetTextColour(kWhite);
    WrapText(270, character->desc, 12);
    // The description starts 15 below the wrapped name: a name 28 high puts it at 77, and without
    // a name it starts at 105.
    DrawWrappedTextCentered(135, 120 - nameHeight - 15, 12);
  }
  SetTextColour(kWhite);
  ItemButton(135, -110, 130, 64, 17);
  EndSquash();
}

void DrawGamePausePage() {
  BeginSquash();
  DrawMenuPanelInt(-275, 215, 550, 430);
  TextCentred(u"pause", 0, 40, 40, kYellow);
  ItemButton(0, -153, 160, 64, 14);
  EndSquash();
}

void DrawSideItemList() {
  // The list drops in from above: its y is 500 when closed, 125 at half progress and 0 when open.
  float p = g_MenuSlideProgress;
  DrawFramedItemList(90, 500 * p * p, 18, true, 0, -1);
}

void OpenCreditsScreen() {
  SwitchToMenuScreen();
  OpenMenuPage(u"credits");
}

void ReturnToStageMap() {
  // The transition started here is advanced and drawn by DrawNewGamePage, the page opened at the
  // end.
  StartTransition(2);
  g_GameSessionActive = false;
  SavePlayerData();
  ReleaseLevelBackground();
  SwitchToMenuScreen();
  OpenMenuPage(u"newgame");
}

// Unlike ReturnToStageMap, this neither saves the player data nor clears g_GameSessionActive.
void ReturnToMainMenu() {
  ReleaseLevelBackground();
  SwitchToMenuScreen();
  OpenMenuPage(u"main");
}

void OpenInfoPage() {
  SwitchToMenuScreen();
  OpenMenuPage(u"info");
}

// Copies what lies between "[tag/]" and "[/tag]". Without an opening marker it returns `out`
// holding an empty string; without a closing one, or with capacity 0, it returns null, so callers
// have to tell the two apart.
char* ReadTagBlock(char* out, size_t capacity, const char* text, const char* tag) {
  if (capacity == 0) return nullptr;
  out[0] = 0;
  char opening[96], closing[96];
  snprintf(opening, sizeof opening, "[%s/]", tag);
  snprintf(closing, sizeof closing, "[/%s]", tag);
  const char* start = strstr(text, opening);
  if (!start) return out;
  start += strlen(opening);
  // Skips two characters whatever they are, so a block has to begin with a two-character line end.
  // The test of *start stops at the terminator when the text ends there.
  for (int i = 0; i < 2 && *start; i++) start++;  // the line end after the marker
  const char* end = strstr(start, closing);
  if (!end) return nullptr;
  size_t length = (size_t)(end - start);
  // A longer block is cut to leave room for the terminator: "hello" with capacity 4 gives "hel".
  if (length >= capacity) length = capacity - 1;
  memcpy(out, start, length);
  out[length] = 0;
  return out;
}
