// The "Color" tool window (dialog 136): four sliders for the red, green, blue
// and alpha of the selected object's vertex colour, which multiplies its
// picture and is stored with it in the level file.
#pragma once

#include <cstdint>

// Control ids of dialog 136: the track bars, each labelled at its left.
enum ColorControl {
  kRedTrackBar = 1043,    // "R:"
  kGreenTrackBar = 1044,  // "G:"
  kBlueTrackBar = 1045,   // "B:"
  kAlphaTrackBar = 1046,  // "A:"
};

// Each bar runs from 0 to 255 with a tick every 8 from 8 to 240.
constexpr int kTrackBarMax = 255;
constexpr int kTrackBarTickStep = 8;
constexpr int kTrackBarTickCount = 30;

struct ColorDialog {
  bool open = false;
  int32_t position1043 = kTrackBarMax;
  int32_t position1044 = kTrackBarMax;
  int32_t position1045 = kTrackBarMax;
  int32_t position1046 = kTrackBarMax;

  // A bar moved to `position` (limited to 0 to 255): the bar shows it and,
  // with an object selected, its channel of the object's colour takes it; a
  // real change marks the level as modified.
  void OnHScroll(int control, int position);
  void OnClose();
  void OnMouseMove();
};

extern ColorDialog g_ColorDialog;

// The bar's position field, or null for another control.
int32_t* ColorTrackBar(ColorDialog* dialog, int control);
