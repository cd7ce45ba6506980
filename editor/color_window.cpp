#include "editor/color_window.h"

#include "editor/tool_windows.h"
#include "game/level/level.h"

ColorDialog g_ColorDialog;

namespace {

// The colour with one channel replaced.
CColor32 WithChannel(CColor32 colour, int control, int value) {
  int r = colour.Red(), g = colour.Green(), b = colour.Blue(), a = colour.Alpha();
  switch (control) {
    case kRedTrackBar: r = value; break;
    case kGreenTrackBar: g = value; break;
    case kBlueTrackBar: b = value; break;
    case kAlphaTrackBar: a = value; break;
    default: break;
  }
  return CColor32(r, g, b, a);
}

}  // namespace

int32_t* ColorTrackBar(ColorDialog* dialog, int control) {
  switch (control) {
    case kRedTrackBar: return &dialog->position1043;
    case kGreenTrackBar: return &dialog->position1044;
    case kBlueTrackBar: return &dialog->position1045;
    case kAlphaTrackBar: return &dialog->position1046;
    default: return nullptr;
  }
}

void CreateColorDialog() {
  g_ColorDialog = ColorDialog();
  g_ColorDialog.open = true;
  LoadColorTrackbars();
}

void DestroyColorDialog() { g_ColorDialog.open = false; }

bool IsColorDialogOpen() { return g_ColorDialog.open; }

void LoadColorTrackbars() {
  ColorDialog& dialog = g_ColorDialog;
  int selected = g_Level.GetSelectedIndex();
  if (selected < 0 || selected >= g_Level.objectCount) {
    dialog.position1043 = dialog.position1044 = dialog.position1045 = dialog.position1046 = kTrackBarMax;
    return;
  }
  const CColor32& colour = g_Level.objects[selected]->color;
  dialog.position1043 = colour.Red();
  dialog.position1044 = colour.Green();
  dialog.position1045 = colour.Blue();
  dialog.position1046 = colour.Alpha();
}

// Every move of a bar, not only a drag of its thumb, sets the colour, so the
// bars always show the object's colour; the change is not an undo step but
// counts as an edit, so it is never lost unasked.
void ColorDialog::OnHScroll(int control, int position) {
  int32_t* bar = ColorTrackBar(this, control);
  if (!bar) return;
  *bar = position < 0 ? 0 : position > kTrackBarMax ? kTrackBarMax : position;
  int selected = g_Level.GetSelectedIndex();
  if (selected < 0 || selected >= g_Level.objectCount) return;
  CLevelObject* object = g_Level.objects[selected];
  CColor32 colour = WithChannel(object->color, control, *bar);
  if (colour.argb == object->color.argb) return;
  object->color = colour;
  g_LevelModified = 1;
}

void ColorDialog::OnClose() { CloseToolWindow(kColorWindow); }

void ColorDialog::OnMouseMove() { g_MouseOverToolWindow = 1; }
