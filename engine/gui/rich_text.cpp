/*
 * Turns markup text into styled spans in one pass from left to right. The parser gathers plain
 * text in a buffer and keeps a list of open tags; whenever that list is about to change, the
 * buffer is flushed as a span with the look of the tags open until then. Whatever does not form a
 * valid tag stays in the text, so parsing cannot fail. Stripping runs the same parser and joins
 * the span texts.
 */
#include "engine/gui/rich_text.h"

#include <charconv>

#include "engine/gui/package_build.h"

namespace engine {

// Only '[' is doubled, so "a[b]" becomes "a[[b]". A ']' has no meaning without an opening bracket
// before it.
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '[') out += '[';
  }
  return out;
}

namespace {

enum class Tag { Bold, Color, Size };

struct Open {
  Tag tag;
  Color color;
  float size = 0;
};

// Reads a tag at text[0] == '['; the tag's length in *length, false when it is no tag.
bool ReadTag(std::string_view text, bool& closing, Tag& tag, std::string_view& arg, size_t& length) {
  size_t end = text.find(']');
  // An end below 2 is "[]", which has no body for front() to read.
  if (end == std::string_view::npos || end < 2) return false;
  std::string_view body = text.substr(1, end - 1);
  closing = body.front() == '/';
  if (closing) body.remove_prefix(1);
  std::string_view name = body.substr(0, body.find('='));
  // For "[size=24]" end is 8, the name "size", the argument "24" and the length 9. Without '=' the
  // name is the whole body and the argument is empty.
  arg = name.size() < body.size() ? body.substr(name.size() + 1) : std::string_view();
  if (name == "b")
    tag = Tag::Bold;
  else if (name == "color")
    tag = Tag::Color;
  else if (name == "size")
    tag = Tag::Size;
  else
    return false;
  if (closing && !arg.empty()) return false;
  length = end + 1;
  return true;
}

}  // namespace

std::vector<TextSpan> ParseMarkup(std::string_view markup) {
  std::vector<TextSpan> spans;
  std::vector<Open> open;
  std::string current;
  auto flush = [&] {
    // No text means no span, so "[b][/b]" yields nothing.
    if (current.empty()) return;
    TextSpan span;
    span.text = std::move(current);
    current.clear();
    // Runs from the outermost tag to the innermost, so the inner colour or size overrides the
    // outer one.
    for (const Open& o : open) {
      if (o.tag == Tag::Bold) span.bold = true;
      if (o.tag == Tag::Color) {
        span.hasColor = true;
        span.color = o.color;
      }
      if (o.tag == Tag::Size) span.size = o.size;
    }
    spans.push_back(std::move(span));
  };
  for (size_t i = 0; i < markup.size();) {
    char c = markup[i];
    if (c != '[') {
      current += c;
      ++i;
      continue;
    }
    if (i + 1 < markup.size() && markup[i + 1] == '[') {
      current += '[';
      i += 2;
      continue;
    }
    bool closing = false;
    Tag tag{};
    std::string_view arg;
    size_t length = 0;
    if (!ReadTag(markup.substr(i), closing, tag, arg, length)) {
      // Only the bracket is taken as text and scanning resumes right after it, so a tag further on
      // is still found: "[x[b]" shows "[x" and then opens bold.
      current += c;
      ++i;
      continue;
    }
    if (closing) {
      // Closes the innermost open tag of that kind; a stray closing tag is shown.
      auto it = open.end();
      for (auto o = open.rbegin(); o != open.rend(); ++o)
        if (o->tag == tag) {
          // base() of a reverse iterator points one past its element, so the step by next is
          // needed to reach the element itself.
          it = std::next(o).base();
          break;
        }
      if (it == open.end()) {
        current.append(markup.substr(i, length));
      } else {
        // The text so far still belongs to the tag, so it must be flushed before the erase. Tags
        // opened later stay open: in "[b][size=20]x[/b]y" the y keeps size 20.
        flush();
        open.erase(it);
      }
      i += length;
      continue;
    }
    Open o{tag, Color::White(), 0};
    bool valid = true;
    if (tag == Tag::Color) valid = detail::ParseColor(arg, o.color);
    if (tag == Tag::Size) {
      int size = 0;
      auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
      // The whole argument must be a number from 1 to 400: "24px" stops early at 'p' and is
      // refused, as is an empty argument.
      valid = ec == std::errc() && ptr == arg.data() + arg.size() && size > 0 && size <= 400;
      o.size = static_cast<float>(size);
    }
    if (tag == Tag::Bold) valid = arg.empty();
    if (!valid) {
      // A known tag with a bad value is shown whole and opens nothing.
      current.append(markup.substr(i, length));
      i += length;
      continue;
    }
    flush();
    open.push_back(o);
    i += length;
  }
  flush();
  return spans;
}

std::string StripMarkup(std::string_view markup) {
  std::string out;
  for (const TextSpan& s : ParseMarkup(markup)) out += s.text;
  return out;
}

}  // namespace engine
