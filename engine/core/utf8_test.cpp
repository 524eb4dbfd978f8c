/*
 * Checks the UTF-8 helpers on well-formed text and on each kind of malformed sequence. One table
 * drives validity, dropping and counting together, so the three must agree on every input; the
 * search for the last code point has its own test.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, WellFormedSequencesAndTheMalformedOnes) {
  struct Case {
    std::string_view text;
    bool valid;
    std::string_view kept;  // what DropInvalidUtf8 leaves
    size_t codePoints;
  };
  // Some literals are split, as in "\xAC" "5", because a hex escape takes in every hex digit that
  // follows it. A malformed sequence counts one per byte: after E2 is rejected, 82 is looked at
  // alone and rejected too, which makes 2.
  const Case cases[] = {
      {"", true, "", 0},
      {"abc", true, "abc", 3},
      {"\xC3\xA9t\xC3\xA9", true, "\xC3\xA9t\xC3\xA9", 3},                // é t é
      {"\xE2\x82\xAC" "5", true, "\xE2\x82\xAC" "5", 2},                  // € 5
      {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80", 1},                  // an emoji
      {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF", 1},                  // U+10FFFF
      {"a\x80" "b", false, "ab", 3},                                        // stray continuation
      {"\xC3", false, "", 1},                                               // truncated
      {"\xE2\x82", false, "", 2},                                           // truncated: both bytes stray
      {"\xC0\xAF", false, "", 2},                                           // overlong '/'
      {"\xE0\x80\xAF", false, "", 3},                                       // overlong
      {"\xED\xA0\x80", false, "", 3},                                       // a surrogate
      {"\xF4\x90\x80\x80", false, "", 4},                                   // past U+10FFFF
      {"\xFF" "x", false, "x", 2},
  };
  for (const Case& c : cases) {
    // PrintToString escapes the bytes that cannot be printed, so a failure message shows which
    // case broke.
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(DropInvalidUtf8(c.text), c.kept) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(CodePointCount(c.text), c.codePoints) << testing::PrintToString(std::string(c.text));
  }
}

TEST(Utf8, TheLastCodePointIsFoundWholeAndAMalformedTailByteByByte) {
  EXPECT_EQ(LastCodePointStart(""), 0u);
  EXPECT_EQ(LastCodePointStart("ab"), 1u);
  EXPECT_EQ(LastCodePointStart("a\xC3\xA9"), 1u);
  EXPECT_EQ(LastCodePointStart("a\xE2\x82\xAC"), 1u);
  // The longest sequence, which the backward search reaches on its fourth and last step.
  EXPECT_EQ(LastCodePointStart("a\xF0\x9F\x98\x80"), 1u);
  EXPECT_EQ(LastCodePointStart("a\x80"), 1u);              // a stray byte goes alone
  // The lead E2 is found two bytes back but forms no whole sequence, so the answer is the last
  // byte, at 2, not the lead at 1.
  EXPECT_EQ(LastCodePointStart("a\xE2\x82"), 2u);          // so does a truncated sequence's last byte
  // Five continuation bytes: the search gives up after four and falls back to the last byte.
  EXPECT_EQ(LastCodePointStart("\x80\x80\x80\x80\x80"), 4u);
}

}  // namespace
}  // namespace engine
