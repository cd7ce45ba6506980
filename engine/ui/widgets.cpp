#include "engine/ui/widgets.h"

MenuWidget g_MenuWidgets[kMaxMenuWidgets];
int g_MenuWidgetCount;
MenuWidget* g_StageSliderWidget;
HitRect g_HitRects[kMaxHitRects];
int g_HitRectCount;

int32_t g_MenuSelection = -1;
int32_t g_MenuFocus = -1;
bool g_MenuOpening;
CColor32 g_MenuHighlightColor(255, 230, 160, 255);
CColor32 g_MenuHighlightBarColor(255, 190, 90, 160);
const char16_t* (*g_MenuButtonCaption)(int index);

namespace {

// Where a widget drawn past the full list keeps its state for the one frame:
// it still draws from the caller's value but registers nothing.
MenuWidget g_OverflowWidget;

}  // namespace

void ResetMenuWidgets() {
  g_MenuWidgetCount = 0;
  g_HitRectCount = 0;
}

MenuWidget* AddMenuWidget(const CRectF& rect, MenuWidgetType type) {
  if (g_MenuWidgetCount >= kMaxMenuWidgets) return nullptr;
  MenuWidget* widget = &g_MenuWidgets[g_MenuWidgetCount++];
  widget->left = rect.left;
  widget->top = rect.top;
  widget->right = rect.right;
  widget->bottom = rect.bottom;
  widget->type = type;
  return widget;
}

int AddHitRect(const CRectF& rect) {
  if (g_HitRectCount >= kMaxHitRects) return -1;
  g_HitRects[g_HitRectCount].rect = rect;
  return g_HitRectCount++;
}

void BindWidgetValue(MenuWidget* widget, int32_t* value) {
  if (g_MenuOpening || widget == &g_OverflowWidget)
    widget->value = (int16_t)(uint16_t)(*value & 0xFFFF);
  else
    *value = widget->value;
}

void BindWidgetChecked(MenuWidget* widget, bool* checked) {
  if (g_MenuOpening || widget == &g_OverflowWidget)
    widget->checked = *checked;
  else
    *checked = widget->checked;
}

CVec3 GetSliderKnob(const CVec3& from, const CVec3& to, int steps, int value) {
  CVec3 d = to - from;
  float length = d.Length();
  d = d / length;
  float spacing = length / (float)(steps - 1);
  return from + d * (spacing * (float)value);
}
