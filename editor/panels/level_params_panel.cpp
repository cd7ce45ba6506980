// The "Level Params" window's panel: draws g_LevelParamsDialog top to bottom
// in the dialog's order and hands its events to the model.
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/level_params_window.h"
#include "editor/panels/panels.h"
#include "game/catalog/game_objects.h"
#include "platform/win32/codepage.h"

namespace {

// Rebuilds the whole window from the model each frame and reports clicks, picks and typing through
// its On... methods; the widgets edit local copies, so what stays on screen is what the model
// accepted. Model text is Windows-1251 and passes through PanelText on its way to ImGui, and the
// typed time is converted back. The small helpers each draw one control, and DrawLevelParamsPanel
// fixes their order.
const ImVec2 kWindowPos(400, 0), kWindowSize(200, 596);
const ImVec2 kHalfButton(88, 20);
constexpr float kListHeight = 190;

void Label(const char* cp1251) {
  char text[128];
  ImGui::TextUnformatted(PanelText(cp1251, text, sizeof text));
}

// Pushes ImGui's disabled state for a false flag and does nothing for a true one, so the matching
// EndEnabled needs the same value to keep the pushes and pops balanced.
void BeginEnabled(bool enabled) {
  if (!enabled) ImGui::BeginDisabled();
}
void EndEnabled(bool enabled) {
  if (!enabled) ImGui::EndDisabled();
}

// A read-only number with a spin control's two arrows.
void SpinNumber(int control, const char* text, int low, int high, bool enabled) {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  // The control id sets this spin's "##n", "##down" and "##up" apart from those of the other spin
  // in the window.
  ImGui::PushID(control);
  BeginEnabled(enabled);
  char shown[kNumberText];
  snprintf(shown, sizeof shown, "%s", text);
  ImGui::SetNextItemWidth(48);
  ImGui::InputText("##n", shown, sizeof shown, ImGuiInputTextFlags_ReadOnly);
  // The number is parsed from the model's text; text that does not start with a number gives 0.
  int value = atoi(text);
  ImGui::SameLine(0, 2);
  // Holding an arrow down repeats the step, as a spin control does.
  ImGui::PushButtonRepeat(true);
  // The limit is tested before the step, so the model is never sent a value past it by a step:
  // with a range of 0 to 5 and "5" shown, up sends nothing and down sends 4.
  if (ImGui::ArrowButton("##down", ImGuiDir_Down) && value > low) dialog.OnNumberChange(control, value - 1);
  ImGui::SameLine(0, 2);
  if (ImGui::ArrowButton("##up", ImGuiDir_Up) && value < high) dialog.OnNumberChange(control, value + 1);
  ImGui::PopButtonRepeat();
  EndEnabled(enabled);
  ImGui::PopID();
}

void ModeCombo() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  char preview[96] = "";
  // With a negative selection the preview stays empty.
  if (dialog.selection1008 >= 0) PanelText(kGameModeNames[dialog.selection1008], preview, sizeof preview);
  ImGui::SetNextItemWidth(-1);
  // EndCombo may be called only after BeginCombo returned true, so a closed list leaves here.
  if (!ImGui::BeginCombo("##1008", preview)) return;
  for (int i = 0; i < kGameModeCount; i++) {
    char name[96];
    // Ids come from the index, so equal names or an empty one still make separate rows.
    ImGui::PushID(i);
    if (ImGui::Selectable(PanelText(kGameModeNames[i], name, sizeof name), i == dialog.selection1008))
      dialog.OnGameModeSelect(i);
    ImGui::PopID();
  }
  ImGui::EndCombo();
}

void GroupCombo() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  char preview[96] = "";
  // The group table's size is checked as well as -1, so a selection beyond the loaded groups shows
  // an empty preview instead of reading past them.
  if (dialog.selection1035 >= 0 && dialog.selection1035 < g_ObjectGroupCount)
    PanelText(g_ObjectGroups[dialog.selection1035].name, preview, sizeof preview);
  BeginEnabled(dialog.enabled1035);
  ImGui::SetNextItemWidth(-1);
  if (ImGui::BeginCombo("##1035", preview, ImGuiComboFlags_HeightLarge)) {
    for (int i = 0; i < g_ObjectGroupCount; i++) {
      char name[96];
      ImGui::PushID(i);
      if (ImGui::Selectable(PanelText(g_ObjectGroups[i].name, name, sizeof name), i == dialog.selection1035))
        dialog.OnGroupSelect(i);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  EndEnabled(dialog.enabled1035);
}

void CheckBox(const char* cp1251Label, int control, bool checked) {
  char label[96];
  // ImGui flips this copy; the command carries just the control id, and the model's flag decides
  // what is drawn next frame.
  bool shown = checked;
  ImGui::PushID(control);
  if (ImGui::Checkbox(PanelText(cp1251Label, label, sizeof label), &shown)) g_LevelParamsDialog.OnCommand(control);
  ImGui::PopID();
}

// The typed time in seconds; every change reaches the model at once.
void TimeEdit() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  ImGui::TextUnformatted("Time:");
  ImGui::SameLine(60);
  // Room for UTF-8, where one Windows-1251 character can take up to three bytes.
  char text[4 * kNumberText];
  PanelText(dialog.text1064, text, sizeof text);
  ImGui::SetNextItemWidth(70);
  if (ImGui::InputText("##1064", text, sizeof text)) {
    char typed[kNumberText];
    // The model keeps the time as Windows-1251 text, so the edited UTF-8 is converted back before
    // it is handed over.
    Utf8ToCp1251(text, typed, sizeof typed);
    dialog.OnTimeEdit(typed);
  }
}

void TargetList() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  BeginEnabled(dialog.enabled1047);
  if (ImGui::BeginListBox("##1047", ImVec2(-1, kListHeight))) {
    // Bounded by the array as well as by the row count, so a count above kMaxTargetRows cannot
    // read past rows1047.
    for (int i = 0; i < dialog.rowCount1047 && i < kMaxTargetRows; i++) {
      char row[2 * kTargetRowText];
      ImGui::PushID(i);
      if (ImGui::Selectable(PanelText(dialog.rows1047[i], row, sizeof row), i == dialog.selection1047,
                            ImGuiSelectableFlags_AllowDoubleClick)) {
        // AllowDoubleClick makes the second press report too. The first click of a pair has
        // already selected the row, and the second goes to the double-click handler instead of
        // selecting again.
        if (ImGui::IsMouseDoubleClicked(0)) {
          dialog.OnTargetListDoubleClick(i);
        } else {
          dialog.OnTargetListSelect(i);
        }
      }
      ImGui::PopID();
    }
    ImGui::EndListBox();
  }
  EndEnabled(dialog.enabled1047);
}

void ListButton(const char* cp1251Label, int control) {
  char label[96];
  // The control id, not the label, keeps the buttons apart.
  ImGui::PushID(control);
  if (ImGui::Button(PanelText(cp1251Label, label, sizeof label), kHalfButton))
    g_LevelParamsDialog.OnCommand(control);
  ImGui::PopID();
}

void ListButtons() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  // One flag governs the four buttons together.
  BeginEnabled(dialog.enabledListButtons);
  ListButton("\xC4\xEE\xE1\xE0\xE2\xE8\xF2\xFC", kAddTargetButton);  // "Добавить"
  ImGui::SameLine();
  ListButton("\xD3\xE4\xE0\xEB\xE8\xF2\xFC", kRemoveTargetButton);  // "Удалить"
  ListButton("\xC2\xE2\xE5\xF0\xF5", kTargetUpButton);              // "Вверх"
  ImGui::SameLine();
  ListButton("\xC2\xED\xE8\xE7", kTargetDownButton);  // "Вниз"
  EndEnabled(dialog.enabledListButtons);
}

}  // namespace

void DrawLevelParamsPanel() {
  LevelParamsDialog& dialog = g_LevelParamsDialog;
  ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(kWindowSize, ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Level Params", &open)) {
    // The target list is a child window and needs the flag to count as part of the panel.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows)) dialog.OnMouseMove();
    Label("\xCC\xF3\xE7\xFB\xEA\xE0:");  // "Музыка:"
    SpinNumber(kMusicEdit, dialog.text1089, 0, kMaxMusic, true);
    Label("\xC8\xE3\xF0\xEE\xE2\xEE\xE9 \xF0\xE5\xE6\xE8\xEC:");  // "Игровой режим:"
    ModeCombo();
    CheckBox("\xD4\xEE\xED\xE0\xF0\xE8\xEA", kFlashlightBox, dialog.checked1062);  // "Фонарик"
    Label("\xC3\xF0\xF3\xEF\xEF\xE0:");  // "Группа:"
    GroupCombo();
    Label("\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2:");  // "Количество объектов:"
    SpinNumber(kTargetNumberEdit, dialog.text1004, dialog.spinLow1004, dialog.spinHigh1004, dialog.enabled1004);
    ImGui::SameLine();
    // This number is for display, so it is greyed whatever the model's flags say.
    ImGui::BeginDisabled();
    ImGui::SetNextItemWidth(-1);
    char available[kNumberText];
    snprintf(available, sizeof available, "%s", dialog.text1007);
    ImGui::InputText("##1007", available, sizeof available, ImGuiInputTextFlags_ReadOnly);
    ImGui::EndDisabled();
    TimeEdit();
    BeginEnabled(dialog.enabled1043);
    ImGui::SetNextItemWidth(-1);
    int position = dialog.position1043;
    // The empty format hides the number ImGui would otherwise print on the bar.
    if (ImGui::SliderInt("##1043", &position, 0, 100, "")) dialog.OnScroll(position);
    EndEnabled(dialog.enabled1043);
    Label("\xCA\xEE\xEB-\xE2\xEE \xEF\xE0\xF0:");  // "Кол-во пар:"
    ImGui::SameLine();
    ImGui::TextUnformatted(dialog.text1085);
    // The literal is split after \xC6 because a hex escape takes every hex digit that follows:
    // joined, the 0 would become part of the escape.
    CheckBox("\xC6" "0\xF1\xF2\xEA\xEE", kHardModeBox, dialog.checked1086);  // "Ж0стко"
    TargetList();
    ListButtons();
  }
  // End has to follow Begin even when Begin returned false for a collapsed window, so it stands
  // outside the block.
  ImGui::End();
  if (!open) dialog.OnClose();
}
