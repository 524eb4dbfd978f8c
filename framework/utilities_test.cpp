/*
 * Pins down the results of the array, string, range, random and guard helpers with small fixed
 * inputs, weighted towards the edges: null, empty, out of range and no match. The tests share no
 * fixture and can run in any order. Several steps inside one test do depend on order, because the
 * helper changes its argument in place or registers something that later lines use.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "framework/array_util.h"
#include "framework/guard_util.h"
#include "framework/internal_helper.h"
#include "framework/random_util.h"
#include "framework/string_util.h"

using namespace tessary;
using V = std::vector<std::string>;

// The optional third argument is the predicate result to keep, so true and false together return
// each source element exactly once, in source order.
TEST(ArrayUtil, FilterTrueAndFalsePartitionTheSource) {
  std::vector<int> src{1, 2, 3, 4, 5, 6};
  auto even = [](int v) { return v % 2 == 0; };
  EXPECT_EQ(ArrayUtil::Filter(src, even), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(ArrayUtil::Filter(src, even, false), (std::vector<int>{1, 3, 5}));
  EXPECT_TRUE(ArrayUtil::Filter(std::vector<int>{}, even).empty());
}

// Merge takes pointers as well as values. Only the pointer form can hold a null, which adds
// nothing to the result.
TEST(ArrayUtil, MergeSkipsNullAndKeepsOrder) {
  V a{"a", "b"}, c{"c"};
  EXPECT_EQ(ArrayUtil::Merge(std::vector<const V*>{&a, nullptr, &c}), (V{"a", "b", "c"}));
  EXPECT_TRUE(ArrayUtil::Merge(std::vector<V>{{}, {}}).empty());
  EXPECT_TRUE(ArrayUtil::Merge(std::vector<V>{}).empty());
}

// A match counts only when the whole sequence fits: {b, c, d} runs off the end of {a, b, c} and
// gives -1, as does an empty match. In {a, a, b} the try at 0 fails on its second element, and the
// search must resume at 1.
TEST(ArrayUtil, IndexOfWholeSequence) {
  struct Case { V source, match; int expected; };
  for (const auto& c : {Case{{"x", "a", "b", "c"}, {"a", "b", "c"}, 1}, Case{{"a", "b", "c"}, {"b", "c", "d"}, -1},
                        Case{{"a", "b"}, {}, -1}, Case{{}, {"a"}, -1}, Case{{"a", "a", "b"}, {"a", "b"}, 1}})
    EXPECT_EQ(ArrayUtil::IndexOf(c.source, c.match), c.expected);
}

// A negative start counts from the end and a negative length leaves that many elements off the
// end, both clamped to the size of 5. So start -2 becomes 3 with length 2, and start 4 with length
// -3 would give -2 and becomes 0.
TEST(InternalHelper, RangeRule) {
  struct Case { int start; std::optional<int> length; int wantStart, wantLength; };
  for (auto c : {Case{-2, std::nullopt, 3, 2}, Case{1, -1, 1, 3}, Case{7, std::nullopt, 5, 0}, Case{-9, 2, 0, 2},
                 Case{2, 10, 2, 3}, Case{4, -3, 4, 0}}) {
    int start = c.start;
    auto length = c.length;
    InternalHelper::NormalizationPosition(5, start, length);
    EXPECT_EQ(start, c.wantStart);
    EXPECT_EQ(*length, c.wantLength);
  }
}

TEST(ArrayUtil, RangeOperations) {
  std::vector<int> v{0, 1, 2, 3, 4};
  EXPECT_EQ(ArrayUtil::Slice(v, -2), (std::vector<int>{3, 4}));
  EXPECT_EQ(ArrayUtil::Reverse(v, 1, -1), (std::vector<int>{3, 2, 1}));
  // Slice and Reverse above left v alone; from here each call edits it and the next expectation
  // builds on that. After the splice v is {0, 9, 3, 4}, RemoveAt(-1) takes the 4, and index 10
  // changes nothing and returns the fallback -7.
  auto removed = ArrayUtil::Splice(v, 1, 2, {9});
  EXPECT_EQ(removed, (std::vector<int>{1, 2}));
  EXPECT_EQ(v, (std::vector<int>{0, 9, 3, 4}));
  EXPECT_EQ(ArrayUtil::RemoveAt(v, -1, -7), 4);
  EXPECT_EQ(ArrayUtil::RemoveAt(v, 10, -7), -7);
  // A negative count cuts from the back, so {0, 9, 3} loses the 3. A positive one larger than the
  // size empties the vector.
  ArrayUtil::Cut(v, -1);
  EXPECT_EQ(v, (std::vector<int>{0, 9}));
  ArrayUtil::Cut(v, 5);
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(ArrayUtil::Fill(2, 2, 7), (std::vector<int>{0, 0, 7, 7}));
  EXPECT_EQ(ArrayUtil::Chunk(std::vector<int>{1, 2, 3}, 2).back(), (std::vector<int>{3}));
}

TEST(ArrayUtil, ShuffleIsAPermutationAndUnbiased) {
  std::vector<int> v{0, 1, 2};
  auto s = ArrayUtil::Shuffle(v, 7);
  EXPECT_EQ(std::multiset<int>(s.begin(), s.end()), std::multiset<int>(v.begin(), v.end()));
  EXPECT_EQ(ArrayUtil::Shuffle(v, 7), s) << "same seed, same order";
  // Every element must be able to stay in the last place.
  std::set<int> lastSeen;
  // A shuffle that always swaps the last element away would never leave 2 at the back, and the set
  // would stop at two values.
  for (int seed = 0; seed < 200; ++seed) lastSeen.insert(ArrayUtil::Shuffle(v, seed).back());
  EXPECT_EQ(lastSeen.size(), 3u);
}

TEST(StringUtil, Operations) {
  EXPECT_EQ(StringUtil::Method("Game.12Start();"), "Start");
  EXPECT_TRUE(StringUtil::Is("ui://*/btn*", "ui://pkg/btn_ok"));
  EXPECT_FALSE(StringUtil::Is("a*c", "abd"));
  EXPECT_EQ(StringUtil::AsteriskWildcard("a.*"), "a\\..*?");
  // Three characters are missing, and with Both the odd one goes to the right: one before, two
  // after.
  EXPECT_EQ(StringUtil::Pad(5, "ab", "*", StringUtil::PadType::Both), "*ab**");
  EXPECT_EQ(StringUtil::After("key=value=x", "="), "value=x");
  EXPECT_EQ(StringUtil::After("abc", "z"), "abc");
  EXPECT_EQ(StringUtil::SubstringCount("aaaa", "aa"), 2);
  EXPECT_EQ(StringUtil::ReplaceLast("a", "b", "aXa"), "aXb");
  EXPECT_EQ(StringUtil::Replace({std::string("a"), std::nullopt, std::string("b")}, "-", "abc"), "--c");
  // The limit includes the three dots, so 12 leaves 9 characters of text. With a separator the cut
  // moves back to the last one inside those 9, giving "hello"; a limit below 3 still yields the
  // dots.
  EXPECT_EQ(StringUtil::Truncate("hello world foo", 12), "hello wor...");
  EXPECT_EQ(StringUtil::Truncate("hello world foo", 12, std::string(" ")), "hello...");
  EXPECT_EQ(StringUtil::Truncate("hello", 2), "...");
  EXPECT_EQ(StringUtil::Levenshtein("kitten", "sitting"), 3);
  EXPECT_EQ(StringUtil::Levenshtein(std::string(256, 'a'), "a"), -1);
  V list{"a", "b", "c"};
  EXPECT_EQ(StringUtil::JoinList(list, "/"), (V{"a", "a/b", "a/b/c"}));
  EXPECT_EQ(StringUtil::Random(0).size(), 1u);
}

// Characters are drawn without repetition, so the length can't exceed the 59 available and a
// request for 500 is cut to that.
TEST(RandomUtil, RandomStringIsDistinctAndBounded) {
  auto s = RandomUtil::GetRandomString(59);
  EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 59u);
  EXPECT_EQ(s.find('0'), std::string::npos);
  EXPECT_EQ(RandomUtil::GetRandomString(500).size(), 59u);
}

TEST(GuardUtil, RaisesTheRequestedError) {
  EXPECT_NO_THROW(GuardUtil::Requires(typeid(std::out_of_range), true, "fine"));
  EXPECT_THROW(GuardUtil::Requires(typeid(std::out_of_range), false, "bad"), std::out_of_range);
  // A type with no registered factory, here int, falls back to invalid_argument.
  EXPECT_THROW(GuardUtil::Requires(typeid(int), false, "bad"), std::invalid_argument);
  struct Custom : std::runtime_error { using std::runtime_error::runtime_error; };
  // Extend is static, so the factory outlives this test; the local type keeps it from affecting
  // other tests.
  GuardUtil::Extend(typeid(Custom), [](const std::string& m, std::exception_ptr) {
    return std::make_exception_ptr(Custom(m));
  });
  EXPECT_THROW(GuardUtil::Requires(typeid(Custom), false, "custom"), Custom);
  int x = 0;
  EXPECT_NO_THROW(GuardUtil::ParameterNotNull(&x, "x"));
  try {
    GuardUtil::ParameterNotNull(nullptr, "level");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Parameter level not allowed for null"), std::string::npos);
  }
}
