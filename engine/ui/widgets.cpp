/*
 * Draws menu widgets and records their rectangles as it goes, so one call both shows a control and
 * makes it available to input handling. A frame starts with ResetMenuWidgets, after which slider
 * and check box calls take records and button calls take hit rectangles in call order. A widget is
 * known by its position in that order, so a page has to repeat its calls in the same order for a
 * record to reach the same control again. g_MenuOpening decides which way values pass between
 * records and the caller's variables.
 */
#include "engine/ui/widgets.h"

#include "engine/input/mouse_mapping.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/ui/menu_skin.h"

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

// Registers a value widget, or hands out the overflow record when the list is full.
MenuWidget* TakeValueWidget(const CRectF& rect, MenuWidgetType type) {
  MenuWidget* widget = AddMenuWidget(rect, type);
  return widget ? widget : &g_OverflowWidget;
}

CRectF CentredRect(float x, float y, float w, float h) { return CRectF(x - w / 2, y + h / 2, x + w / 2, y - h / 2); }

}  // namespace

void ResetMenuWidgets() {
  g_MenuWidgetCount = 0;
  g_HitRectCount = 0;
}

// steps, value and checked are left alone: they still hold what the record had before the reset,
// and the bind functions read them.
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

// The overflow record is shared, so reading back from it would hand one widget's value to another.
// Values are cut to 16 bits on the way in: 40000 comes back as -25536.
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

// With 5 steps on a length of 100 the spacing is 25, and value 3 stands at 75. The value is not
// clamped, and the ends have to differ because their distance is a divisor.
CVec3 GetSliderKnob(const CVec3& from, const CVec3& to, int steps, int value) {
  CVec3 d = to - from;
  float length = d.Length();
  d = d / length;
  float spacing = steps > 1 ? length / (float)(steps - 1) : 0.0f;
  return from + d * (spacing * (float)value);
}

// from is taken as the left or upper end, and the rectangle reaches 15 units to both sides of the
// track. Binding comes before drawing so that the knob shows the bound value.
void DoMenuSlider(CVec3 from, CVec3 to, int32_t* value, int steps, bool horizontal, CColor32 colour) {
  CRectF rect = horizontal ? CRectF(from.x, from.y + 15, to.x, from.y - 15) : CRectF(from.x - 15, from.y, to.x + 15, to.y);
  MenuWidget* widget =
      TakeValueWidget(rect, horizontal ? MenuWidgetType::HorizontalSlider : MenuWidgetType::VerticalSlider);
  g_StageSliderWidget = widget;
  widget->steps = (int16_t)steps;
  BindWidgetValue(widget, value);
  DrawMenuSlider(from, to, steps, widget->value, horizontal, colour);
}

void DoMenuCheckBox(float x, float y, bool* checked, const char16_t* caption, float captionSize) {
  MenuWidget* widget = TakeValueWidget(CRectF(x - 32, y + 32, x + 32, y - 32), MenuWidgetType::CheckBox);
  BindWidgetChecked(widget, checked);
  DrawCheckBox(CVec3(x, y, 0), *checked);
  if (caption) DrawTextAt(x + 47, y, captionSize, caption, false);
}

void DoMenuCheckBoxAt(CVec2 centre, bool* checked, const char16_t* caption) {
  DoMenuCheckBox(centre.x, centre.y, checked, caption, 12);
}

// The track runs 64 units past both ends, with the caps centred 44.8 past them. The reduced scale
// applies to the strip alone; g_MenuScale is 1 on return, whatever it was before.
void DrawMenuSlider(CVec3 from, CVec3 to, int steps, int value, bool horizontal, CColor32 colour) {
  CVec3 d = to - from;
  d = d / d.Length();
  CVec3 knob = GetSliderKnob(from, to, steps, value);
  CVec3 trackStart = from - d * 64, trackEnd = to + d * 64;
  CVec3 capStart = from - d * (64 * 0.7f), capEnd = to + d * (64 * 0.7f);
  BindTexture(g_MenuAtlasTexture);
  g_MenuScale = horizontal ? 0.5f : 0.48f;
  DrawAtlasSpriteStrip(horizontal ? 19 : 18, trackStart, trackEnd, colour);
  g_MenuScale = 1;
  DrawAtlasSprite(horizontal ? 14 : 16, capStart, colour);
  DrawAtlasSprite(horizontal ? 15 : 17, capEnd, colour);
  DrawAtlasSprite(horizontal ? 21 : 20, knob, colour);
  g_MenuScale = 1;
}

void DrawCheckBox(CVec3 centre, bool checked) {
  BindTexture(g_MenuAtlasTexture);
  DrawAtlasSprite(checked ? 22 : 23, centre, CColor32());
}

// Until AddHitRect at the end, g_HitRectCount is this button's own index, which the caption lookup
// and the selection test rely on; registering earlier would make both use the next button's.
void DoMenuTextButton(float x, float y, float w, float h, float size, const char16_t* caption, CColor32 colour) {
  DrawButtonBody(CentredRect(x, y, w, h), nullptr, colour);
  SetTextColorPacked(colour);
  if (!caption && g_MenuButtonCaption) caption = g_MenuButtonCaption(g_HitRectCount);
  float captionY = y - 0.15f * size;
  if (g_MenuSelection == g_HitRectCount) {
    SetTextColorPacked(g_MenuHighlightColor);
    DrawHighlightedTextCentered(x, captionY, size, g_MenuHighlightBarColor, caption);
  } else {
    DrawTextCentered(x, captionY, size, caption);
  }
  SetTextColorRgba(255, 255, 255, 255);
  AddHitRect(CentredRect(x, y, w, h));
}

void DoMenuTextButtonAt(CVec3 centre, float w, float h, float size, const char16_t* caption, CColor32 colour) {
  DoMenuTextButton(centre.x, centre.y, w, h, size, caption, colour);
}

// Registers no rectangle, so the next button drawn gets the index this one would have had.
void DrawDisabledTextButton(CVec3 centre, float w, float h, float size, const char16_t* caption, CColor32 colour) {
  DrawButtonBody(CentredRect(centre.x, centre.y, w, h), nullptr, colour);
  SetTextColorPacked(colour.Scaled(1, 1, 1, 0.6f));
  DrawTextCentered(centre.x, centre.y - 0.15f * size, size, caption);
  SetTextColorRgba(255, 255, 255, 255);
}

void DoMenuIconButton(float x, float y, float size, CColor32 colour) {
  CRectF square = CentredRect(x, y, size, size);
  CVec2 cursor;
  GetMouseScenePos(&cursor.x, &cursor.y);
  // The one page with an icon button registers it second, after "start":
  // hovering selects it, leaving it selects "start".
  bool hovered = square.Contains(cursor);
  DrawButtonBody(square, hovered ? g_ButtonBackLumTexture : g_ButtonBackTexture, colour);
  // A text button drawn earlier this frame has already compared the old selection, so its
  // highlight follows a frame later.
  g_MenuSelection = hovered ? 1 : 0;
  AddHitRect(square);
}

void DrawDisabledIconButton(float x, float y, float size, CColor32 colour) {
  DrawButtonBody(CentredRect(x, y, size, size), g_ButtonBackTexture, colour.Scaled(1, 1, 1, 0.6f));
}

// The caller must have wrapped its text just before, since another wrap, such as LayoutBalloon's,
// replaces the buffer.
void DrawWrappedTextCentered(float x, float y, float size) { DrawTextCentered(x, y, size, g_WrapBuffer); }

void DrawWrappedText(float x, float y, float size) { DrawTextAt(x, y, size, g_WrapBuffer, false); }
