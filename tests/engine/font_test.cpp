#include "engine/text/font.h"
#include "tests/engine/test_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct DrawnGlyph {
  float x, y;
  char16_t code;
};
std::vector<DrawnGlyph> g_Drawn;

void Record(const CVec3& centre, float, char16_t code) { g_Drawn.push_back({centre.x, centre.y, code}); }

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseStandardTestFont());
    g_Drawn.clear();
  }
  void Walk(const char16_t* text, bool centred, float size = 10) {
    g_TextPen.Set(0, 0, kTextDepth);
    g_TextPenOffsetX = 0;
    g_TextSize = size;
    WalkTextLines(text, centred, Record);
  }
};

TEST(FontMetrics, TableOfLayouts) {
  struct Case {
    const char* what;
    int sheetW, sheetH, cols, size;
    bool accepted;
    int rows;
  };
  const Case cases[] = {
      {"square sheet", 512, 512, 16, kFontMetricsSize, true, 16},
      {"wider than high halves the rows", 1024, 512, 16, kFontMetricsSize, true, 8},
      {"one cell wide sheet keeps one row", 64, 32, 1, kFontMetricsSize, true, 1},
      {"a longer file is fine", 512, 512, 16, kFontMetricsSize + 10, true, 16},
      {"truncated file", 512, 512, 16, kFontMetricsSize - 1, false, 0},
      {"zero columns", 512, 512, 0, kFontMetricsSize, false, 0},
      {"empty sheet", 0, 512, 16, kFontMetricsSize, false, 0},
  };
  for (const Case& c : cases) {
    MetricsFile file(c.sheetW, c.sheetH, c.cols);
    file.bytes.resize((size_t)c.size);
    // An exact-size heap copy, so reading past the end shows under the sanitizer.
    std::unique_ptr<char[]> data(new char[(size_t)c.size]);
    memcpy(data.get(), file.bytes.data(), (size_t)c.size);
    BitmapFont* font = new BitmapFont();
    EXPECT_EQ(ParseFontMetrics(font, data.get(), c.size, 0.9f, 1.2f), c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_EQ(font->rows, c.rows) << c.what;
      EXPECT_FLOAT_EQ(font->cellU, 1.0f / (float)c.cols) << c.what;
    }
    delete font;
  }
}

TEST_F(FontTest, AdvancesAndCellsFromEntries) {
  EXPECT_FLOAT_EQ(g_Fonts[0].advance[u'A'], 1.0f);
  EXPECT_FLOAT_EQ(g_Fonts[0].advance[u'B'], 2.0f);
  EXPECT_EQ(g_Fonts[0].glyphIndex[u'B'], 2);
  // Unlisted codes draw cell 0 with no advance (the blank entries carry code 0).
  EXPECT_EQ(g_Fonts[0].glyphIndex[u'Z'], 0);
  EXPECT_FLOAT_EQ(g_Fonts[0].advance[u'Z'], 0.0f);

  MetricsFile file = StandardMetrics();
  file.Glyph(9, 48, u'A');  // a later entry for the same code wins
  BitmapFont* font = new BitmapFont();
  ASSERT_TRUE(ParseFontMetrics(font, file.bytes.data(), (int32_t)file.bytes.size(), 0.9f, 1.2f));
  EXPECT_EQ(font->glyphIndex[u'A'], 9);
  EXPECT_FLOAT_EQ(font->advance[u'A'], 2.0f * 48 / 32 * 0.9f);
  delete font;
}

TEST_F(FontTest, CurrentFontWrapsAroundTheLoadedCount) {
  SetCurrentFont(5);
  EXPECT_EQ(g_CurrentFontIndex, 0);
  EXPECT_EQ(g_CurrentFont, &g_Fonts[0]);
}

TEST_F(FontTest, LeftAlignedLinesStartOnThePen) {
  Walk(u"A\r\nB", false);
  ASSERT_EQ(g_Drawn.size(), 2u);
  EXPECT_FLOAT_EQ(g_Drawn[0].x, 0);
  EXPECT_FLOAT_EQ(g_Drawn[0].y, 0);
  EXPECT_FLOAT_EQ(g_Drawn[1].x, 0);
  EXPECT_FLOAT_EQ(g_Drawn[1].y, -18);

  // Neighbours stand the mean of their advances apart: (10 + 20) / 2.
  g_Drawn.clear();
  Walk(u"AB", false);
  ASSERT_EQ(g_Drawn.size(), 2u);
  EXPECT_FLOAT_EQ(g_Drawn[1].x, 15);

  // Backslash and n are drawn as glyphs here.
  g_Drawn.clear();
  Walk(u"A\\nB", false);
  EXPECT_EQ(g_Drawn.size(), 4u);
  for (const DrawnGlyph& glyph : g_Drawn) EXPECT_FLOAT_EQ(glyph.y, 0);
}

TEST_F(FontTest, CentredLinesAreCentredOnEachLine) {
  // "AB": W = 30, first glyph at (s - W) / 2 = -10, B 15 further.
  Walk(u"AB\\nB", true);
  ASSERT_EQ(g_Drawn.size(), 3u);
  EXPECT_FLOAT_EQ(g_Drawn[0].x, -10);
  EXPECT_FLOAT_EQ(g_Drawn[1].x, 5);
  // Second line "B": offset (10 - 20) / 2 = -5, then the pre-advance of 10.
  EXPECT_EQ(g_Drawn[2].code, u'B');
  EXPECT_FLOAT_EQ(g_Drawn[2].x, 5);
  EXPECT_FLOAT_EQ(g_Drawn[2].y, -18);
}

TEST_F(FontTest, EmptyNullAndTrailingCrDrawNothingExtra) {
  Walk(u"", false);
  Walk(u"", true);
  Walk(nullptr, false);
  Walk(nullptr, true);
  EXPECT_TRUE(g_Drawn.empty());
  EXPECT_FLOAT_EQ(GetTextWidth(nullptr, 10), 0);

  // A CR at the very end must not skip the terminator (heap copy for the sanitizer).
  std::unique_ptr<char16_t[]> text(new char16_t[3]{u'A', u'\r', 0});
  Walk(text.get(), false);
  Walk(text.get(), true);
  EXPECT_EQ(g_Drawn.size(), 2u);
}

TEST_F(FontTest, WidthCountsEveryCharacter) {
  EXPECT_FLOAT_EQ(GetTextWidth(u"AB A", 10), 45);
  EXPECT_FLOAT_EQ(GetTextWidth(u"A\nB", 10), 30);  // LF is unlisted: no advance
}

// A name too wide for its box keeps what fits beside "..." (the dots have
// no advance in the test font) and never outgrows its buffer.
TEST_F(FontTest, FitToWidthCutsWithAnEllipsis) {
  struct Case {
    const char16_t* text;
    size_t capacity;
    float width;
    const char16_t* fitted;
  };
  const Case cases[] = {
      {u"AA", 32, 30, u"AA"},          // fits: unchanged
      {u"AAA", 32, 30, u"AAA"},        // exactly as wide as the box
      {u"AAAAA", 32, 30, u"AAA..."},   // cut
      {u"BBBBBBBBBB", 32, 50, u"BB..."},
      {u"BBB", 32, 5, u"..."},         // nothing but the dots fits
      {u"AAAAAAAA", 6, 40, u"AA..."},  // the buffer bounds the cut as well
      {u"AAAA", 3, 10, u""},           // no room for the dots
      {nullptr, 32, 30, u""},
  };
  for (const Case& c : cases) {
    char16_t out[32];
    EXPECT_EQ(FitTextToWidth(out, c.capacity, c.text, 10, c.width), out);
    EXPECT_EQ(std::u16string(out), std::u16string(c.fitted)) << c.width << " " << c.capacity;
    EXPECT_LE(GetTextWidth(out, 10), c.width);
  }
}

TEST_F(FontTest, WrapTable) {
  struct Case {
    const char16_t* text;
    float width;
    const char16_t* wrapped;
    int lines;
  };
  const Case cases[] = {
      {u"AA AA", 100, u"AA AA", 1},
      {u"AA AA", 30, u"AA\nAA", 2},           // breaks at the last space
      {u"AAAAA", 30, u"AAA\nAA", 2},           // a long word breaks before the first glyph that does not fit
      {u"AA\nAAA AA", 40, u"AA\nAAA\nAA", 3},  // an existing LF restarts the sum
      {u"AA\\nAA", 100, u"AA\\nAA", 2},        // so does backslash n, left in place
      {u"BBB", 5, u"B\nB\nB", 3},              // narrower than one glyph: one glyph a line
      {u"", 100, u"", 1},
  };
  for (const Case& c : cases) {
    float height = WrapText(c.width, c.text, 10);
    EXPECT_EQ(std::u16string(g_WrapBuffer), std::u16string(c.wrapped)) << c.width;
    EXPECT_FLOAT_EQ(height, c.lines * 18.0f);
  }
  EXPECT_FLOAT_EQ(WrapText(100, nullptr, 10), 18);
}

TEST_F(FontTest, WrapStaysInsideItsBuffer) {
  std::u16string longWord(5000, u'A');
  WrapText(25, longWord.c_str(), 10);  // two glyphs a line: every insertion would overflow
  std::u16string result(g_WrapBuffer);
  EXPECT_EQ(result.size(), (size_t)kWrapBufferSize - 1);
  EXPECT_EQ(result.substr(0, 6), u"AA\nAA\n");
}

}  // namespace
