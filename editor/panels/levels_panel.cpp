// The "Levels" window's panel: the file name, the stage and level steps and
// the file buttons over g_LevelsDialog.
#include <imgui.h>

#include "editor/levels_window.h"
#include "editor/panels/panels.h"

namespace {

// Lays out the file name, two stepping rows and two button rows, and sends each press to the model
// as a command with its control id. Labels come from the kLevelsButtons table and tool tips from
// the model, both looked up by that id. The row helpers count on the spacing DrawLevelsPanel
// pushes around the window.
const ImVec2 kWindowPos(205, 240), kWindowSize(150, 170);
const ImVec2 kButtonSize(31, 20);
// Tight spacing, so that four labelled buttons fit in a row.
const ImVec2 kItemSpacing(3, 4), kFramePadding(1, 3);
constexpr float kNumberWidth = 64;

// Tests the item drawn last, so it has to be called straight after the control it describes. A
// control without a tip shows nothing.
void ToolTipOf(int control) {
  const char* tip = g_LevelsDialog.toolTips.Find(control);
  char text[128];
  if (tip && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", PanelText(tip, text, sizeof text));
}

void Button(int control, ImVec2 size = kButtonSize) {
  // An id that is not in the table draws no button.
  for (const LevelsButton& button : kLevelsButtons) {
    if (button.control != control) continue;
    if (ImGui::Button(button.label, size)) g_LevelsDialog.OnCommand(control);
    ToolTipOf(control);
  }
}

// "<", the centred number text, ">".
void StepRow(int previous, const char* text, int next) {
  Button(previous);
  ImGui::SameLine();
  float start = ImGui::GetCursorPosX();
  float width = ImGui::CalcTextSize(text).x;
  // Centres the text in a 64-pixel field: a text 20 pixels wide starts 22 pixels in.
  ImGui::SetCursorPosX(start + (kNumberWidth - width) / 2);
  ImGui::TextUnformatted(text);
  // Placed from the field's start, not the text's end, so ">" stays put as the number grows.
  ImGui::SameLine(start + kNumberWidth);
  Button(next);
}

// The buttons share the row's width.
void ButtonRow(const int* controls, int count) {
  // The gaps come off first: with 133 pixels and four buttons, (133 - 3 * 3) / 4 gives 31 each.
  float width = (ImGui::GetContentRegionAvail().x - kItemSpacing.x * (float)(count - 1)) / (float)count;
  for (int i = 0; i < count; i++) {
    if (i > 0) ImGui::SameLine();
    Button(controls[i], ImVec2(width, kButtonSize.y));
  }
}

}  // namespace

void DrawLevelsPanel() {
  LevelsDialog& dialog = g_LevelsDialog;
  ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(kWindowSize, ImGuiCond_FirstUseEver);
  bool open = true;
  // Pushed before Begin so that the window's own layout uses them too; the two pops after End
  // match these two pushes.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, kItemSpacing);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, kFramePadding);
  if (ImGui::Begin("Levels", &open)) {
    if (ImGui::IsWindowHovered()) dialog.OnMouseMove();
    ImGui::TextUnformatted("Level file name:");
    char name[128];
    PanelText(dialog.text1004, name, sizeof name);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##1004", name, sizeof name, ImGuiInputTextFlags_ReadOnly);
    ToolTipOf(kLevelFileEdit);
    StepRow(kPreviousStageButton, dialog.text1040, kNextStageButton);
    StepRow(kPreviousLevelButton, dialog.text1041, kNextLevelButton);
    const int first[] = {kNewLevelButton, kOpenLevelButton, kSaveLevelButton, kRunTestButton};
    const int second[] = {kResetLevelButton, kOpenLevelFileButton, kOpenComicsFileButton};
    ButtonRow(first, 4);
    ButtonRow(second, 3);
  }
  ImGui::End();
  ImGui::PopStyleVar(2);
  if (!open) dialog.OnClose();
}
