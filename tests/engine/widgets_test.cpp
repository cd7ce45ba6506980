/*
 * Checks how menu widgets, rebuilt each frame, exchange values with the program's variables.
 * Binding copies the variable into the record while the menu is opening, and the record into the
 * variable at other times. The list, the hit rectangles and the opening flag are globals, so each
 * test starts by resetting the list and the flag.
 */
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMenuWidgets();
    g_MenuOpening = false;
  }
};

TEST_F(WidgetsTest, OpeningSlideCopiesInAndLaterFramesCopyOut) {
  int32_t volume = 3;
  g_MenuOpening = true;
  BindWidgetValue(AddMenuWidget(CRectF(), MenuWidgetType::HorizontalSlider), &volume);
  EXPECT_EQ(g_MenuWidgets[0].value, 3);

  // A click changes the record; the next frame's drawing carries it to the caller.
  g_MenuOpening = false;
  g_MenuWidgets[0].value = 7;
  // Empties the list but not the records. The widget added next gets slot 0 again and finds the 7
  // there, so widgets must be added in the same order every frame.
  ResetMenuWidgets();
  volume = 5;  // the program's own change is overwritten outside the slide
  BindWidgetValue(AddMenuWidget(CRectF(), MenuWidgetType::HorizontalSlider), &volume);
  EXPECT_EQ(volume, 7);

  bool music = true;
  ResetMenuWidgets();
  g_MenuOpening = true;
  BindWidgetChecked(AddMenuWidget(CRectF(), MenuWidgetType::CheckBox), &music);
  g_MenuOpening = false;
  g_MenuWidgets[0].checked = false;
  ResetMenuWidgets();
  BindWidgetChecked(AddMenuWidget(CRectF(), MenuWidgetType::CheckBox), &music);
  EXPECT_FALSE(music);
}

TEST_F(WidgetsTest, ValuesTravelThroughSixteenBits) {
  int32_t value = 70000;
  g_MenuOpening = true;
  MenuWidget* widget = AddMenuWidget(CRectF(), MenuWidgetType::HorizontalSlider);
  BindWidgetValue(widget, &value);
  // 70000 - 65536 = 4464: only the low 16 bits are kept. They are signed, so -5 comes back intact
  // below.
  EXPECT_EQ(widget->value, 4464);
  g_MenuOpening = false;
  widget->value = -5;
  BindWidgetValue(widget, &value);
  EXPECT_EQ(value, -5);
}

TEST_F(WidgetsTest, ListsStopAtTheirCapacity) {
  for (int i = 0; i < kMaxMenuWidgets; i++) ASSERT_NE(AddMenuWidget(CRectF(), MenuWidgetType::Link), nullptr);
  EXPECT_EQ(AddMenuWidget(CRectF(), MenuWidgetType::Link), nullptr);
  EXPECT_EQ(g_MenuWidgetCount, kMaxMenuWidgets);
  for (int i = 0; i < kMaxHitRects; i++) ASSERT_EQ(AddHitRect(CRectF((float)i, 1, 2, 0)), i);
  // A full hit list answers with -1, a full widget list with null; neither count moves.
  EXPECT_EQ(AddHitRect(CRectF()), -1);
  EXPECT_EQ(g_HitRectCount, kMaxHitRects);
  EXPECT_FLOAT_EQ(g_HitRects[31].rect.left, 31);
}

TEST_F(WidgetsTest, SliderKnobSpansFromStartToEnd) {
  CVec3 from(-100, 20, 0), to(110, 20, 0);
  // The third argument counts positions including both ends, so 22 positions over 210 units are 21
  // steps of 10.
  EXPECT_FLOAT_EQ(GetSliderKnob(from, to, 22, 0).x, -100);
  EXPECT_NEAR(GetSliderKnob(from, to, 22, 21).x, 110, 1e-3);
  EXPECT_NEAR(GetSliderKnob(from, to, 22, 1).x, -90, 1e-3);
  EXPECT_TRUE(g_MenuWidgets[0].Contains(CVec2(g_MenuWidgets[0].left, g_MenuWidgets[0].top)));
}

}  // namespace
