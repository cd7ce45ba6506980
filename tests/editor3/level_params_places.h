// Where a script finds the Level Params window's controls: client pixels of
// the editor's 800 x 600 window, with the window at its first place (the
// right of the view) after the Configure box "params dlg" opened it. Each
// click is a mouse move, a press and a release, a frame or more apart.
#pragma once

namespace level_params_places {

// Configure's "params dlg" box opens (and closes) the window.
constexpr int kParamsBoxX = 228, kParamsBoxY = 174;
// Music: the number's down and up arrows.
constexpr int kMusicDownX = 467, kMusicUpX = 489, kMusicY = 56;
// The game-mode combo; a click opens its list, where mode m is at
// (kListEntryX, kFirstModeEntryY + m * kEntryStep).
constexpr int kModeComboX = 495, kModeComboY = 98;
constexpr int kListEntryX = 450, kEntryStep = 18;
constexpr int kFirstModeEntryY = 123;
constexpr int kFlashlightBoxX = 418, kFlashlightBoxY = 121;
// The group combo (FindGroup only); its list starts with the catalogue's
// first group at kFirstGroupEntryY, in table order.
constexpr int kGroupComboX = 495, kGroupComboY = 164;
constexpr int kFirstGroupEntryY = 189;
// The target count's down and up arrows.
constexpr int kCountDownX = 467, kCountUpX = 489, kCountY = 206;
// The time in seconds: click, Ctrl+A, WM_CHAR for each digit, then Enter;
// while an edit line has the keyboard, keys (F2 too) stay with the panels.
constexpr int kTimeEditX = 495, kTimeEditY = 229;
// The Differences window's slider, 0 at the left to 100 at the right.
constexpr int kSliderLeftX = 410, kSliderRightX = 590, kSliderY = 252;
constexpr int kHardModeBoxX = 418, kHardModeBoxY = 296;
// Row r of the target list at (kListRowX, kFirstListRowY + r * kEntryStep);
// a double click (WM_LBUTTONDBLCLK) on a name opens its caption entry, whose
// edit line has the keyboard: WM_CHAR, then Enter (OK) or Esc (Cancel).
constexpr int kListRowX = 440, kFirstListRowY = 321;
constexpr int kAddButtonX = 451, kRemoveButtonX = 547, kAddRemoveY = 514;
constexpr int kUpButtonX = 451, kDownButtonX = 547, kUpDownY = 538;

}  // namespace level_params_places
