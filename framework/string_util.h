#pragma once
// Text operations of the utility kit. Texts are byte strings; the game's texts are ASCII.
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessary {

struct StringUtil {
  static constexpr std::string_view Space = " ";
  enum class PadType { Both = 0, Left = 1, Right = 2 };

  // The last run of [A-Za-z0-9_] with its leading digits removed; "" for empty text.
  static std::string Method(std::string_view pattern);
  // Equal, or value matches pattern as a whole with "*" standing for any run.
  static bool Is(std::string_view pattern, std::string_view value);
  static bool Is(const std::vector<std::string>& patterns, std::string_view value);
  // The pattern escaped as a regular expression, each "*" turned into ".*?".
  static std::string AsteriskWildcard(std::string_view pattern);
  static std::vector<std::string> Split(std::string_view str, int length);
  static std::string Repeat(std::string_view str, int num);
  static std::string Shuffle(std::string_view str, std::optional<int> seed = std::nullopt);
  // Non-overlapping occurrences of substr inside the normalised range.
  static int SubstringCount(std::string_view str, std::string_view substr, int start = 0,
                            std::optional<int> length = std::nullopt, bool ignoreCase = false);
  static std::string Reverse(std::string_view str);
  static std::string Pad(int length, std::string_view str, std::string_view padStr = " ", PadType type = PadType::Right);
  // Text after the first occurrence of search; the whole text when search is empty or absent.
  static std::string After(std::string_view str, std::string_view search);
  static bool Contains(std::string_view str, const std::vector<std::string>& needles);
  static std::string Replace(const std::vector<std::optional<std::string>>& matches, std::string_view replace,
                             std::string str);
  static std::string ReplaceFirst(std::string_view match, std::string_view replace, std::string str);
  static std::string ReplaceLast(std::string_view match, std::string_view replace, std::string str);
  // max(length, 1) random letters and digits.
  static std::string Random(int length, std::optional<int> seed = std::nullopt);
  // Cuts str to length characters ending with mission; a separator moves the cut back to its
  // last occurrence before the cut point.
  using Separator = std::variant<std::monostate, std::string, std::regex>;
  static std::string Truncate(std::string_view str, int length, const Separator& separator = {},
                              std::string_view mission = "...");
  // Edit distance; -1 when a has 256 characters or more, or b more than 255.
  static int Levenshtein(std::string_view a, std::string_view b);
  // Each element becomes the join of itself and all elements before it.
  static std::vector<std::string>& JoinList(std::vector<std::string>& sources, std::string_view separator);
};

}  // namespace tessary
