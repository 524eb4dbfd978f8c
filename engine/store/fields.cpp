/*
 * Holds the parts of the field mapping that do not depend on the document type: the name rule, the
 * log lines for bad members and bad declarations, and the conversions of text and floats. A wrong
 * type is logged and counted, not thrown, so the rest of the document can still be read.
 */
#include "engine/store/fields.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"

namespace engine::store {

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  // Letters are spelled out as ASCII ranges so the result does not vary with the locale. "Coin_2"
  // passes; "2Coin" fails on its first character.
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

namespace detail {

namespace {

std::string_view KindOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "another kind";
  }
}

}  // namespace

void ReportWrongType(ReadContext& context, std::string_view member, std::string_view expected, const Json& found) {
  // FromJson returns this count to its caller.
  ++context.problems;
  std::string line = "Store: ";
  line += member.empty() ? std::string("document") : "member \"" + std::string(member) + "\"";
  line += " is ";
  line += KindOf(found);
  if (found.is_primitive()) {  // containers can be large; their kind says enough
    // The default handler would throw on invalid UTF-8; this one puts in a replacement character,
    // so logging cannot fail on bad text.
    std::string shown = found.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > 60) shown = shown.substr(0, 60) + "...";
    line += " (" + shown + ")";
  }
  line += ", expected ";
  line += expected;
  line += "; read as its default";
  std::string where(context.where);
  if (!context.key.empty()) where.append(" ").append(context.key);
  LogWarning(line, where);
}

// For a duplicate, the first declaration stays in force.
void ReportInvalidName(std::string_view name, bool duplicate) {
  LogError(std::string("Store: member name \"") + std::string(name) + "\" " +
           (duplicate ? "is declared twice" : "is not a valid name") + "; the member is not stored");
}

std::string TrimText(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  // For " ab " first is 1 and last is 2, so two characters are kept.
  return std::string(text.substr(first, last - first + 1));
}

// Finds the double with the float's shortest decimal form. Widening 0.1f directly would give
// 0.10000000149011612 in the JSON; going through the text "0.1" gives 0.1. The result is used only
// if it narrows back to the same float, otherwise the plain widening is stored.
Json FloatToJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);  // written as null, read as the default
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec == std::errc()) {
    double d = 0;
    auto [p, ec2] = std::from_chars(buf, end, d);
    if (ec2 == std::errc() && p == end && static_cast<float>(d) == value) return d;
  }
  return static_cast<double>(value);
}

}  // namespace detail
}  // namespace engine::store
