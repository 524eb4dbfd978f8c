#include "engine/core/text_set.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

TEST(TextSet, MembershipIsByteForByte) {
  const TextSet set({"CAT", "CATS", "", "\xC3\x89T\xC3\x89", "A B", "CAT"});
  EXPECT_EQ(set.Size(), 5u);  // CAT once
  struct Case {
    std::string text;
    bool member;
  };
  const Case cases[] = {
      {"CAT", true},   {"CATS", true},   {"", true},  {"\xC3\x89T\xC3\x89", true}, {"A B", true},
      {"cat", false},  {"Cat", false},   {"CA", false}, {"CATSS", false},         {"AB", false},
      {"\xC3\xA9T\xC3\xA9", false},  // lower-case é
      {std::string("CAT\0", 4), false},
  };
  for (const Case& c : cases) EXPECT_EQ(set.Contains(c.text), c.member) << testing::PrintToString(c.text);
}

TEST(TextSet, AnEmptySetHoldsNothing) {
  EXPECT_FALSE(TextSet().Contains(""));
  EXPECT_FALSE(TextSet().Contains("A"));
  const TextSet none(std::vector<std::string>{});
  EXPECT_EQ(none.Size(), 0u);
  EXPECT_FALSE(none.Contains(""));
}

// Enough texts to fill long probe runs: every member found, every near miss refused, the
// answers those of a standard set, in little more memory than the characters themselves.
TEST(TextSet, AnswersLikeAStandardSetOverManyTexts) {
  std::vector<std::string> texts;
  size_t chars = 0;
  for (int i = 0; i < 20000; ++i) {
    texts.push_back("W" + std::to_string(i * 7919 % 100003));
    chars += texts.back().size();
  }
  const std::unordered_set<std::string> reference(texts.begin(), texts.end());
  const TextSet set(texts);
  EXPECT_EQ(set.Size(), reference.size());
  for (int i = 0; i < 100003; i += 3) {
    const std::string probe = "W" + std::to_string(i);
    EXPECT_EQ(set.Contains(probe), reference.count(probe) == 1) << probe;
    EXPECT_FALSE(set.Contains(probe + "X"));
  }
  EXPECT_LE(set.MemoryBytes(), chars + 4 * texts.size() * 8);
}

}  // namespace
}  // namespace engine
