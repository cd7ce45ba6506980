// The "MiniGames" window's panel: draws g_MiniGamesDialog and hands its
// events to the model.
#include <imgui.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "editor/minigames_window.h"
#include "editor/panels/panels.h"

namespace {

// Shows the model's state and the current g_MiniGame settings each frame and reports picks,
// numbers and slider moves back to the model. The typed phrase is the exception: it is written
// straight into the model's text1075 and takes effect through the Update button's command. Phrases
// are UTF-16 in the model and UTF-8 in ImGui, so they are converted both ways here, while file
// names and labels go through PanelText.
const ImVec2 kWindowPos(600, 0), kWindowSize(200, 596);

// UTF-16 to UTF-8 and back for the phrase edit; unpaired surrogates become '?'.
void WideToUtf8(const char16_t* text, char* out, int capacity) {
  int n = 0;
  for (int i = 0; text[i]; i++) {
    uint32_t c = text[i];
    // Looking one unit ahead stays inside the text: at the end it meets the terminating zero,
    // which is no low surrogate.
    if (c >= 0xD800 && c < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      i++;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = '?';
    }
    int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    // Stops before a character that would not fit whole with the terminator, so a sequence is
    // never cut in half.
    if (n + size >= capacity) break;
    if (size == 1) {
      out[n++] = (char)c;
    } else {
      // The lead byte takes the top bits and each further byte six more: 0x416 has size 2 and
      // becomes D0 96.
      int shift = 6 * (size - 1);
      out[n++] = (char)((size == 2 ? 0xC0 : size == 3 ? 0xE0 : 0xF0) | (c >> shift));
      for (shift -= 6; shift >= 0; shift -= 6) out[n++] = (char)(0x80 | ((c >> shift) & 0x3F));
    }
  }
  out[n] = 0;
}

void Utf8ToWide(const char* text, char16_t* out, int capacity) {
  int n = 0;
  const unsigned char* p = (const unsigned char*)text;
  // Keeps room for a surrogate pair and the terminator, so a capacity of 256 ends with at most 255
  // units.
  while (*p && n + 2 < capacity) {
    uint32_t c = *p++;
    // The lead byte tells how many bytes follow, and the mask below strips its marker bits.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
    // Stops early at a byte that is no continuation, the terminator included, so a sequence cut
    // short cannot run past the end of the text.
    for (; more > 0 && (*p & 0xC0) == 0x80; more--) c = (c << 6) | (*p++ & 0x3F);
    if (c >= 0x10000) {
      // The reverse of the pairing above: 0x1F600 less 0x10000 is 0xF600, which splits into D83D
      // and DE00.
      out[n++] = (char16_t)(0xD800 + ((c - 0x10000) >> 10));
      out[n++] = (char16_t)(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out[n++] = (char16_t)c;
    }
  }
  out[n] = 0;
}

void NumberEdit(const char* label, int control, int value, int low, int high, bool enabled = true) {
  ImGui::TextUnformatted(label);
  ImGui::SameLine(70);
  ImGui::SetNextItemWidth(90);
  ImGui::PushID(control);
  if (!enabled) ImGui::BeginDisabled();
  int shown = value;
  // A number out of range is dropped, not clamped: with 3 to 8 allowed, typing 9 sends nothing to
  // the model.
  if (ImGui::InputInt("##n", &shown) && shown != value && shown >= low && shown <= high)
    g_MiniGamesDialog.OnNumberChange(control, shown);
  if (!enabled) ImGui::EndDisabled();
  ImGui::PopID();
}

void PictureCombo() {
  MiniGamesDialog& dialog = g_MiniGamesDialog;
  char preview[96] = "";
  if (dialog.selection1008 >= 0) PanelText(dialog.pictures[dialog.selection1008], preview, sizeof preview);
  ImGui::TextUnformatted("Picture:");
  ImGui::SameLine(70);
  ImGui::SetNextItemWidth(-1);
  if (ImGui::BeginCombo("##1008", preview)) {
    // The "*.jpg" names come first in pictures, so stopping at jpegCount leaves out the "*.tga"
    // ones, and a row here is the same index into pictures as in the figure file list.
    for (int i = 0; i < dialog.jpegCount; i++) {
      char name[96];
      ImGui::PushID(i);
      if (ImGui::Selectable(PanelText(dialog.pictures[i], name, sizeof name), i == dialog.selection1008))
        dialog.OnPictureSelect(i);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
}

void Figures() {
  MiniGamesDialog& dialog = g_MiniGamesDialog;
  if (!dialog.enabledFigures) ImGui::BeginDisabled();
  if (ImGui::BeginListBox("##1047", ImVec2(-1, 110))) {
    for (int i = 0; i < dialog.pictureCount; i++) {
      char name[96];
      ImGui::PushID(i);
      if (ImGui::Selectable(PanelText(dialog.pictures[i], name, sizeof name), i == dialog.selection1047))
        dialog.OnFigureFileSelect(i);
      ImGui::PopID();
    }
    ImGui::EndListBox();
  }
  if (ImGui::Button("Add", ImVec2(60, 20))) dialog.OnCommand(kAddFigureButton);
  ImGui::SameLine(110);
  if (ImGui::Button("Remove", ImVec2(60, 20))) dialog.OnCommand(kRemoveFigureButton);
  if (ImGui::BeginListBox("##1072", ImVec2(-1, 80))) {
    // The chosen figures are read from the settings themselves, not from a copy in the dialog; the
    // second test keeps a large count inside mg_figure.
    for (int i = 0; i < g_MiniGame.mg_numfigures && i < kMaxFigures; i++) {
      char name[96];
      ImGui::PushID(i);
      if (ImGui::Selectable(PanelText(g_MiniGame.mg_figure[i], name, sizeof name), i == dialog.selection1072))
        dialog.OnFigureSelect(i);
      ImGui::PopID();
    }
    ImGui::EndListBox();
  }
  if (!dialog.enabledFigures) ImGui::EndDisabled();
}

void CheckBox(const char* cp1251Label, int control, bool checked) {
  char label[96];
  bool shown = checked;
  if (ImGui::Checkbox(PanelText(cp1251Label, label, sizeof label), &shown)) g_MiniGamesDialog.OnCommand(control);
}

void Slider(const char* cp1251Label, const char* value, int control, int position, int low, int high, bool enabled) {
  char label[96];
  ImGui::Text("%s %s", PanelText(cp1251Label, label, sizeof label), value);
  if (!enabled) ImGui::BeginDisabled();
  // Both sliders are named "##s", and the control id tells them apart.
  ImGui::PushID(control);
  ImGui::SetNextItemWidth(-1);
  int shown = position;
  if (ImGui::SliderInt("##s", &shown, low, high)) g_MiniGamesDialog.OnScroll(control, shown);
  ImGui::PopID();
  if (!enabled) ImGui::EndDisabled();
}

void Phrase() {
  MiniGamesDialog& dialog = g_MiniGamesDialog;
  const MiniGameSettings& mg = g_MiniGame;
  if (!dialog.enabledPhrase) ImGui::BeginDisabled();
  // "Do not centre on Y", "Shuffle the sentence", "Letter multiplier:".
  CheckBox("\xCD\xE5 \xF6\xE5\xED\xF2\xF0\xEE\xE2\xE0\xF2\xFC \xEF\xEE Y", kOneStringBox, mg.mg_one_string);
  CheckBox("\xCF\xE5\xF0\xE5\xEC\xE5\xF8\xE0\xF2\xFC \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE5", kMixPhraseBox,
           mg.mg_mix_phrase);
  // Passed as enabled because the surrounding block already greys it along with the rest of the
  // phrase controls.
  Slider("\xCC\xED\xEE\xE6\xE8\xF2\xE5\xEB\xFC \xE4\xEB\xFF \xE1\xF3\xEA\xE2:", dialog.text1088, kLetterScaleSlider,
         dialog.position1087, 0, 100, true);
  // The disabled block is closed here and opened again below because the position slider has its
  // own flag, and ImGui cannot enable an item inside a disabled block.
  if (!dialog.enabledPhrase) ImGui::EndDisabled();
  // "Y position:"
  Slider("\xCF\xEE\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xEF\xEE Y:", dialog.text1080, kPhrasePositionSlider,
         dialog.position1078, -180, 180, dialog.enabled1078);
  if (!dialog.enabledPhrase) ImGui::BeginDisabled();
  // Enough for 255 UTF-16 units at three bytes each, 765 in all; a surrogate pair needs just four
  // bytes for its two units.
  char text[1024];
  WideToUtf8(dialog.text1076, text, sizeof text);
  ImGui::TextWrapped("%s", text[0] ? text : "Static");
  // The buffer can be reused because TextWrapped has finished with the stored phrase by now.
  WideToUtf8(dialog.text1075, text, sizeof text);
  ImGui::SetNextItemWidth(-1);
  // 256 is the size of text1075.
  if (ImGui::InputText("##1075", text, sizeof text)) Utf8ToWide(text, dialog.text1075, 256);
  if (ImGui::Button("Update", ImVec2(80, 20))) dialog.OnCommand(kTakePhraseButton);
  if (!dialog.enabledPhrase) ImGui::EndDisabled();
}

}  // namespace

void DrawMiniGamesPanel() {
  MiniGamesDialog& dialog = g_MiniGamesDialog;
  char title[160];
  PanelText(dialog.title, title, sizeof title);
  // ImGui takes the window's id from "###" on, so the window keeps its place and size when the
  // visible title changes.
  snprintf(title + strlen(title), sizeof title - strlen(title), "###MiniGames");
  ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(kWindowSize, ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin(title, &open)) {
    if (ImGui::IsWindowHovered()) dialog.OnMouseMove();
    PictureCombo();
    NumberEdit("Game type:", kMiniGameKindEdit, dialog.value1007, 0, 3);
    NumberEdit("Width:", kBoardWidthEdit, dialog.value1060, 3, 8);
    NumberEdit("Height:", kBoardHeightEdit, dialog.value1068, 3, 8);
    ImGui::Text("Figures: %i", dialog.value1071);
    Figures();
    Phrase();
  }
  ImGui::End();
  if (!open) dialog.OnClose();
}
