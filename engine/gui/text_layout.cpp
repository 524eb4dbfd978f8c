/*
 * Breaks styled spans into lines and places every run of text in a box. Each span is cut into
 * words with their trailing spaces, and each word into segments by whether Lato has the
 * characters; these are appended to the last line, joining the run before when the look and face
 * agree. Once all lines exist, their sizes give the total, and a final pass aligns the lines and
 * moves the runs into the result. The lambdas share the list of lines and the pen position x,
 * which must change together.
 */
#include "engine/gui/text_layout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/gui/gui_context.h"

namespace engine {

namespace {

// The look of a span once the style has filled in what the span leaves open.
struct Piece {
  const TextSpan* span;
  FontWeight weight;
  float size;
  Color color;
};

// Height, ascent and capHeight are the largest among the line's runs, so text of different sizes
// can share one baseline.
struct Line {
  std::vector<TextRun> runs;
  bool lastInLato = true;  // whether the last run is set in Lato (else in the fallback face)
  float width = 0;
  float height = 0;
  float ascent = 0;
  float capHeight = 0;
};

}  // namespace

TextLayout LayoutText(GuiContext& gui, const std::vector<TextSpan>& spans, const TextLayoutStyle& style) {
  TextLayout out;
  std::vector<Line> lines(1);
  float x = 0;

  auto finishRun = [&](Line& line) {
    if (line.runs.empty()) return;
    TextRun& run = line.runs.back();
    // Measures the joined text of the run once it is complete, rather than adding up the widths of
    // its tokens.
    run.width = gui.Measure(run.text, run.weight, run.size).width;
  };
  auto newLine = [&] {
    Line& line = lines.back();
    finishRun(line);
    // Trailing spaces of a line take no room.
    if (!line.runs.empty()) {
      TextRun& last = line.runs.back();
      size_t end = last.text.find_last_not_of(' ');
      // A last run of nothing but spaces gives npos and is left as it is.
      if (end != std::string::npos && end + 1 < last.text.size()) {
        last.text.resize(end + 1);
        last.width = gui.Measure(last.text, last.weight, last.size).width;
      }
    }
    // This may move the lines in memory, so the reference taken above must not be used afterwards.
    lines.emplace_back();
    x = 0;
  };
  auto append = [&](const Piece& p, std::string_view token, float tokenWidth, bool inLato) {
    Line& line = lines.back();
    // A new run starts when weight, size, colour or face differs. The face must be compared before
    // lastInLato is overwritten.
    bool same = !line.runs.empty() && line.runs.back().weight == p.weight &&
                line.runs.back().size == p.size && line.runs.back().color == p.color &&
                line.lastInLato == inLato;
    line.lastInLato = inLato;
    if (!same) {
      // Must come before the push, since it measures the last run in the list.
      finishRun(line);
      TextRun run;
      run.weight = p.weight;
      run.size = p.size;
      run.color = p.color;
      run.position.x = x;
      line.runs.push_back(std::move(run));
    }
    line.runs.back().text.append(token);
    x += tokenWidth;
    // Empty text gives Lato's metrics for this weight and size, so a fallback segment does not
    // change the line's height.
    TextMetrics m = gui.Measure({}, p.weight, p.size);
    line.height = std::max(line.height, m.height);
    line.ascent = std::max(line.ascent, m.ascent);
    line.capHeight = std::max(line.capHeight, m.capHeight);
  };

  for (const TextSpan& span : spans) {
    // Black stays Black under a bold tag, as Bold would make it lighter.
    Piece p{&span,
            style.weight == FontWeight::Black ? FontWeight::Black : (span.bold ? FontWeight::Bold : style.weight),
            span.size > 0 ? span.size : style.size, span.hasColor ? span.color : style.color};
    std::string_view text = span.text;
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '\n') {
        newLine();
        ++i;
        continue;
      }
      // A word and the spaces after it.
      size_t wordEnd = i;
      while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
      // "ab  cd" splits into "ab  " and "cd". At least one character is taken each time, since a
      // newline was handled above, so the loop moves on. Spans are split separately, so a line can
      // also break where two spans meet without a space.
      size_t end = wordEnd;
      while (end < text.size() && text[end] == ' ') ++end;
      std::string_view token = text.substr(i, end - i);
      std::string_view word = text.substr(i, wordEnd - i);
      // Characters Lato lacks go in runs of their own, which the fallback face sets.
      struct Segment {
        std::string_view text;
        bool inLato;
      };
      std::vector<Segment> segments;
      // The whole token is tested first, which spares the walk by character when Lato covers it.
      if (gui.Fonts().LatoHasAll(p.weight, token)) {
        segments.push_back({token, true});
      } else {
        for (size_t at = 0; at < token.size();) {
          // Steps by whole code points so that a multi-byte character is never cut. The loop needs
          // a length of at least 1 to end.
          const size_t n = FontLibrary::CodePointLength(token.substr(at));
          const bool inLato = gui.Fonts().LatoHasAll(p.weight, token.substr(at, n));
          if (!segments.empty() && segments.back().inLato == inLato) {
            // Neighbouring segments lie side by side in the token, so the last one grows by n
            // bytes from its own start: three characters of three bytes each become one segment of
            // 9.
            segments.back().text =
                token.substr(segments.back().text.data() - token.data(), segments.back().text.size() + n);
          } else {
            segments.push_back({token.substr(at, n), inLato});
          }
          at += n;
        }
      }
      std::vector<float> widths;
      float tokenWidth = 0;
      for (const Segment& segment : segments) {
        widths.push_back(gui.Measure(segment.text, p.weight, p.size).width);
        tokenWidth += widths.back();
      }
      // With x at 0 there is no break, so a word wider than the line stays on it instead of
      // leaving an empty line above.
      if (style.wrapWidth > 0 && x > 0) {
        float wordWidth = word.size() == token.size() ? tokenWidth : gui.Measure(word, p.weight, p.size).width;
        // Trailing spaces do not count: at wrap width 100 and x 60, a word of 38 with a space of 5
        // stays, and the pen ends at 103. The half unit absorbs rounding in the widths.
        if (x + wordWidth > style.wrapWidth + 0.5f) newLine();
      }
      for (size_t k = 0; k < segments.size(); ++k) append(p, segments[k].text, widths[k], segments[k].inLato);
      i = end;
    }
  }
  finishRun(lines.back());

  // Heights of empty lines: the field's own size.
  TextMetrics base = gui.Measure({}, style.weight, style.size);
  float maxWidth = 0, total = 0;
  for (Line& line : lines) {
    if (line.runs.empty()) {
      line.height = base.height;
      line.ascent = base.ascent;
      line.capHeight = base.capHeight;
    }
    line.width = 0;
    for (const TextRun& r : line.runs) line.width = std::max(line.width, r.position.x + r.width);
    maxWidth = std::max(maxWidth, line.width);
  }
  while (lines.size() > 1 && lines.back().runs.empty()) lines.pop_back();  // a final break adds no line
  // Spacing goes between lines only: three lines of 20 with spacing 4 make 68.
  for (size_t i = 0; i < lines.size(); ++i) total += lines[i].height + (i > 0 ? style.lineSpacing : 0);

  // Empty text still has one empty line here, so it reports 0 lines but keeps the height of one.
  bool empty = lines.size() == 1 && lines[0].runs.empty();
  out.lines = empty ? 0 : static_cast<int>(lines.size());
  out.size = {maxWidth, total};
  // Without a box the text aligns within its own widest line and total height.
  float boxW = style.box.x > 0 ? style.box.x : maxWidth;
  float boxH = style.box.y > 0 ? style.box.y : total;
  float y = 0;
  if (style.valign == VertAlignType::Middle) {
    // Optically: the band from the first line's capitals to the last line's baseline.
    float capTop = lines.front().ascent - lines.front().capHeight;
    float lastBaseline = total - lines.back().height + lines.back().ascent;
    // One line of height 50, ascent 40 and capHeight 30 in a box of 100 has its capitals at 10 and
    // its baseline at 40. The band of 30 gives y = 35 - 10 = 25, which leaves 35 above the
    // capitals and 35 below the baseline.
    y = (boxH - (lastBaseline - capTop)) * 0.5f - capTop;
  }
  if (style.valign == VertAlignType::Bottom) y = boxH - total;
  for (Line& line : lines) {
    float dx = 0;
    if (style.align == AlignType::Center) dx = (boxW - line.width) * 0.5f;
    if (style.align == AlignType::Right) dx = boxW - line.width;
    for (TextRun& r : line.runs) {
      // The run's own face: a fallback run keeps the line's baseline.
      TextMetrics m = gui.Fonts().LatoHasAll(r.weight, r.text) ? gui.Measure({}, r.weight, r.size)
                                                               : gui.Measure(r.text, r.weight, r.size);
      r.position.x += dx;
      // Lines up baselines: with a line ascent of 38, a run whose ascent is 44 starts 6 above the
      // line's top.
      r.position.y = y + (line.ascent - m.ascent);
      // The text is moved out, so it must be measured before this.
      out.runs.push_back(std::move(r));
    }
    y += line.height + style.lineSpacing;
  }
  return out;
}

}  // namespace engine
