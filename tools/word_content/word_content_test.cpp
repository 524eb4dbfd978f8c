// Unit tests of the word content tool on small hand-made sources.
#include <gtest/gtest.h>

#include <fstream>

#include "board/grid/level_solver.h"
#include "data/grid_rules.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/store/database.h"
#include "tests/support/temp_dir.h"
#include "tools/word_content/content_files.h"
#include "tools/word_content/hint_texts.h"
#include "tools/word_content/level_layout.h"
#include "tools/word_content/level_planner.h"
#include "tools/word_content/theme_list.h"
#include "tools/word_content/word_db_writer.h"
#include "tools/word_content/word_groups.h"
#include "tools/word_content/word_list.h"
#include "tools/word_content/wordnet.h"

namespace tessary::tools {
namespace {

// Binary mode writes the bytes as given, so "\n" stays one byte on each platform. An earlier file
// of the same name is replaced.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// A tiny WordNet: fruit > apple, pear (and "Granny_Smith", a name); a second sense of "apple"
// as a colour; "date" whose fruit sense is its fifth; a vulgar-usage word; a verb "run".
class TinyWordNet : public ::testing::Test {
 protected:
  // Writes a small set of dictionary files and loads them afresh for each test. The assert at the
  // end is fatal: when loading fails in SetUp, GoogleTest skips the test body instead of running
  // it on a half-loaded WordNet.
  void SetUp() override {
    const auto& d = _dir.Path();
    WriteText(d / "data.noun",
              "  1 licence header line\n"
              "00000100 13 n 01 fruit 0 003 ~ 00000200 n 0000 ~ 00000300 n 0000 ~ 00000500 n 0000 | the ripened "
              "reproductive body of a seed plant\n"
              "00000200 13 n 02 apple 0 Granny_Smith 0 002 @ 00000100 n 0000 ~ 00000250 n 0000 | fruit with red or "
              "yellow or green skin; an apple a day; \"she ate an apple\"\n"
              "00000250 13 n 01 Granny_Smith 0 001 @ 00000200 n 0000 | an apple with green skin\n"
              "00000300 13 n 01 pear 0 001 @ 00000100 n 0000 | sweet juicy gritty-textured fruit\n"
              "00000400 07 n 01 apple 1 000 | a shade of red like an apple\n"
              "00000500 13 n 01 date 0 001 @ 00000100 n 0000 | sweet edible fruit of the date palm\n"
              "00000600 28 n 01 date 1 000 | the specified day of the month\n"
              "00000601 28 n 01 date 2 000 | a meeting arranged in advance\n"
              "00000602 28 n 01 date 3 000 | a particular day specified as the time something happens\n"
              "00000603 28 n 01 date 4 000 | an appointment\n"
              "00000700 10 n 01 vulgarism 0 000 | a vulgar word\n"
              "00000800 06 n 01 rudeword 0 001 ;u 00000700 n 0000 | a rude thing\n");
    // The order of the offsets on a line sets the sense numbers. "apple" has 200 as sense 1 and
    // 400 as sense 2; "date" lists the fruit, 500, last, which makes it sense 5.
    WriteText(d / "index.noun",
              "  1 licence\n"
              "apple n 2 1 @ 2 1 00000200 00000400\n"
              "date n 5 0 5 0 00000600 00000601 00000602 00000603 00000500\n"
              "fruit n 1 1 ~ 1 1 00000100\n"
              "granny_smith n 1 0 1 0 00000250\n"
              "pear n 1 1 @ 1 0 00000300\n"
              "rudeword n 1 0 1 0 00000800\n"
              "vulgarism n 1 0 1 0 00000700\n");
    WriteText(d / "data.verb", "00000900 38 v 01 run 0 000 00 | move fast by using one's feet\n");
    WriteText(d / "index.verb", "run v 1 0 1 0 00000900\n");
    // Adjectives and adverbs have empty files and no exception lists, and Load has to accept both.
    WriteText(d / "data.adj", "");
    WriteText(d / "index.adj", "");
    WriteText(d / "data.adv", "");
    WriteText(d / "index.adv", "");
    WriteText(d / "noun.exc", "mice mouse\n");
    WriteText(d / "verb.exc", "ran run\n");
    // Each entry holds a sense key, a sense number and a tag count. In "apple%1:13:00::" the 13
    // and the 00 match the file number and the lexical id in data.noun, which tells the fruit from
    // the colour. "date" has no entry.
    WriteText(d / "cntlist.rev", "apple%1:13:00:: 1 7\napple%1:07:01:: 2 1\npear%1:13:00:: 1 3\n");
    ASSERT_TRUE(_wordNet.Load(d));
  }

  testing_support::TempDir _dir{"wordnet"};
  WordNet _wordNet;
};

TEST_F(TinyWordNet, ReadsSynsetsSenseOrderAndTagCounts) {
  const Synset* apple = _wordNet.Sense(WordPos::Noun, "apple", 1);
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(apple->offset, 200u);
  ASSERT_EQ(apple->lemmas.size(), 2u);
  EXPECT_EQ(apple->lemmas[1].word, "Granny_Smith");
  // RankOf gives the place of a synset among the word's senses, counted from 1, and 0 when the
  // word has no such sense. Callers therefore test for a rank below 1 before using it.
  EXPECT_EQ(_wordNet.RankOf(WordPos::Noun, "date", 500), 5);
  EXPECT_EQ(_wordNet.RankOf(WordPos::Noun, "pear", 500), 0);
  auto senses = _wordNet.Senses(WordPos::Noun, "apple");
  ASSERT_EQ(senses.size(), 2u);
  EXPECT_EQ(senses[0].tagCount, 7);  // apple%1:13:00::
  EXPECT_EQ(senses[1].tagCount, 1);  // apple%1:07:01:: (lex id 1)
  // TagCount adds up what Senses reports one by one: 7 + 1.
  EXPECT_EQ(_wordNet.TagCount("apple"), 8);
  EXPECT_EQ(_wordNet.Polysemy("date"), 5);
  EXPECT_EQ(_wordNet.GlossFrequency("apple"), 4);  // "an apple a day", the example, two more glosses
  // The closure leaves out the synset it starts from. 200, 300 and 500 hang directly under
  // "fruit", and 250 is reached through 200.
  auto below = _wordNet.Closure(*_wordNet.Sense(WordPos::Noun, "fruit", 1), "~");
  ASSERT_EQ(below.size(), 4u);  // apple, Granny Smith, pear, date
  EXPECT_EQ(below[0]->offset, 200u);
}

TEST_F(TinyWordNet, BaseFormsComeFromExceptionsThenDetachmentRules) {
  EXPECT_EQ(_wordNet.BaseForms(WordPos::Noun, "apples"), std::vector<std::string>{"apple"});
  // A word that is a lemma already comes back as its own base, so a caller looking for real
  // inflections has to compare the result with the word.
  EXPECT_EQ(_wordNet.BaseForms(WordPos::Noun, "pear"), std::vector<std::string>{"pear"});
  EXPECT_EQ(_wordNet.BaseForms(WordPos::Verb, "ran"), std::vector<std::string>{"run"});
  EXPECT_EQ(_wordNet.BaseForms(WordPos::Verb, "running").size(), 0u);  // "runn", "runne": not lemmas
  EXPECT_TRUE(_wordNet.BaseForms(WordPos::Noun, "mice").empty());      // "mouse" is not in this index
}

TEST_F(TinyWordNet, WordListKeepsPlainLowerCaseWordsOfSensibleLengthAndDropsOffensiveOnes) {
  Blocklist blocklist;
  blocklist.Add("pear");
  WordList list;
  // "apple" passes the form, length, blocklist and usage checks; the words below each fail one of
  // them.
  EXPECT_TRUE(list.Add("apple", blocklist, &_wordNet));
  EXPECT_FALSE(list.Add("pears", blocklist, &_wordNet));     // blocked with its ending
  // The blocklist plays no part here: "rudeword" has a ";u" pointer to synset 700, whose lemma
  // "vulgarism" marks an offensive usage domain.
  EXPECT_FALSE(list.Add("rudeword", blocklist, &_wordNet));  // WordNet marks it vulgar
  // In turn: a capital, an apostrophe, bytes outside a to z, two letters, thirteen letters and an
  // empty string. The default length limits therefore lie above 2 and below 13.
  for (const char* bad : {"Apple", "apple's", "caf\xc3\xa9", "ab", "abcdefghijklm", ""}) {
    EXPECT_FALSE(list.Add(bad, blocklist, &_wordNet)) << bad;
  }
  EXPECT_EQ(list.Size(), 1u);
}

TEST_F(TinyWordNet, ThemeGroupsTakeCommonHyponymsAndLeaveOutNamesRootsAndRareSenses) {
  ThemeList themes;
  // Both themes share one root. The second raises the rank limit to 5, drops "pear" and adds the
  // verb "run" by hand.
  ASSERT_TRUE(themes.Parse("FRUITS | fruit#1\nSWEET FRUITS | fruit#1 -pear rank=5 +run\n", "test"));
  Blocklist blocklist;
  WordList list;
  // Without a WordNet, Add skips the offensive usage check and goes by form, length and blocklist.
  for (const char* w : {"apple", "pear", "date", "fruit", "run"}) list.Add(w, blocklist, nullptr);
  // The scores give the expected order. "apple" gets 1.4 for two senses, 6.3 for 8 tags, 7.0 for
  // four gloss uses and 9 for the 7 tags of its fruit sense, about 23.7. "pear" gets 0.7 + 4 + 6 =
  // 10.7 and comes second.
  auto groups = WordGroups::Build(_wordNet, list, blocklist, themes.Themes());
  ASSERT_EQ(groups.size(), 2u);
  std::vector<std::string> first, second;
  for (const auto& w : groups[0].words) first.push_back(w.word);
  for (const auto& w : groups[1].words) second.push_back(w.word);
  // "date" names the fruit only in its fifth sense; "Granny_Smith" is a name; "fruit" is the root.
  EXPECT_EQ(first, (std::vector<std::string>{"apple", "pear"}));
  // "apple", "date" and "run" remain. "date" now passes at rank 5, though that rank costs it 4 * 4
  // = 16 points. "run" has no noun sense, so its synset stays 0.
  EXPECT_EQ(second.size(), 3u);
  EXPECT_NE(std::find(second.begin(), second.end(), "date"), second.end());
  EXPECT_NE(std::find(second.begin(), second.end(), "run"), second.end());
  EXPECT_EQ(std::find(second.begin(), second.end(), "pear"), second.end());
  // The synset kept with a word is the one that put it in the theme, here the fruit and not the
  // colour.
  EXPECT_EQ(groups[0].words[0].synset, 200u);
}

TEST_F(TinyWordNet, HintsPreferTheThemeSenseAndHideTheWord) {
  HintTexts hints(_wordNet);
  // With no preferred synset the hints follow the sense order of the index.
  auto texts = hints.For("apple");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Fruit with red or yellow or green skin");  // the part without the word itself
  // No part of this gloss is free of the word, so the word is blanked out and the hint kept.
  EXPECT_EQ(texts[1], "A shade of red like an ___");
  EXPECT_EQ(hints.For("apple", {400})[0], "A shade of red like an ___");
  EXPECT_EQ(hints.For("date", {500})[0], "Sweet edible fruit of the ___ palm");
  EXPECT_EQ(hints.For("ran")[0], "Move fast by using one's feet");  // through the verb exception list
  // An unknown word gives an empty list, so a caller has to check before taking the first hint.
  EXPECT_TRUE(hints.For("zebra").empty());
}

TEST(HintText, CleanStripsExamplesAndKeepsTextsShort) {
  // The quoted example goes together with the "; " before it, and the first letter becomes a
  // capital.
  EXPECT_EQ(HintTexts::Clean("a cat; \"the cat sat\"", {"dog"}), "A cat");
  // A text that opens with a bracket keeps its case, the backquote turns into an apostrophe, and
  // the trailing "; " falls away.
  EXPECT_EQ(HintTexts::Clean("(botany) a `plant' part; ", {"leaf"}), "(botany) a 'plant' part");
  std::string longGloss(400, 'x');
  // Spaces at 5, 11, 17 and so on cut the 400 characters into five-letter words, so the text has
  // word ends where it can be shortened.
  for (size_t i = 5; i < longGloss.size(); i += 6) longGloss[i] = ' ';
  auto text = HintTexts::Clean(longGloss, {});
  // The limit includes the three dots added at the cut.
  EXPECT_LE(text.size(), HintTexts::kMaxLength);
  EXPECT_TRUE(text.ends_with("..."));
  EXPECT_EQ(HintTexts::Clean("\"only an example\"", {}), "");
}

TEST(BlocklistFile, BlocksInflectionsAndPrefixesAndSkipsComments) {
  testing_support::TempDir dir("blocklist");
  WriteText(dir / "b.txt", "# a comment\nbad   # trailing comment\nnasty*\n\n");
  Blocklist b;
  ASSERT_TRUE(b.Load(dir / "b.txt"));
  // "badder" falls to the doubled consonant rule: without "er" it is "badd", and with one "d" less
  // it is "bad". "nasty" is caught by its own prefix, since a prefix also matches a word of equal
  // length.
  for (const char* w : {"bad", "bads", "badder", "badding", "nasty", "nastygram"}) EXPECT_TRUE(b.Blocks(w)) << w;
  // "badge" starts with "bad", but a plain entry covers just the listed endings, and "ge" is not
  // among them. "comment" would be blocked if the text after '#' were read.
  for (const char* w : {"badge", "comment", "nast", "ba"}) EXPECT_FALSE(b.Blocks(w)) << w;
  Blocklist missing;
  // The capture has to exist before Load runs, because the error is logged during that call.
  engine::LogCapture log;
  EXPECT_FALSE(missing.Load(dir / "none.txt"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Blocklist missing"));
}

TEST(ThemeListFile, ParsesItemsAndNamesEveryBadLine) {
  ThemeList themes;
  engine::LogCapture log;
  // A bad line makes Parse return false, yet the good line is still stored. Lines count from 1
  // with comments included, so the bad ones are 3 to 6.
  EXPECT_FALSE(themes.Parse("# comment\n"
                            "BODY PARTS | body_part#1 hand#1/parts -toe -bone#2 +wrist rank=1 max=12\n"
                            "lower case | fruit#1\n"
                            "NO ITEMS |\n"
                            "BAD REF | fruit#x\n"
                            "NO BAR\n",
                            "themes.txt"));
  ASSERT_EQ(themes.Themes().size(), 1u);
  const auto& t = themes.Themes()[0];
  EXPECT_EQ(t.title, "BODY PARTS");
  // The third field is the "/parts" flag, which makes WordGroups take the parts of a hand instead
  // of its kinds.
  EXPECT_EQ(t.roots, (std::vector<SynsetRef>{{"body_part", 1, false}, {"hand", 1, true}}));
  // The '#' decides what a minus item excludes: "-bone#2" a synset, "-toe" a single word.
  EXPECT_EQ(t.excludedRoots, (std::vector<SynsetRef>{{"bone", 2, false}}));
  EXPECT_EQ(t.excludedWords, std::vector<std::string>{"toe"});
  EXPECT_EQ(t.addedWords, std::vector<std::string>{"wrist"});
  EXPECT_EQ(t.maxRank, 1);
  EXPECT_EQ(t.maxWords, 12);
  for (const char* line : {"themes.txt:3", "themes.txt:4", "themes.txt:5", "themes.txt:6"}) {
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, line)) << line;
  }
}

TEST(Planner, ShapesGrowAndLeaveRoomForAVerticalWord) {
  LevelShape previous = LevelPlanner::ShapeFor(2);
  // Level 2 is first compared with itself, which holds trivially; from level 3 on, each shape is
  // held against the one before it.
  for (int level = 2; level <= 3000; ++level) {
    LevelShape s = LevelPlanner::ShapeFor(level);
    // Growth is measured in cells, so one side may shrink as long as rows times columns does not.
    ASSERT_GE(s.rows * s.cols, previous.rows * previous.cols) << level;
    ASSERT_GE(s.words, previous.words) << level;
    // Strictly less, so the longest word standing upright still leaves a row free.
    ASSERT_LT(s.maxLength, static_cast<size_t>(s.rows)) << level;
    // Integer division rounds the three quarters down: a board of 5 by 5 allows 75 / 4 = 18
    // letters.
    ASSERT_LE(s.maxLetters, s.rows * s.cols * 3 / 4) << level;
    previous = s;
  }
}

TEST(Planner, WordsThatHideInEachOtherClash) {
  struct Case {
    const char* a;
    const char* b;
    bool clash;
  } cases[] = {{"cat", "cat", true},   {"cat", "cats", true},     {"ant", "elephant", true}, {"pony", "ponies", false},
               {"cat", "dog", false},  {"berry", "berries", false}, {"duck", "duckling", true}, {"pea", "peach", true}};
  // Two words clash when one reads inside the other: "ant" ends "elephant", "pea" starts "peach".
  // "pony" and "ponies" share no more than "pon", so they may meet in one level.
  for (const auto& c : cases) EXPECT_EQ(WordsClash(c.a, c.b), c.clash) << c.a << " / " << c.b;
}

TEST(Planner, PicksCommonWordsFirstAvoidsRecentThemesAndRetriesFailedLayouts) {
  auto group = [](std::string title, std::vector<std::pair<std::string, double>> words) {
    ThemeGroup g{std::move(title), {}};
    for (auto& [w, s] : words) g.words.push_back({w, s, 0});
    return g;
  };
  std::vector<ThemeGroup> groups{group("A", {{"cow", 30}, {"pig", 20}, {"goat", 19}, {"hen", 10}, {"cat", 1}}),
                                 group("B", {{"red", 30}, {"tan", 29}, {"blue", 28}, {"gold", 2}})};
  // With a window of one, a theme is held back for the level right after its use.
  LevelPlanner planner(groups, {.recentThemes = 1});
  LevelShape shape{3, 5, 5, 3, 4, 12};
  int calls = 0;
  // No layout holds "goat": the planner must swap it out for the next word and try again.
  LevelLayoutFn layout = [&](const PlannedLevel& level) -> std::optional<std::string> {
    ++calls;
    bool goat = std::any_of(level.words.begin(), level.words.end(), [](const ThemeWord& w) { return w.word == "goat"; });
    return goat ? std::nullopt : std::optional<std::string>("laid out");
  };
  std::string mtx;
  auto first = planner.Next(2, shape, layout, mtx);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->theme, "B");
  EXPECT_EQ(mtx, "laid out");
  std::vector<std::string> words;
  for (const auto& w : first->words) words.push_back(w.word);
  EXPECT_EQ(words, (std::vector<std::string>{"red", "tan", "blue"}));  // shortest first
  auto second = planner.Next(3, shape, layout, mtx);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->theme, "A");  // B was used one level ago
  // Level 2 took one call. Level 3 took two, the first with "goat" and the second with "hen" in
  // its place.
  EXPECT_EQ(calls, 3);
  // A use is counted for words of a finished level, so the swapped-out "goat" stays at 0.
  EXPECT_EQ(planner.Uses("goat"), 0);
  EXPECT_EQ(planner.Uses("hen"), 1);
  EXPECT_EQ(planner.Uses("red"), 1);
}

TEST(Layout, ChecksLettersReadingAndStuckBoards) {
  // '0' is an empty cell. The other cells must hold exactly the letters of the words: below, a
  // spare "S" fails, and so does a missing "D".
  EXPECT_TRUE(LevelLayout::SameLetters("0CAT0DOG0", {"CAT", "DOG"}));
  EXPECT_FALSE(LevelLayout::SameLetters("0CAT0DOGS", {"CAT", "DOG"}));
  EXPECT_FALSE(LevelLayout::SameLetters("0CAT00OG0", {"CAT", "DOG"}));
  // Rows from the top: "TAC" above "DOG". CAT reads leftwards, DOG rightwards.
  auto board = GridRules::ReadMatrixString("TACDOG", 2, 3);
  ASSERT_TRUE(board);
  EXPECT_TRUE(LevelLayout::AllReadable(*board, {"CAT", "DOG"}));
  // Both orders work out: swiping "DOG" first drops "TAC" by one row and leaves it readable.
  EXPECT_TRUE(LevelLayout::NeverStuck(*board, {"CAT", "DOG"}, 100));
  // Settled, from the bottom: E D C / B A . / . F . — swiping AB first solves it, but swiping
  // CD first drops A beside E under F, and neither AB nor EF reads any more.
  auto tricky = GridRules::ReadMatrixString("BF00ACED0", 3, 3);
  ASSERT_TRUE(tricky);
  // With AB gone, F rests on D; swiping CD then drops F beside E, and EF reads. CanSolve is
  // content with one such order, while NeverStuck fails on a single order that gets stuck.
  EXPECT_TRUE(LevelSolver::CanSolve(*tricky, {"AB", "CD", "EF"}));
  EXPECT_FALSE(LevelLayout::NeverStuck(*tricky, {"AB", "CD", "EF"}, 1000));
  // Letters do not move sideways to close a gap, so A and B stay apart and the board is stuck from
  // the start.
  auto blocked = GridRules::ReadMatrixString("A0B", 1, 3);
  EXPECT_FALSE(LevelLayout::NeverStuck(*blocked, {"AB"}, 1000));
  // This board passed with a budget of 100. Running out counts as failure, so true means the
  // search was completed.
  EXPECT_FALSE(LevelLayout::NeverStuck(*board, {"CAT", "DOG"}, 0));  // budget spent
}

TEST(Layout, LaysOutWithTheGameGeneratorRepeatably) {
  std::vector<std::string> words{"PEAR", "PLUM", "LIME"};
  auto a = LevelLayout::Lay(words, 5, 5, 42, LayoutMode::Vanishing);
  // The same words, size and seed 42 have to repeat the matrix exactly.
  auto b = LevelLayout::Lay(words, 5, 5, 42, LayoutMode::Vanishing);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->mtx, b->mtx);
  EXPECT_TRUE(LevelLayout::SameLetters(a->mtx, words));
  auto staying = LevelLayout::Lay(words, 5, 7, 42, LayoutMode::Staying, {.attempts = 300});
  ASSERT_TRUE(staying);
  // In this mode all words have to read on the finished board at once, with no swipe needed to
  // bring letters together.
  EXPECT_TRUE(LevelLayout::AllReadable(*GridRules::ReadMatrixString(staying->mtx, 5, 7), words));
  EXPECT_FALSE(LevelLayout::Lay({"ABCDEFGH"}, 3, 3, 1, LayoutMode::Vanishing));  // longer than both sides
}

TEST(Files, ContentIdsAreStableAndFollowTheContent) {
  LevelContent c{"CAT,DOG", "ANIMALS", "3,3", "000CATDOG"};
  EXPECT_EQ(ContentFiles::ContentId(c), ContentFiles::ContentId(c));
  EXPECT_EQ(ContentFiles::ContentId(c).size(), 16u);
  // Each variant changes one field. The last one moves just the comma, so the letters stay the
  // same and the id must depend on where words end.
  for (LevelContent changed : {LevelContent{"CAT,DOG", "ANIMAL", "3,3", "000CATDOG"},
                               LevelContent{"CAT,DOG", "ANIMALS", "3,3", "000TACDOG"},
                               LevelContent{"CA,TDOG", "ANIMALS", "3,3", "000CATDOG"}}) {
    EXPECT_NE(ContentFiles::ContentId(changed), ContentFiles::ContentId(c));
  }
  // The entity is listed twice to show that repeats are kept and that the second element also
  // reads back equal.
  NetLevelEntity e{"ID1", 1, c};
  std::string text = ContentFiles::LevelList({e, e});
  auto json = nlohmann::json::parse(text);
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(NetLevelEntity::Parse(json[1].dump()).value(), e);
  // The comparison is by text, so a change in spacing, key order or the final newline fails it.
  EXPECT_EQ(ContentFiles::Chapter(2000, 10), "{\"chapter_level_count\":10,\"level_count\":2000}\n");
}

TEST(WordDb, WritesEveryCollectionInTheStoreFormat) {
  testing_support::TempDir dir("worddb");
  WordDbContent content;
  content.lexicon = {Lexicon{"CAT"}, Lexicon{"DOG"}};
  content.wordTable = {WordTable{"CAT", {"A small animal", "A pet"}}};
  PhotoDailyEntity photo;
  photo.level_id = 1;
  photo.content_id = "P1";
  photo.level_content = {"CAT,DOG", "ANIMALS", "3,3", "photo1.jpg", "000CATDOG"};
  content.photos = {photo};
  CluesDailyEntity clues;
  clues.level_id = 1;
  clues.content_id = "C1";
  clues.level_content = {"CAT,DOG", "ANIMALS", "3,3", "000CATDOG"};
  clues.words_clues = {{"CAT", {"It purrs"}}, {"DOG", {"It barks"}}};
  content.clues = {clues};
  // The "WordDB" folder does not exist yet; Write has to create it.
  auto path = dir / "WordDB/Word.db";
  ASSERT_TRUE(WordDbWriter::Write(path, content));
  ASSERT_TRUE(WordDbWriter::Write(path, content));  // over an earlier file
  // The same content gives the same bytes, and the file ships alone (no journal, log or .new).
  ASSERT_TRUE(WordDbWriter::Write(dir / "again/Word.db", content));
  EXPECT_EQ(engine::ReadFile(path), engine::ReadFile(dir / "again/Word.db"));
  // Listing the whole folder, instead of looking for one name, makes a leftover file show up in
  // the comparison.
  auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "WordDB"))
      names.push_back(entry.path().filename());
    return names;
  };
  EXPECT_EQ(files(), std::vector<std::string>{"Word.db"});
  {
    // A document that cannot be written fails the whole file and keeps the earlier one.
    WordDbContent doubled = content;
    // The second "CAT" repeats the key of an earlier document, so its insert fails and Write gives
    // up before the rename.
    doubled.lexicon.push_back(Lexicon{"CAT"});
    engine::LogCapture log;
    EXPECT_FALSE(WordDbWriter::Write(path, doubled));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "writing Lexicon failed"));
    // The copy under "again" was not touched by the failed call, so equal bytes show that the
    // earlier database survived it.
    EXPECT_EQ(engine::ReadFile(path), engine::ReadFile(dir / "again/Word.db"));
    EXPECT_EQ(files(), std::vector<std::string>{"Word.db"});
  }
  auto opened = engine::store::Database::Open(path, {.readOnly = true});
  ASSERT_TRUE(opened) << opened.error;
  auto& db = *opened.database;
  // The names come back sorted, not in the order of writing, which starts with Lexicon.
  EXPECT_EQ(db.CollectionNames(),
            (std::vector<std::string>{"CluesDailyEntity", "Lexicon", "PhotoDailyEntity", "WordTable"}));
  EXPECT_TRUE(db.GetCollection<Lexicon>().FindById("DOG"));
  // Text keys are matched with their case.
  EXPECT_FALSE(db.GetCollection<Lexicon>().FindById("dog"));
  EXPECT_EQ(db.GetCollection<WordTable>().FindById("CAT").value(), content.wordTable[0]);
  EXPECT_EQ(db.GetCollection<PhotoDailyEntity>().FindById(1).value(), photo);
  EXPECT_EQ(db.GetCollection<CluesDailyEntity>().FindById(1).value(), clues);
}

}  // namespace
}  // namespace tessary::tools
