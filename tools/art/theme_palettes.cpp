/*
 * Turns two hand-editable inputs, a JSON theme table and a line-based photo list, into plain
 * structs. Both loaders are all or nothing: the first bad row or line fills *error and drops what
 * was read so far, so a caller gets either the complete list in file order or nothing. The error
 * pointer must be valid, as it is written without a check.
 */
#include "tools/art/theme_palettes.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace art {

namespace {

using nlohmann::json;

std::optional<Rgba> ParseHex(const json& value) {
  if (!value.is_string()) return std::nullopt;
  std::string s = value.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  // strtoul alone would accept a sign or stop early at a bad character, so each digit is checked
  // first. "#E07444" passes; "#E0744" and "E07444" do not.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  return Hex(uint32_t(std::strtoul(s.c_str() + 1, nullptr, 16)));
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

std::optional<std::vector<ThemeRow>> LoadThemeRows(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so ends in the error below.
  json table = json::parse(in, nullptr, false);
  if (!table.is_object() || !table.contains("dataArray") || !table["dataArray"].is_array()) {
    *error = file.string() + " is not the theme table (no dataArray)";
    return std::nullopt;
  }
  std::vector<ThemeRow> rows;
  for (const json& r : table["dataArray"]) {
    ThemeRow row;
    auto number = [&](const char* key, int& out) {
      if (!r.contains(key) || !r[key].is_number_integer()) return false;
      out = r[key].get<int>();
      return true;
    };
    if (!r.is_object() || !number("id", row.id) || !number("bgid", row.bgid) ||
        !number("gamebgmid", row.gamebgmid) || !number("blocknormalcolor", row.blockNormal) ||
        !number("blockpresscolor", row.blockPress) || !number("blocktipcolor", row.blockTip) ||
        !number("answercolor", row.answer)) {
      *error = "a theme row lacks one of its numbers: " + r.dump();
      return std::nullopt;
    }
    row.name = r.value("themename", "");
    // A row without a palette gets a null value here, so the loop below rejects it at its first
    // colour, bgTop, with the theme's id in the message.
    const json& p = r.contains("palette") ? r["palette"] : json();
    ThemePalette& out = row.palette;
    struct Key {
      const char* name;
      Rgba* target;
    };
    for (Key key : {Key{"bgTop", &out.bgTop}, Key{"bgBottom", &out.bgBottom}, Key{"tile", &out.tile},
                    Key{"pressed", &out.pressed}, Key{"hint", &out.hint}, Key{"answer", &out.answer},
                    Key{"accent", &out.accent}, Key{"ink", &out.ink}}) {
      auto colour = p.is_object() && p.contains(key.name) ? ParseHex(p[key.name]) : std::nullopt;
      if (!colour) {
        *error = "theme " + std::to_string(row.id) + ": palette colour \"" + key.name +
                 "\" is missing or not #RRGGBB";
        return std::nullopt;
      }
      *key.target = *colour;
    }
    // p is surely an object by now, since eight colours were found in it; value() would throw on
    // any other type. A missing base or one outside 1 to 5, such as 7, becomes 1.
    out.base = p.value("base", 1);
    if (out.base < 1 || out.base > 5) out.base = 1;
    rows.push_back(row);
  }
  return rows;
}

std::optional<std::vector<PhotoEntry>> LoadPhotoList(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::vector<PhotoEntry> entries;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines too, so the number in an error matches the line in the file.
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (Trim(line).empty()) continue;
    std::vector<std::string> parts;
    std::stringstream ss(line);
    // "3 | a.jpg | FRUITS" gives three trimmed parts. A line ending right after its second bar
    // gives only two, because getline yields no empty last part, and the count check rejects it.
    for (std::string part; std::getline(ss, part, '|');) parts.push_back(Trim(part));
    PhotoEntry e;
    if (parts.size() != 3 || parts[1].empty() || parts[2].empty()) {
      *error = file.string() + ":" + std::to_string(number) + ": expected \"key | picture | theme\"";
      return std::nullopt;
    }
    e.key = std::atoi(parts[0].c_str());
    e.picture = parts[1];
    // Replaces each "jpg" in the name, not just the extension: "jpg_1.jpg" becomes "png_1.png".
    // The search resumes after the three new letters.
    for (size_t at = e.picture.find("jpg"); at != std::string::npos; at = e.picture.find("jpg", at + 3))
      e.picture.replace(at, 3, "png");
    // A plain file name only: the picture is written under the Photo folder.
    for (char c : e.picture) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
        *error =
            file.string() + ":" + std::to_string(number) + ": \"" + e.picture + "\" is not a plain file name";
        return std::nullopt;
      }
    }
    e.theme = parts[2];
    entries.push_back(e);
  }
  return entries;
}

}  // namespace art
