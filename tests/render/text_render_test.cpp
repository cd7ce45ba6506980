// Text drawn with the demo font: a left-aligned line starts on the pen, a
// centred line is centred, wrapped lines stay inside the width.
#include <gtest/gtest.h>

#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/widgets.h"
#include "tests/render/content_fixture.h"

namespace {

const CRectF kScreen(-400, 300, 400, -300);

class TextRenderTest : public ContentRenderTest {};

TEST_F(TextRenderTest, LeftAlignedLineStartsWithItsFirstGlyphOnThePen) {
  BeginScene2D();
  const char16_t* text = u"Hidden keys";
  DrawTextAt(-300, 200, 20, text, false);
  CRectF ink = ReadFrame().InkBounds(kScreen);
  float firstHalf = 20 * g_CurrentFont->advance[u'H'] / 2;
  float width = GetTextWidth(text, 20);
  EXPECT_NEAR(ink.left, -300 - firstHalf, 6);  // within the glyph's side bearing
  EXPECT_NEAR(ink.right, -300 - firstHalf + width, 6);
  EXPECT_NEAR((ink.top + ink.bottom) / 2, 200, 6);
  EXPECT_GT(ink.top - ink.bottom, 12);
}

TEST_F(TextRenderTest, LineBreakReturnsThePenToTheLineStart) {
  BeginScene2D();
  DrawTextAt(0, 0, 10, u"A\r\nB", false);  // A centred on (0, 0), B on (0, -18)
  Frame frame = ReadFrame();
  CRectF a = frame.InkBounds(CRectF(-20, 9, 20, -9));
  CRectF b = frame.InkBounds(CRectF(-20, -9, 20, -27));
  EXPECT_NEAR((a.left + a.right) / 2, 0, 1.5);
  EXPECT_NEAR((b.left + b.right) / 2, 0, 1.5);
  EXPECT_NEAR((a.top + a.bottom) / 2 - (b.top + b.bottom) / 2, 18, 1.5);
}

TEST_F(TextRenderTest, CentredLinesAreCentredLineByLine) {
  BeginScene2D();
  DrawTextCentered(0, 100, 20, u"Welcome back\nto the manor");
  Frame frame = ReadFrame();
  float lineStep = 1.8f * 20;
  // First line: its extent is centred at s/2 minus half the first glyph's advance.
  CRectF first = frame.InkBounds(CRectF(-400, 100 + lineStep / 2, 400, 100 - lineStep / 2));
  float firstCentre = 10 - 20 * g_CurrentFont->advance[u'W'] / 2;
  EXPECT_NEAR((first.left + first.right) / 2, firstCentre, 4);
  EXPECT_NEAR(first.right - first.left, GetTextWidth(u"Welcome back", 20), 8);
  // Second line, one line step lower; its first glyph pre-advances, so it is centred at s/2.
  CRectF second = frame.InkBounds(CRectF(-400, 100 - lineStep / 2, 400, 100 - 1.5f * lineStep));
  EXPECT_NEAR((second.left + second.right) / 2, 10, 4);
  EXPECT_NEAR((second.top + second.bottom) / 2, 100 - lineStep, 6);
}

TEST_F(TextRenderTest, WrappedTextStaysInsideItsWidth) {
  BeginScene2D();
  const char16_t* text = u"Search the old library for the silver compass, then find the map behind the clock.";
  float height = WrapText(240, text, 14);
  int lines = (int)(height / (1.8f * 14) + 0.5f);
  ASSERT_GE(lines, 3);
  DrawWrappedText(-120, 150, 14);
  Frame frame = ReadFrame();
  float step = 1.8f * 14;
  for (int k = 0; k < lines; k++) {
    CRectF band(-400, 150 - k * step + step / 2, 400, 150 - k * step - step / 2);
    EXPECT_GT(frame.InkCount(band), 40) << "line " << k;
  }
  CRectF below(-400, 150 - lines * step + step / 2 - 2, 400, -300);
  EXPECT_EQ(frame.InkCount(below), 0);
  CRectF ink = frame.InkBounds(kScreen);
  EXPECT_GE(ink.left, -120 - 14);
  EXPECT_LE(ink.right, -120 + 240 + 14);
}

TEST_F(TextRenderTest, ColourIsTheTextColourTimesTheTint) {
  BeginScene2D();
  SetTextColorRgba(255, 0, 0, 255);
  DrawTextCentered(0, 0, 30, u"MMMM");
  SetColorTint(1, 1, 1, 1);
  Frame frame = ReadFrame();
  CRectF ink = frame.InkBounds(kScreen);
  uint32_t pixel = frame.At((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
  EXPECT_EQ(pixel & 0x0000FFFF, 0u);  // no green or blue in the ink
  SetTextColorRgba(255, 255, 255, 255);
}

TEST_F(TextRenderTest, MissingTextsDrawNothing) {
  BeginScene2D();
  const char16_t* missing = GetText(u"no such key");
  ASSERT_EQ(missing, nullptr);
  DrawTextAt(0, 0, 20, missing, false);
  DrawTextCentered(0, 0, 20, missing);
  DrawHighlightedTextCentered(0, 0, 20, CColor32(255, 200, 100, 255), missing);
  EXPECT_EQ(ReadFrame().InkCount(kScreen, 5), 0);
}

// The highlight picture is a shared picture like every other: two mip levels.
TEST_F(TextRenderTest, HighlightPictureHasTwoMipLevels) {
  ASSERT_NE(g_HighlightTexture, nullptr);
  EXPECT_EQ(g_HighlightTexture->texture->GetLevelCount(), 2u);
}

}  // namespace
