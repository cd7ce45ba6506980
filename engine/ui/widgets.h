// Immediate-mode menu widgets: every frame the page's drawing calls these
// operations, which draw a slider, a check box or a button and register what
// was drawn, so the menu's input handling can test the cursor against this
// frame's rectangles. Widget records keep their value and check state from
// the frame before, which carries a click into the next frame. Also the text
// drawing of the shared wrap buffer.
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

struct TextureEntry;

enum class MenuWidgetType : int32_t {
  HorizontalSlider = 0,
  VerticalSlider = 1,
  CheckBox = 2,
  EntryField = 3,
  Selectable = 4,
  LeftKey = 5,
  RightKey = 6,
  Link = 8,
  ListEntry = 9,
  StageChoice = 10,
  CharacterChoice = 12,
};

struct MenuWidget {
  float left, top, right, bottom;  // scene rectangle, y up
  MenuWidgetType type;
  int16_t steps;  // sliders: number of positions
  int16_t value;  // sliders: position; stage and character choices: the index
  bool checked;   // check boxes: state; links: drawn highlighted

  CRectF Rect() const { return CRectF(left, top, right, bottom); }
  bool Contains(const CVec2& p) const { return Rect().Contains(p); }
};

struct HitRect {
  CRectF rect;
};

constexpr int kMaxMenuWidgets = 128;
constexpr int kMaxHitRects = 32;

extern MenuWidget g_MenuWidgets[kMaxMenuWidgets];
extern int g_MenuWidgetCount;
extern MenuWidget* g_StageSliderWidget;
extern HitRect g_HitRects[kMaxHitRects];
extern int g_HitRectCount;

// State of the menu system that the widgets read and write.
extern int32_t g_MenuSelection;  // selected button, -1 for none
extern int32_t g_MenuFocus;      // focused widget, -1 for none
extern bool g_MenuOpening;       // the opening slide of a page runs
extern CColor32 g_MenuHighlightColor;
extern CColor32 g_MenuHighlightBarColor;
// The caption of the current page's child `index`, for text buttons drawn
// without one; the menu system sets it. Null, or a null result, means no caption.
extern const char16_t* (*g_MenuButtonCaption)(int index);

// Empties both lists; the records keep their contents.
void ResetMenuWidgets();

// The next widget record with its rectangle and type set, or null when all
// 128 are taken this frame.
MenuWidget* AddMenuWidget(const CRectF& rect, MenuWidgetType type);
// Registers a button rectangle; its index, or -1 when all 32 are taken.
int AddHitRect(const CRectF& rect);

// The binding rule: during the opening slide the caller's variable goes into
// the record, afterwards the record's state goes back into the variable.
void BindWidgetValue(MenuWidget* widget, int32_t* value);
void BindWidgetChecked(MenuWidget* widget, bool* checked);

void DoMenuSlider(CVec3 from, CVec3 to, int32_t* value, int steps, bool horizontal, CColor32 colour);
void DrawMenuSlider(CVec3 from, CVec3 to, int steps, int value, bool horizontal, CColor32 colour);
// Where a slider's knob stands.
CVec3 GetSliderKnob(const CVec3& from, const CVec3& to, int steps, int value);
void DoMenuCheckBox(float x, float y, bool* checked, const char16_t* caption, float captionSize);
void DoMenuCheckBoxAt(CVec2 centre, bool* checked, const char16_t* caption);
void DrawCheckBox(CVec3 centre, bool checked);

void DoMenuTextButton(float x, float y, float w, float h, float size, const char16_t* caption, CColor32 colour);
void DoMenuTextButtonAt(CVec3 centre, float w, float h, float size, const char16_t* caption, CColor32 colour);
void DrawDisabledTextButton(CVec3 centre, float w, float h, float size, const char16_t* caption, CColor32 colour);
void DoMenuIconButton(float x, float y, float size, CColor32 colour);
void DrawDisabledIconButton(float x, float y, float size, CColor32 colour);

// The shared wrap buffer: every line centred on x, or left-aligned at x.
void DrawWrappedTextCentered(float x, float y, float size);
void DrawWrappedText(float x, float y, float size);
