/*
 * Looks up "key=" strings in small texts and checks how the value after them is read as a number,
 * a string, a vector or a list of floats. A lookup is a plain substring search that takes the
 * first match, and the key carries its own equals sign. Missing or malformed values give zeros, an
 * empty string or a count of 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/files/key_values.h"

namespace {

TEST(KeyValues, NumbersTable) {
  // "bad=" ends in "d=", so the real "d=" line has to stand before it for the lookup of "d=" to
  // find 1e3.
  const char* text = "a=3.7\r\nb=-3.7\r\nc=12\r\nd=1e3\r\nbad=word\r\n";
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
  } cases[] = {
      {"a=", 3, 3.7f}, {"b=", -3, -3.7f}, {"c=", 12, 12}, {"d=", 1000, 1000}, {"bad=", 0, 0}, {"absent=", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetKeyInt(text, c.key), c.asInt) << c.key;
    EXPECT_FLOAT_EQ(GetKeyFloat(text, c.key), c.asFloat) << c.key;
  }
}

TEST(KeyValues, KeysMatchAnywhereAlsoAsTheTailOfALongerKey) {
  const char* text = "speed=(1,2,3)\r\n";
  for (const char* key : {"speed=", "ed="}) {
    CVec3 v = GetKeyVector(text, key);
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, 2);
    EXPECT_FLOAT_EQ(v.z, 3);
  }
}

TEST(KeyValues, ValuesEndAtCrAtLfOrAtTheEndOfTheText) {
  char value[32];
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"k=one\r\nz=2", "one"},
      {"k=lf only\nz=2", "lf only"},
      {"k=unterminated", "unterminated"},
      {"k=", ""},
  };
  for (const Case& c : cases) {
    ASSERT_NE(GetKeyValue(value, c.text, "k="), nullptr) << c.text;
    EXPECT_STREQ(value, c.expected);
  }
  // An absent key is told from an empty value by the null return; the buffer is emptied in both
  // cases.
  EXPECT_EQ(GetKeyValue(value, "x=1", "k="), nullptr);
  EXPECT_STREQ(value, "");
}

TEST(KeyValues, OverLongValuesAreCutToTheBuffer) {
  std::string text = "name=" + std::string(500, 'q') + "\r\n";
  // The call passes no size, so the limit comes from the array type: 8 chars hold 7 letters and
  // the terminator.
  char small[8];
  GetKeyValue(small, text.c_str(), "name=");
  EXPECT_STREQ(small, "qqqqqqq");
  std::string number = "n=" + std::string(100, '9');
  EXPECT_EQ(GetKeyInt(number.c_str(), "n="), 0);  // too large for an int: no undefined conversion
}

TEST(KeyValues, FloatListsStopAtTheCallersCapacity) {
  float values[3] = {-1, -1, -1};
  EXPECT_EQ(GetKeyFloatList("c={1,2}\r\n", values, "c="), 2);
  EXPECT_FLOAT_EQ(values[0], 1);
  EXPECT_FLOAT_EQ(values[1], 2);
  EXPECT_FLOAT_EQ(values[2], -1);

  EXPECT_EQ(GetKeyFloatList("c=(4,5,6,7,8,9)\r\n", values, "c="), 3);
  EXPECT_FLOAT_EQ(values[2], 6);

  float untouched[2] = {7, 7};
  // Without an opening bracket the list counts as empty, and the caller's array keeps its
  // contents.
  EXPECT_EQ(GetKeyFloatList("c=1,2\r\n", untouched, "c="), 0);
  EXPECT_EQ(GetKeyFloatList("x=(1)\r\n", untouched, "c="), 0);
  EXPECT_FLOAT_EQ(untouched[0], 7);
}

TEST(KeyValues, MalformedVectorsReadMissingPartsAsZero) {
  for (const char* text : {"v=\r\n", "v=(5\r\n", "v=(5,6\r\n", "other=1"}) {
    CVec3 v = GetKeyVector(text, "v=");
    EXPECT_FLOAT_EQ(v.z, 0) << text;
  }
  EXPECT_FLOAT_EQ(GetKeyVector("v=(5,6\r\n", "v=").y, 6);
}

}  // namespace
