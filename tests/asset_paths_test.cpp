// Every asset path the game names exists in the built bundles: the "Assets/AssetBundle/..."
// string literals of the game's sources (comments left out), with "{0}" patterns expanded over
// the numbers the theme table uses; the pictures the photo puzzles name; and the asset paths
// the content's templates and packages name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bundle/bundle_archive.h"
#include "engine/store/database.h"
#include "framework/manifest.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRoot = "Assets/AssetBundle/";

// Folders of game code whose literals name assets.
const char* const kCodeFolders[] = {"framework", "data", "board", "services", "ui", "screens", "cashreward"};

// Paths built at run time, or loaded only when they exist (the caller falls back), that the
// bundles need not hold.
const std::set<std::string> kDynamic = {
    // A theme may ship its own background template; the shared one is the fallback.
    "Assets/AssetBundle/Prefab/Background/BackGround{0}.prefab",
};

struct Literal {
  std::string text;
  std::string where;  // file:line
};

// String literals outside comments. Raw strings and character literals are skipped whole.
std::vector<Literal> Literals(const fs::path& file, const std::string& shown) {
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string s = buffer.str();
  std::vector<Literal> out;
  int line = 1;
  // Each branch leaves i on the last character it consumed, and the loop's own ++i then moves past
  // it.
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      // Steps back so the main loop meets the newline itself and counts it.
      --i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      // Stops on the '*' of the closing mark, and the ++i after the loop moves to its '/'.
      // Newlines inside are counted here because the main loop does not see them.
      for (i += 2; i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/'); ++i)
        if (s[i] == '\n') ++line;
      ++i;
    } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
      // The text between the quote and the parenthesis is the delimiter, and it must come back
      // before the closing quote. For R"x(abc)x" the delimiter is x, so the search is for )x" and
      // quotes inside the text do not end it.
      const size_t open = s.find('(', i);
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const size_t end = s.find(close, open);
      // Counts the skipped newlines so the line numbers of later literals stay right. The min
      // covers a raw string with no end, where end is npos.
      for (size_t k = i; k < std::min(end, s.size()); ++k) line += s[k] == '\n';
      i = end == std::string::npos ? s.size() : end + close.size() - 1;
    } else if (c == '\'') {
      // Without this skip, the character '"' would open a string and throw off the rest of the
      // scan. An escaped quote inside is stepped over.
      for (++i; i < s.size() && s[i] != '\''; ++i)
        if (s[i] == '\\') ++i;
    } else if (c == '"') {
      std::string text;
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        // Drops the backslash and keeps the next character, so an escaped quote becomes part of
        // the text and does not end it.
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        text += s[i];
      }
      out.push_back({text, shown + ":" + std::to_string(line)});
    }
  }
  return out;
}

// Matches "_test" anywhere in the name, so gifts_test_support.h is left out along with
// tutorial_controller_test.cpp.
bool IsTestFile(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.find("_test") != std::string::npos || name.find("test_") == 0;
}

// Sets, so a number shared by several themes is checked once.
struct ThemeNumbers {
  std::set<int> blocks, backgrounds, music;
};

ThemeNumbers ReadThemes() {
  ThemeNumbers n;
  std::ifstream in(testing_support::SourceDir() / "content" / "tables" / "ThemeConfig.json");
  // With exceptions off, a missing or malformed file gives a discarded value, which is not an
  // object. The result is then empty sets, which SetUp turns into a failure.
  auto table = nlohmann::json::parse(in, nullptr, false);
  if (!table.is_object() || !table.contains("dataArray")) return n;
  for (const auto& row : table["dataArray"]) {
    // All four colour columns pick block tiles, so they feed one set. A row without a column adds
    // 0, and tile 0 is then looked for too.
    for (const char* key : {"blocknormalcolor", "blockpresscolor", "blocktipcolor", "answercolor"})
      n.blocks.insert(row.value(key, 0));
    n.backgrounds.insert(row.value("bgid", 0));
    n.music.insert(row.value("gamebgmid", 0));
  }
  return n;
}

class AssetPaths : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on a loaded
  // manifest and at least one block number.
  void SetUp() override {
    const fs::path bundles = testing_support::BuildDir() / "StreamingAssets" / "AssetBundles" / "Linux";
    auto archive = engine::BundleArchive::Open(bundles / "manifest");
    ASSERT_TRUE(archive) << "no manifest bundle in " << bundles;
    auto text = archive->Read("Manifest.txt");
    ASSERT_TRUE(text);
    std::string error;
    ASSERT_TRUE(manifest.Load(*text, &error)) << error;
    themes = ReadThemes();
    ASSERT_FALSE(themes.blocks.empty());
  }

  // "" when the path is fine, else why not.
  std::string Check(const std::string& path) const {
    // A dot in the last segment marks a complete file name, which must match an asset exactly:
    // "Audio/node1.ogg" has the last segment "node1.ogg". Paths ending in a slash, or without that
    // dot, go on to the prefix search.
    if (path.size() > kRoot.size() && path.back() != '/') {
      const std::string last = path.substr(path.rfind('/') + 1);
      if (last.find('.') != std::string::npos) {
        return manifest.ContainsAsset(path) ? "" : "is not in the bundles";
      }
    }
    // A folder or the start of a path built by concatenation: some asset must continue it,
    // and not with its extension (a path missing ".prefab" loads nothing).
    bool continued = false, onlyExtension = false;
    for (const auto& asset : manifest.allAssets) {
      // Assets no longer than the path are skipped, so rest has at least one character and front()
      // below is valid.
      if (asset.size() <= path.size() || asset.compare(0, path.size(), path) != 0) continue;
      const std::string rest = asset.substr(path.size());
      // For the path "Texture/t", the asset "Texture/t5_block.png" leaves "5_block.png", a real
      // continuation. For "Prefab/Box", the asset "Prefab/Box.prefab" leaves ".prefab", which
      // means the caller forgot the extension.
      if (path.back() != '/' && rest.front() == '.' && rest.find('/') == std::string::npos) {
        onlyExtension = true;
        continue;
      }
      continued = true;
    }
    // One real continuation is enough, even if another asset differs from the path by its
    // extension alone.
    if (continued) return "";
    return onlyExtension ? "lacks its file extension (the bundles hold it with one)"
                         : "starts no asset path in the bundles";
  }

  // The concrete paths of a literal: itself, or its "{0}" pattern over the numbers it stands for.
  std::vector<std::string> Expand(const std::string& literal, std::string* unknown) const {
    const size_t at = literal.find("{0}");
    if (at == std::string::npos) return {literal};
    // Keyed by the whole literal, so a new pattern in the code needs its own entry here. Until
    // then it comes back through unknown with no paths, and the caller reports it.
    const std::map<std::string, std::set<int>> numbers = {
        {"Assets/AssetBundle/Texture/t{0}_block.png", themes.blocks},
        {"Assets/AssetBundle/Texture/bg/t{0}.png", themes.backgrounds},
        {"Assets/AssetBundle/Audio/bg_game{0}.ogg", themes.music},
        {"Assets/AssetBundle/Audio/node{0}.ogg", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    auto it = numbers.find(literal);
    if (it == numbers.end()) {
      *unknown = literal;
      return {};
    }
    std::vector<std::string> out;
    // The number takes the place of the three characters of "{0}": with 5, "t{0}_block.png"
    // becomes "t5_block.png".
    for (int n : it->second)
      out.push_back(literal.substr(0, at) + std::to_string(n) + literal.substr(at + 3));
    return out;
  }

  tessary::Manifest manifest;
  ThemeNumbers themes;
};

TEST_F(AssetPaths, EveryPathTheCodeNamesIsInTheBundles) {
  const fs::path source = testing_support::SourceDir();
  int named = 0;
  std::vector<std::string> problems;
  for (const char* folder : kCodeFolders) {
    // A missing folder is passed over, and the check on named after the loops catches the case
    // where nothing was scanned at all.
    if (!fs::is_directory(source / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp") || IsTestFile(p))
        continue;
      for (const Literal& literal : Literals(p, fs::relative(p, source).string())) {
        // rfind with position 0 looks at the start alone, so this is a starts-with test. Literals
        // that hold the root further in are not treated as asset paths.
        if (literal.text.rfind(kRoot, 0) != 0 || kDynamic.count(literal.text)) continue;
        ++named;
        std::string unknown;
        const auto paths = Expand(literal.text, &unknown);
        if (!unknown.empty()) {
          problems.push_back(
              literal.where + ": \"" + unknown +
              "\" is a pattern this check cannot expand (add its numbers here, or list it as dynamic)");
        }
        for (const std::string& path : paths) {
          const std::string why = Check(path);
          if (!why.empty()) problems.push_back(literal.where + ": \"" + path + "\" " + why);
        }
      }
    }
  }
  EXPECT_GT(named, 0) << "no asset path found in the sources under " << source;
  // Problems are collected and reported together, so one run lists them all with file and line.
  for (const auto& problem : problems) ADD_FAILURE() << problem;
}

TEST_F(AssetPaths, EveryThemePictureSoundAndTileIsInTheBundles) {
  // Starts from the theme table and not from the code, so these files are checked even if no
  // source literal names their pattern.
  for (int n : themes.blocks)
    EXPECT_EQ(Check("Assets/AssetBundle/Texture/t" + std::to_string(n) + "_block.png"), "") << n;
  for (int n : themes.backgrounds)
    EXPECT_EQ(Check("Assets/AssetBundle/Texture/bg/t" + std::to_string(n) + ".png"), "") << n;
  for (int n : themes.music)
    EXPECT_EQ(Check("Assets/AssetBundle/Audio/bg_game" + std::to_string(n) + ".ogg"), "") << n;
}

TEST_F(AssetPaths, EveryPhotoPuzzleHasItsPicture) {
  // Opened read-only, so the test cannot change the built database.
  auto opened = engine::store::Database::Open(
      testing_support::BuildDir() / "StreamingAssets" / "WordDB" / "Word.db", {.readOnly = true});
  ASSERT_TRUE(opened) << opened.error;
  auto photos = opened.database->GetRawCollection("PhotoDailyEntity").FindAll();
  ASSERT_FALSE(photos.empty());
  for (const auto& [key, doc] : photos) {
    std::string image = doc.contains("level_content") ? doc["level_content"].value("image", "") : "";
    // The puzzles name jpg files while the bundles are searched for png, so "cat.jpg" is looked up
    // as "cat.png". The search resumes 3 characters on, past the replaced text.
    for (size_t at = image.find("jpg"); at != std::string::npos; at = image.find("jpg", at + 3))
      image.replace(at, 3, "png");
    EXPECT_EQ(Check(std::string(kRoot) + "Photo/" + image), "") << "photo puzzle \"" << image << "\"";
  }
}

TEST_F(AssetPaths, EveryPathTheContentNamesIsInTheBundles) {
  // Templates and packages name textures by path; a missing one draws nothing.
  const fs::path content = testing_support::SourceDir() / "content";
  // A std::function because the lambda calls itself by name, which it can do by capturing the
  // variable by reference.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                            const std::string& where) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      if (s.rfind(kRoot, 0) == 0) {
        EXPECT_EQ(Check(s), "") << where << ": \"" << s << "\"";
      }
    } else if (j.is_structured()) {
      // Iterating a JSON object yields its values, so paths used as keys are not checked.
      for (const auto& item : j) walk(item, where);
    }
  };
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    const fs::path& p = entry.path();
    const std::string ext = p.extension().string();
    if (!entry.is_regular_file() || (ext != ".prefab" && ext != ".bytes") ||
        p.string().find("fixtures") != std::string::npos)
      continue;
    std::ifstream in(p);
    auto j = nlohmann::json::parse(in, nullptr, false);
    // A file that does not parse as JSON is skipped and not counted, so the last check fails if no
    // content file could be read.
    if (j.is_discarded()) continue;
    ++files;
    walk(j, fs::relative(p, content).string());
  }
  EXPECT_GT(files, 0);
}

}  // namespace
