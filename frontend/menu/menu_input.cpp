/*
 * Turns mouse and key events into menu actions. The event handlers mostly just record a pending
 * key or a mouse flag, while a click on a widget changes its record at once. HandleMenuKeys later
 * passes the pending key through name entry and the page's rules to HandleKey, where Enter and Esc
 * only set a flag and start the closing slide. When that slide ends, UpdateMenu calls
 * ActivateMenuItem or ActivateMenuBack, which do the work and usually open a page. Opening one
 * calls back into OnMenuPageOpened for its own set-up.
 */
#include "frontend/menu/menu_input.h"

#include <cstring>
#include <initializer_list>

#include "engine/app/folders.h"
#include "engine/app/gameplay_state.h"
#include "engine/app/screen.h"
#include "engine/app/shell.h"
#include "engine/audio/sound.h"
#include "engine/effects/transitions.h"
#include "engine/input/mouse_mapping.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/text/wide_string.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_page_drawing.h"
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
#include "platform/win32/window.h"

// Holds a single key, 0 for none. A second press before the next update replaces the first.
int32_t g_MenuPendingKey;
bool g_TextEntryActive;
char16_t g_TypedName[kTypedNameLength];
int32_t g_TypedNameLength;
// Insertion position, from 0 to g_TypedNameLength; the character at the caret moves right when one
// is typed.
int32_t g_TypedNameCaret;
int32_t g_ChosenProfileIndex;
bool g_FullscreenChoice;
bool g_LevelCompleteKeySeen;

namespace {

constexpr int32_t kKeyBackspace = 8, kKeyEnter = 13, kKeyEsc = 27, kKeySpace = 32, kKeyEnd = 35, kKeyHome = 36,
                  kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46;

bool SlideRuns() { return g_MenuOpening || g_MenuClosing; }

bool OnPage(const char16_t* name) { return IsMenuPage(g_CurrentMenuPage, name); }

MenuPage* CurrentParent() { return g_CurrentMenuPage ? g_CurrentMenuPage->parent : nullptr; }

void StartClosingSlide() { OpenMenuPageRecord(nullptr); }

void SwitchToMenuScreen() { g_IdleScreen.SetNextScreen(&g_MenuScreen); }

// A root has no parent, and then nothing happens. Passing the null on would start another closing
// slide instead.
void OpenParent() {
  if (MenuPage* parent = CurrentParent()) OpenMenuPageRecord(parent);
}

MenuWidget* FocusedWidget() {
  return g_MenuFocus >= 0 && g_MenuFocus < g_MenuWidgetCount ? &g_MenuWidgets[g_MenuFocus] : nullptr;
}

// Space, or Enter without a selection: the focused check box toggles, and an
// entry check box turns name entry on.
void ToggleFocusedWidget() {
  MenuWidget* widget = FocusedWidget();
  if (!widget) return;
  widget->checked = !widget->checked;
  if (widget->type == MenuWidgetType::EntryField) g_TextEntryActive = true;
}

// The in-game pages whose Esc has a rule of its own: their Back action starts
// play again, counts as Enter or is ignored.
bool PageHasOwnEscape() {
  for (const char16_t* name : {u"target", u"target2", u"gameplay", u"gamepause", u"levelcomplete", u"defeat"})
    if (OnPage(name)) return true;
  return false;
}

bool Within(float value, float low, float high) { return value > low && value < high; }

bool StrictlyInside(const MenuWidget& w, const CVec2& p) {
  return Within(p.x, w.left, w.right) && Within(p.y, w.bottom, w.top);
}

// Computes in int and clamps to 0..steps - 1: with 5 steps, 4 + 1 stays 4 and 0 - 1 stays 0.
int16_t StepValue(int16_t value, int delta, int16_t steps) {
  int next = value + delta;
  if (next < 0) next = 0;
  if (next > steps - 1) next = steps - 1;
  return (int16_t)next;
}

// One widget's part of a click; false when the click is to end here.
bool ClickWidget(MenuWidget& w, int index, const CVec2& c) {
  // Sliders are handled before the inside test below because their stepping zones lie outside the
  // widget's rectangle.
  switch (w.type) {
    case MenuWidgetType::HorizontalSlider:
      // With left 100 and right 300, a click from 36 to 74.4 steps down and one from 325.6 to 364
      // steps up. Anything between only takes the focus, and DragMenuSlider sets the value while
      // the button is held.
      if (Within(c.x, w.left - 64, w.right + 64) && Within(c.y, w.bottom, w.top)) {
        if (c.x <= w.left - 25.6f) w.value = StepValue(w.value, -1, w.steps);
        if (c.x >= w.right + 25.6f) w.value = StepValue(w.value, 1, w.steps);
        g_MenuFocus = index;
      }
      return true;
    case MenuWidgetType::VerticalSlider:
      // The new-stage sequence holds the stage choice from its first frame.
      if (StageChoiceLocked()) return false;
      if (!g_CharacterPageOpen && Within(c.y, w.bottom - 76.8f, w.top + 76.8f) && Within(c.x, w.left, w.right)) {
        if (c.y >= w.top) w.value = StepValue(w.value, -1, w.steps);
        if (c.y <= w.bottom) w.value = StepValue(w.value, 1, w.steps);
        g_MenuFocus = index;
      }
      return true;
    default: break;
  }
  if (!StrictlyInside(w, c)) return true;
  switch (w.type) {
    case MenuWidgetType::CheckBox:
      w.checked = !w.checked;
      g_MenuFocus = index;
      break;
    case MenuWidgetType::EntryField:
      w.checked = !w.checked;
      g_MenuFocus = index;
      g_TextEntryActive = true;
      break;
    case MenuWidgetType::Selectable:
    case MenuWidgetType::ListEntry: g_MenuFocus = index; break;
    // Posted as a key press, so the click takes the same way through HandleMenuKeys as the
    // keyboard. It replaces an Enter that the same click may have posted for a button.
    case MenuWidgetType::LeftKey: g_MenuPendingKey = kKeyLeft; break;
    case MenuWidgetType::RightKey: g_MenuPendingKey = kKeyRight; break;
    case MenuWidgetType::Link:
      // Set before the page opens, since OnMenuPageOpened focuses the row of g_ChosenProfileIndex.
      g_ChosenProfileIndex = g_ProfileIndex;
      OpenMenuPage(u"profiles");
      break;
    case MenuWidgetType::StageChoice:
      // Choosing a stage moves the stage slider's record, when there is one; g_StageIndex is not
      // touched here.
      if (g_StageSliderWidget && !StageChoiceLocked()) g_StageSliderWidget->value = w.value;
      break;
    case MenuWidgetType::CharacterChoice:
      g_StageMap.characterIndex = w.value;
      OpenMenuPage(u"persmenu");
      break;
    default: break;
  }
  return true;
}

// The caller must have checked that there is room for one more unit. Typing C into "ABD" with the
// caret at 2 moves D up, giving "ABCD" with the caret at 3; the terminator is overwritten by the
// shift and written again.
void InsertTypedCharacter(char16_t c) {
  for (int i = g_TypedNameLength; i > g_TypedNameCaret; i--) g_TypedName[i] = g_TypedName[i - 1];
  g_TypedName[g_TypedNameCaret++] = c;
  g_TypedName[++g_TypedNameLength] = 0;
}

// Needs `at` below the length. The loop also copies the terminator down: removing position 1 of
// "ABCD" leaves "ACD".
void DeleteTypedCharacter(int at) {
  for (int i = at; i < g_TypedNameLength; i++) g_TypedName[i] = g_TypedName[i + 1];
  g_TypedNameLength--;
}

// Name entry; false when the key is spent and the handling ends.
bool HandleNameEntry(int32_t key) {
  // The length is taken from the text again each time, because other code fills g_TypedName too,
  // and the caret is pulled back into it before it is used as an index.
  g_TypedNameLength = (int32_t)WideLength(g_TypedName);
  if (g_TypedNameCaret > g_TypedNameLength) g_TypedNameCaret = g_TypedNameLength;
  switch (key) {
    case kKeyBackspace:
      if (g_TypedNameCaret > 0) DeleteTypedCharacter(--g_TypedNameCaret);
      return true;
    case kKeyEnd: g_TypedNameCaret = g_TypedNameLength; return true;
    case kKeyHome: g_TypedNameCaret = 0; return true;
    case kKeyLeft:
      if (g_TypedNameCaret > 0) g_TypedNameCaret--;
      // Left and Right end here so that moving the caret does not also move the menu selection.
      return false;
    case kKeyRight:
      if (g_TypedNameCaret < g_TypedNameLength) g_TypedNameCaret++;
      return false;
    case kKeyDelete:
      if (g_TypedNameCaret < g_TypedNameLength) DeleteTypedCharacter(g_TypedNameCaret);
      return true;
    default: break;
  }
  bool letter = key >= 'A' && key <= 'Z', digit = key >= '0' && key <= '9';
  // Both limits are tested on the text before the insertion, so the last accepted character may
  // end beyond the width limit, while the character count is exact.
  if ((letter || digit || key == kKeySpace) && GetTextWidth(g_TypedName, 16) < kMaxTypedNameWidth &&
      g_TypedNameLength < kMaxTypedCharacters)
    InsertTypedCharacter((char16_t)(letter && g_TypedNameCaret > 0 ? key + 32 : key));
  return true;
}

// The page rules before the key acts; false when the key is spent.
bool ApplyPageKeyRules(int32_t* key) {
  // With the profile table full, Enter on the "newprofile" item is dropped before the closing
  // slide starts.
  if (OnPage(u"profiles") && *key == kKeyEnter && g_ProfileCount >= kMaxProfiles &&
      IsMenuPage(GetMenuItem(g_MenuSelection), u"newprofile"))
    return false;
  if (OnPage(u"levelcomplete")) {
    if (*key == kKeyEsc) *key = kKeyEnter;
    // The first Enter on the page, or Esc turned into Enter, is only noted; the next one goes on
    // to the selected item.
    if (*key == kKeyEnter && !g_LevelCompleteKeySeen) {
      g_LevelCompleteKeySeen = true;
      return false;
    }
  }
  if (OnPage(u"hiscore") && (*key == kKeyLeft || *key == kKeyRight)) return false;
  if (OnPage(u"credits")) {
    // This runs on every update, mostly with no key. Without this test the credits would close at
    // once, because any value going on from here becomes Esc.
    if (!*key) return false;
    *key = kKeyEsc;
  }
  if ((OnPage(u"loadgamequest") || OnPage(u"defeat")) && *key == kKeyEsc) return false;
  return true;
}

// Wraps at both ends: with 4 items, 3 + 1 gives 0 and 0 - 1 gives 3. From no selection (-1),
// forward gives 0 and backward gives 3.
void MoveSelection(int delta) {
  int count = g_CurrentMenuPage ? g_CurrentMenuPage->childCount : 0;
  if (count <= 0) return;
  int next = g_MenuSelection + delta;
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  g_MenuSelection = next;
}

void HandleKey(int32_t key) {
  switch (key) {
    case kKeyEnter:
      if (g_MenuSelection >= 0) {
        PlaySoundEffectAtVolume("menu.ogg", 1.0f);
        // Only the flag is set now. The item is looked up when the closing slide ends, so neither
        // the selection nor the current page may change until then.
        g_MenuActivatePending = true;
        StartClosingSlide();
      } else {
        ToggleFocusedWidget();
      }
      break;
    case kKeyEsc:
      // Esc does nothing on these two pages, which are left through their items.
      if (OnPage(u"newprofile") || OnPage(u"messageboxok")) break;
      g_MenuBackPending = true;
      StartClosingSlide();
      g_MenuSelection = 0;
      break;
    case kKeySpace: ToggleFocusedWidget(); break;
    case kKeyLeft:
    case kKeyUp: MoveSelection(-1); break;
    case kKeyRight:
    case kKeyDown: MoveSelection(1); break;
    default: break;
  }
}

// The focus serves as a profile index, so the page has to register the row of profile i as widget
// i. Without a valid row the name is empty.
const char16_t* FocusedProfileName() {
  return g_MenuFocus >= 0 && g_MenuFocus < g_ProfileCount ? g_Profiles[g_MenuFocus].name : u"";
}

// The box itself does not know the question; the page that opened it, stored as its parent by
// ShowMessageBox, decides what Yes means.
void AnswerYes() {
  MenuPage* asker = CurrentParent();
  if (IsMenuPage(asker, u"main")) {
    g_QuitRequested = 1;
  } else if (IsMenuPage(asker, u"profiles")) {
    DeleteProfile(g_ChosenProfileIndex);
    // Moves the focus to the row before the deleted one when "profiles" opens again: deleting
    // profile 2 focuses profile 1.
    g_ChosenProfileIndex--;
    if (g_ProfileCount == 0) {
      g_MenuFocus = 0;
      g_ChosenProfileIndex = 0;
      // The last profile is gone, so the player is sent to create one instead of returning to an
      // empty list.
      OpenMenuPage(u"newprofile");
    } else {
      ActivateMenuBack();
    }
  } else {
    // From "defeat" the level is skipped once; every asker gets its page back,
    // so that no collapsed box is left in front of it.
    if (IsMenuPage(asker, u"defeat")) g_LevelIndex++;
    ActivateMenuBack();
  }
}

void AnswerOk() {
  if (OnPage(u"target2")) {
    g_GameDialogOpen = 0;
  } else if (OnPage(u"target")) {
    g_ListSlideTimer = 0;
    g_ReadyGoTimer = 0;
    g_GameDialogOpen = 0;
  } else if (OnPage(u"persmenu")) {
    ActivateMenuBack();
  } else if (IsMenuPage(CurrentParent(), u"defeat") ||
             (GetText(u"nomorelives") && !WideCompare(g_MessageText, GetText(u"nomorelives")))) {
    // A box opened from "defeat", or one showing the "nomorelives" text, gives its asker back. Any
    // other OK leads to the main menu.
    ActivateMenuBack();
  } else {
    SwitchToMenuScreen();
    OpenMenuPage(u"main");
  }
}

// Opens an item as a page of its own, returning to the current page.
void OpenItemPage(MenuPage* item) {
  // An item can be listed by more than one page, so its parent is set to the page it was opened
  // from, for Back to return there. "credits" keeps the parent it was built with.
  if (!IsMenuPage(item, u"credits")) item->parent = g_CurrentMenuPage;
  OpenMenuPageRecord(item);
  g_MenuSelection = 0;
}

bool ItemIs(const MenuPage* item, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names)
    if (IsMenuPage(item, name)) return true;
  return false;
}

}  // namespace

void OnMenuKey(int32_t key) {
  // A key pressed during a slide is dropped, not kept for the page that opens next.
  if (SlideRuns()) return;
  g_MenuPendingKey = key;
  // Esc while a stage is played closes a dialog at once, except where the
  // page's own Esc starts play again or must not act.
  if (key == kKeyEsc && g_GameSessionActive && g_CurrentScreen == &g_GameplayScreen && !PageHasOwnEscape()) {
    g_GameDialogOpen = 0;
    g_MenuPendingKey = 0;
  }
}

void OnMenuClick() {
  if (g_MenuDismissed) {
    g_MenuDismissed = false;
    OpenMenuPage(u"main");
    return;
  }
  // A click during a slide would post Enter for the page that opens next.
  if (SlideRuns()) return;
  g_MenuMouseHeld = true;
  // Counts the click as a movement, because UpdateMenuHover returns a button's index only after
  // one. A click with a resting mouse would otherwise hit no button.
  g_MenuMouseMoved = true;
  if (OnPage(u"credits")) {
    g_MenuPendingKey = kKeyEnter;
    return;
  }
  if (UpdateMenuHover() >= 0) g_MenuPendingKey = kKeyEnter;
  CVec2 cursor;
  GetMouseScenePos(&cursor.x, &cursor.y);
  // The widgets get the click even when a button took it. ClickWidget returns false to keep it
  // from the widgets that follow.
  for (int i = 0; i < g_MenuWidgetCount; i++)
    if (!ClickWidget(g_MenuWidgets[i], i, cursor)) return;
}

void OnMenuDoubleClick() {
  CVec2 c;
  GetMouseScenePos(&c.x, &c.y);
  for (int i = 0; i < g_MenuWidgetCount; i++) {
    MenuWidget& w = g_MenuWidgets[i];
    if (!StrictlyInside(w, c)) continue;
    if (w.type == MenuWidgetType::StageChoice) {
      if (StageChoiceLocked()) return;
      if (g_StageSliderWidget) g_StageSliderWidget->value = w.value;
      // Written directly because CanStartSelectedStage tests g_StageIndex right away, without
      // waiting for the next drawing to read the slider.
      g_StageIndex = w.value;
      if (CanStartSelectedStage()) StartSelectedStage();
      return;
    }
    if (w.type == MenuWidgetType::ListEntry) {
      g_MenuFocus = i;
      // Acts as if the row had been focused and the "selectprofile" item chosen with Enter, so the
      // closing slide runs as usual and ActivateMenuItem reads the focused row.
      g_MenuSelection = FindChildPageIndex(g_CurrentMenuPage, FindMenuPage(u"selectprofile"));
      g_MenuPendingKey = kKeyEnter;
      return;
    }
  }
  // A double click on anything else counts as an ordinary click, so quick clicks on a button or
  // slider are not lost.
  OnMenuClick();
}

void OnMenuButtonUp() { g_MenuMouseHeld = false; }

void OnMenuMouseMove() { g_MenuMouseMoved = true; }

void HandleMenuKeys() {
  int32_t key = g_MenuPendingKey;
  // Cleared before the key is handled, so one press acts in one update only.
  g_MenuPendingKey = 0;
  if (g_TextEntryActive && !HandleNameEntry(key)) return;
  // Must come before the progress test below: a dismissed menu stands at progress 1, and that test
  // would keep every key from bringing it back.
  if (g_MenuDismissed && key) {
    g_MenuDismissed = false;
    OpenMenuPage(u"main");
    return;
  }
  // A page whose closing slide has ended is not on show; keys do not reach it.
  if (g_MenuSlideProgress >= 1) return;
  if (!ApplyPageKeyRules(&key)) return;
  HandleKey(key);
}

// Runs after the closing slide, with the closed page still current. Items are recognised by name,
// and a name without a rule opens as a page. Actions that open no page leave the menu collapsed,
// which is what returning to play relies on.
void ActivateMenuItem() {
  g_MenuActivatePending = false;
  MenuPage* item = GetMenuItem(g_MenuSelection);
  if (!item) return;
  if (IsMenuPage(item, u"resume game")) {
    g_GameDialogOpen = 0;
  } else if (IsMenuPage(item, u"skip level")) {
    ShowMessageBox(TextOrEmpty(u"skipquest"), false);
  } else if (IsMenuPage(item, u"restart level")) {
    StartLevelWithTargetDialog();
  } else if (IsMenuPage(item, u"selectprofile")) {
    // The focus is read before the page opens, since opening one resets it to -1.
    SelectProfile(g_MenuFocus);
    OpenMenuPage(u"main");
  } else if (IsMenuPage(item, u"rename")) {
    // The text must be in place before the page opens, because OnMenuPageOpened takes its length.
    // The focused index is saved as well, as "okrename" needs it after the focus has been reset.
    WideCopy(g_TypedName, kTypedNameLength, FocusedProfileName());
    g_ChosenProfileIndex = g_MenuFocus;
    OpenItemPage(item);
  } else if (IsMenuPage(item, u"okrename")) {
    // When the name is refused, the same page opens again with the typed text kept. The
    // "newprofile" page does the same below, but its opening rules empty the text.
    if (RenameProfile(g_ChosenProfileIndex, g_TypedName)) OpenMenuPage(u"profiles");
    else OpenMenuPageRecord(g_CurrentMenuPage);
  } else if (IsMenuPage(item, u"remove")) {
    g_ChosenProfileIndex = g_MenuFocus;
    ShowMessageBox(TextOrEmpty(u"removeplayer"), false);
  } else if (IsMenuPage(item, u"oknewprofile")) {
    if (AddProfile(g_TypedName)) OpenMenuPage(u"main");
    else OpenMenuPageRecord(g_CurrentMenuPage);
  } else if (IsMenuPage(item, u"main")) {
    g_MenuSelection = 0;
    g_GameSessionActive = false;
    SwitchToMenuScreen();
    OpenMenuPage(u"main");
  } else if (IsMenuPage(item, u"oknextlevel")) {
    StartNextLevel();
  } else if (IsMenuPage(item, u"ok")) {
    AnswerOk();
  } else if (IsMenuPage(item, u"continue")) {
    g_GameDialogOpen = 0;
    g_PauseTimer = -1;
  } else if (ItemIs(item, {u"back_newgame", u"back", u"cancel", u"no"})) {
    ActivateMenuBack();
  } else if (IsMenuPage(item, u"yes")) {
    AnswerYes();
  } else if (IsMenuPage(item, u"tryagain")) {
    g_DefeatTimer = -1;
    g_RetryTimer = 0;
    StartTransition(2);
  } else if (IsMenuPage(item, u"tomap")) {
    SwitchToMenuScreen();
    OpenMenuPage(u"newgame");
  } else if (IsMenuPage(item, u"start")) {
    // A stage not reached yet, or the new-stage animation, keeps the map.
    if (CanStartSelectedStage()) StartSelectedStage();
    else OpenMenuPageRecord(g_CurrentMenuPage);
  } else if (IsMenuPage(item, u"exit")) {
    ShowMessageBox(TextOrEmpty(u"quit"), false);
  } else if (IsMenuPage(item, u"apply")) {
    // Must come first: it acts only while "options" is current, and Back changes the page.
    ApplyVideoOptions();
    ActivateMenuBack();
  } else if (IsMenuPage(item, u"default")) {
    ResetPageDefaults();
    // Opening the page again makes its widgets take the new defaults from the variables. Otherwise
    // the records would put their old values back.
    OpenMenuPageRecord(g_CurrentMenuPage);
    g_MenuSelection = 0;
  } else {
    OpenItemPage(item);
  }
}

void ActivateMenuBack() {
  MenuPage* page = g_CurrentMenuPage;
  // Worked out before the page changes: the position of this page among its parent's items.
  // Leaving the third item of a page gives 2, and a page that is not among them, such as a message
  // box, gives 0.
  int r = page ? FindChildPageIndex(page->parent, page) : 0;
  if (OnPage(u"target")) {
    g_ListSlideTimer = 0;
    g_ReadyGoTimer = 0;
    g_GameDialogOpen = 0;
  } else if (OnPage(u"target2") || OnPage(u"gameplay")) {
    g_GameDialogOpen = 0;
  } else if (OnPage(u"credits")) {
    IMenu::SetMode(0);
    SelectMusic(0);
    OpenParent();
  } else if (OnPage(u"main")) {
    g_MenuDismissed = true;
  } else if (OnPage(u"adventure")) {
    OpenMenuPage(u"main");
  } else if (OnPage(u"gamepause")) {
    g_GameDialogOpen = 0;
    g_PauseTimer = -1;
  } else if (OnPage(u"persmenu")) {
    OpenParent();
  } else if (OnPage(u"options")) {
    SavePlayerData();
    OpenParent();
  } else {
    OpenParent();
  }
  // Set after the page has opened, because opening zeroes the selection. The parent then shows the
  // item the player came from as selected.
  g_MenuSelection = r;
  g_MenuBackPending = false;
}

// Called by OpenMenuPageRecord when the page is already current and the focus is cleared, so a
// focus set here stays. A selection set here would be lost.
void OnMenuPageOpened() {
  // Set while "persmenu" is open: whatever page replaces it clears it.
  g_CharacterPageOpen = OnPage(u"persmenu");
  // A press belongs to the page it was made on; its release may have gone to
  // game play (the map's arrow starts a stage on the press), so a new page
  // starts with none held and drags no slider.
  g_MenuMouseHeld = false;
  if (OnPage(u"main")) {
    IMenu::SetMode(0);
    SelectMusic(0);
  } else if (OnPage(u"newgame")) {
    EvictManagedResources();
    // The stage index is clamped before it picks a marker, and a marker whose map point is out of
    // range uses point 0.
    int stage = g_StageIndex < 0 ? 0 : g_StageIndex >= kStageCount ? kStageCount - 1 : g_StageIndex;
    int point = g_StageMap.markers[stage].mapPoint;
    const MapPoint& p = g_MapPoints[point >= 0 && point < kMapPointCount ? point : 0];
    g_StageMap.arrowPos = CVec2(p.x, p.y);
    g_StageMap.arrowHeading = p.heading;
    g_StageMap.arrowTimer = 2000;
    // Scrolls so that up to two stages lie before the current one: stage 5 gives column 3 and 294,
    // stages 0 to 2 give 0, and 19 or later stops at 1666. Scroll and target get the same value,
    // so the map opens without moving.
    int column = stage - 2 < 0 ? 0 : stage - 2 > 17 ? 17 : stage - 2;
    g_StageMap.scroll = g_StageMap.scrollTarget = 98.0f * (float)column;
    IMenu::SetMode(1);
  } else if (OnPage(u"options")) {
    // The check box works on this copy. The display mode changes only when ApplyVideoOptions finds
    // the copy different from g_Fullscreen.
    g_FullscreenChoice = g_Fullscreen == 1;
  } else if (OnPage(u"profiles")) {
    g_MenuFocus = g_ChosenProfileIndex;
  } else if (OnPage(u"rename")) {
    g_TextEntryActive = true;
    g_TypedNameLength = (int32_t)WideLength(g_TypedName);
    g_TypedNameCaret = 0;
  } else if (OnPage(u"newprofile")) {
    IMenu::SetMode(0);
    g_TextEntryActive = true;
    g_TypedNameCaret = 0;
    g_TypedNameLength = 0;
    g_TypedName[0] = 0;
  } else if (OnPage(u"credits")) {
    g_CreditIndex = 0;
    g_CreditTimer = 0;
    IMenu::SetMode(2);
    SelectMusic(1);
  } else if (OnPage(u"hiscore")) {
    g_TextEntryActive = false;
  }
}

// Returns 0 both for the first child and when nothing is found, so the result can serve as a
// selection without a test.
int FindChildPageIndex(const MenuPage* parent, const MenuPage* page) {
  if (!parent || !page) return 0;
  for (int i = 0; i < parent->childCount; i++)
    if (parent->children[i] == page) return i;
  return 0;
}

bool CanStartSelectedStage() {
  // g_UnlockAllStages lifts only the progress limit. The index range and the stage lock still
  // apply.
  bool reached = g_UnlockAllStages || g_StageIndex <= GetReachedStage();
  return reached && g_StageIndex >= 0 && g_StageIndex < kStageCount && !StageChoiceLocked();
}

void StartSelectedStage() {
  // The stage may start from the character page (its arrow); the page is left.
  g_CharacterPageOpen = false;
  g_IdleScreen.SetNextScreen(&g_GameplayScreen);
}

void ApplyVideoOptions() {
  if (!OnPage(u"options") || (int32_t)g_FullscreenChoice == g_Fullscreen) return;
  g_Fullscreen = g_FullscreenChoice ? 1 : 0;
  g_PresentParams.BackBufferWidth = 800;
  g_PresentParams.BackBufferHeight = 600;
  // Fullscreen uses a borderless topmost window, windowed mode a caption with a minimise box. The
  // reset is requested last, once the mode, the buffer size and the styles are set.
  if (g_Fullscreen) {
    SetWindowLongA(g_Window, GWL_STYLE, (LONG)WS_POPUP);
    SetWindowLongA(g_Window, GWL_EXSTYLE, (LONG)(WS_EX_APPWINDOW | WS_EX_TOPMOST));
  } else {
    SetWindowLongA(g_Window, GWL_STYLE, (LONG)(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    SetWindowLongA(g_Window, GWL_EXSTYLE, 0);
  }
  RequestDeviceReset();
}

void ResetPageDefaults() {
  if (OnPage(u"video")) {
    SetGamma(0.5f);
    g_VSync = 0;
    // The default is the second entry of the list, so with fewer than two the current resolution
    // is kept.
    if (g_ResolutionCount > 1) {
      g_CurrentResolution = 1;
      g_PresentParams.BackBufferWidth = (UINT)g_Resolutions[1].width;
      g_PresentParams.BackBufferHeight = (UINT)g_Resolutions[1].height;
    }
    RequestDeviceReset();
  } else if (OnPage(u"audio")) {
    g_MusicVolume = 50;
    g_SoundVolume = 50;
    ApplyVolumes();
  }
}
