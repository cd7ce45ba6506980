// The "Layers" window's panel: the list, the "sort" box and the four move
// buttons over g_LayersDialog.
#include <imgui.h>

#include "editor/layers_window.h"
#include "editor/panels/panels.h"

namespace {

// Draws the model's rows as a scrolling list of object names and sends the picked row, the sort
// box and the move buttons back as events. Rows are indices into g_Level.objects, looked up afresh
// each frame, so a renamed object shows its new name at once.
const ImVec2 kWindowPos(620, 40), kWindowSize(170, 210);
const ImVec2 kButtonSize(60, 22);
constexpr float kButtonsHeight = 56;

void MoveButton(const char* label, int control, bool enabled) {
  if (!enabled) ImGui::BeginDisabled();
  if (ImGui::Button(label, kButtonSize)) g_LayersDialog.OnCommand(control);
  if (!enabled) ImGui::EndDisabled();
}

// Rows whose object is gone (a list not yet refilled) are not drawn.
void LayerList() {
  LayersDialog& dialog = g_LayersDialog;
  // A negative height keeps that much room below the list: 56 covers two 22-pixel button rows and
  // their spacing.
  ImGui::BeginChild("##1047", ImVec2(0, -kButtonsHeight), true);
  for (int row = 0; row < dialog.rowCount1047; row++) {
    int object = dialog.rows1047[row];
    if (object < 0 || object >= g_Level.objectCount) continue;
    char name[96];
    // The row number keeps ids apart when two objects share a name.
    ImGui::PushID(row);
    if (ImGui::Selectable(PanelText(g_Level.objects[object]->name, name, sizeof name), row == dialog.selection1047))
      dialog.OnSelect(row);
    ImGui::PopID();
  }
  ImGui::EndChild();
}

}  // namespace

void DrawLayersPanel() {
  LayersDialog& dialog = g_LayersDialog;
  ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(kWindowSize, ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Layers", &open)) {
    // The list is a child window, so without this flag the mouse over it would not count as over
    // the panel.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows)) dialog.OnMouseMove();
    bool sort = dialog.checked1063;
    if (ImGui::Checkbox("sort", &sort)) dialog.OnCommand(kLayerSortBox);
    LayerList();
    MoveButton("Up", kLayerUpButton, dialog.enabled1048);
    ImGui::SameLine();
    MoveButton("PgUp", kLayerPgUpButton, dialog.enabled1050);
    MoveButton("Down", kLayerDownButton, dialog.enabled1049);
    ImGui::SameLine();
    MoveButton("PgDown", kLayerPgDownButton, dialog.enabled1051);
  }
  ImGui::End();
  if (!open) dialog.OnClose();
}
