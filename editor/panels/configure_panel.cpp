// The "Configure" window's panel: six check boxes over g_ConfigureDialog.
#include <imgui.h>

#include "editor/panels/panels.h"
#include "editor/tool_windows.h"

namespace {

// Draws the boxes from the model's flags and turns a click into a command carrying the box's
// control id. The new state is not sent along, so the model has to work it out from its own flag.
const ImVec2 kWindowPos(210, 40), kWindowSize(120, 190);

void CheckBox(const char* label, int control, bool checked) {
  // A throwaway copy for ImGui to flip; the next frame shows whatever OnCommand left in the model.
  bool shown = checked;
  if (ImGui::Checkbox(label, &shown)) g_ConfigureDialog.OnCommand(control);
}

}  // namespace

void DrawConfigurePanel() {
  ConfigureDialog& dialog = g_ConfigureDialog;
  ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(kWindowSize, ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Configure", &open)) {
    if (ImGui::IsWindowHovered()) dialog.OnMouseMove();
    CheckBox("level dlg", 1062, dialog.checked1062);
    CheckBox("tools dlg", 1063, dialog.checked1063);
    CheckBox("color dlg", 1064, dialog.checked1064);
    CheckBox("layer dlg", 1065, dialog.checked1065);
    CheckBox("params dlg", 1066, dialog.checked1066);
    CheckBox("minigames", 1067, dialog.checked1067);
  }
  ImGui::End();
  if (!open) dialog.OnClose();
}
