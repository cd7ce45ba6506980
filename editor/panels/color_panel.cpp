// The "Color" window's panel: four sliders over g_ColorDialog.
#include <imgui.h>

#include "editor/color_window.h"
#include "editor/panels/panels.h"

namespace {

// Reads each track bar's position from the model, draws it as a slider and sends a dragged value
// back through OnHScroll, so no colour is kept here. Closing is passed on after the window has
// been ended.
const ImVec2 kWindowPos(340, 40), kWindowSize(270, 130);

void TrackBar(const char* label, int control) {
  int32_t* bar = ColorTrackBar(&g_ColorDialog, control);
  // SliderInt writes to this copy; the model learns of a drag through OnHScroll.
  int position = *bar;
  ImGui::PushID(control);
  ImGui::TextUnformatted(label);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(-1);
  if (ImGui::SliderInt("##bar", &position, 0, kTrackBarMax)) g_ColorDialog.OnHScroll(control, position);
  ImGui::PopID();
}

}  // namespace

void DrawColorPanel() {
  ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(kWindowSize, ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Color", &open)) {
    if (ImGui::IsWindowHovered()) g_ColorDialog.OnMouseMove();
    TrackBar("R:", kRedTrackBar);
    TrackBar("G:", kGreenTrackBar);
    TrackBar("B:", kBlueTrackBar);
    TrackBar("A:", kAlphaTrackBar);
  }
  ImGui::End();
  if (!open) g_ColorDialog.OnClose();
}
