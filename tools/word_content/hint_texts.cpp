/*
 * Builds short hint texts for a word out of WordNet glosses. For collects the senses of the word's
 * base forms across the parts of speech, leaves out names and offensive senses, ranks the rest and
 * passes their glosses to Clean until enough distinct texts are found. Clean cuts a gloss into
 * definition parts and picks one that does not give the word away, masking the word when there is
 * no such part. The words to hide are gathered along with the senses, so that list is complete
 * before the first gloss is cleaned.
 */
#include "tools/word_content/hint_texts.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "tools/word_content/word_list.h"
#include "tools/word_content/wordnet.h"

namespace tessary::tools {
namespace {

std::string Trim(std::string s) {
  size_t b = 0, e = s.size();
  while (b < e && (std::isspace(static_cast<unsigned char>(s[b])) != 0)) ++b;
  while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) != 0 || s[e - 1] == ';' || s[e - 1] == ',' ||
                   s[e - 1] == ':')) {
    --e;
  }
  return s.substr(b, e - b);
}

// Matches a lower-case token against a hidden word with a plain ending added: hiding "cook" also
// hides "cooks" and "cooking". A form that changes the stem matches only if it is in the list
// itself.
bool Hidden(const std::string& token, const std::vector<std::string>& hide) {
  for (const auto& h : hide) {
    if (token == h || token == h + "s" || token == h + "es" || token == h + "ed" || token == h + "ing" ||
        token == h + "er" || token == h + "'s") {
      return true;
    }
  }
  return false;
}

// Replaces hidden words by a blank; reports whether any was there.
std::string Mask(const std::string& text, const std::vector<std::string>& hide, bool& found) {
  std::string out;
  size_t i = 0;
  found = false;
  while (i < text.size()) {
    if (std::isalpha(static_cast<unsigned char>(text[i])) == 0) {
      out += text[i++];
      continue;
    }
    size_t j = i;
    std::string token;
    while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])) != 0) {
      token += static_cast<char>(std::tolower(static_cast<unsigned char>(text[j])));
      ++j;
    }
    if (Hidden(token, hide)) {
      found = true;
      // The blank has one fixed width, so it does not give away the length of the word.
      out += "___";
    } else {
      out.append(text, i, j - i);
    }
    i = j;
  }
  return out;
}

// WordNet's lexicographer file of nouns that denote people.
constexpr int kPersonLexFile = 18;

// The synset writes the lemma capitalised: a name, not the word.
bool IsName(const Synset& synset, const std::string& lemma) {
  // The first lemma with a matching key decides; a synset without the lemma does not count as a
  // name.
  for (const auto& l : synset.lemmas) {
    if (WordNet::LemmaKey(l.word) == lemma) return std::isupper(static_cast<unsigned char>(l.word[0])) != 0;
  }
  return false;
}

}  // namespace

std::string HintTexts::Clean(const std::string& gloss, const std::vector<std::string>& hide) {
  // Glosses put their usage examples in quotes after the definition. Without a quote, find returns
  // npos and the whole gloss is kept.
  std::string definition = gloss.substr(0, gloss.find('"'));
  std::replace(definition.begin(), definition.end(), '`', '\'');
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= definition.size()) {
    size_t semi = definition.find(';', start);
    if (semi == std::string::npos) semi = definition.size();
    std::string part = Trim(definition.substr(start, semi - start));
    // "e.g." introduces examples; a part without three letters says nothing.
    if (part.starts_with("e.g") || part.starts_with("i.e")) break;
    size_t letters = std::count_if(part.begin(), part.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    if (letters >= 3) parts.push_back(std::move(part));
    start = semi + 1;
  }
  if (parts.empty()) return "";
  std::string chosen;
  // The first part free of hidden words wins, even when it stands after a more general part that
  // names the word.
  for (const auto& part : parts) {
    bool found = false;
    Mask(part, hide, found);
    if (!found) {
      chosen = part;
      break;
    }
  }
  if (chosen.empty()) {
    bool found = false;
    chosen = Mask(parts.front(), hide, found);
  }
  if (chosen.size() > kMaxLength) {
    // Searches back from index 137 for a space, so the kept text and the three dots fit in 140
    // characters. A text without such a space is cut in mid-word.
    size_t cut = chosen.rfind(' ', kMaxLength - 3);
    chosen = Trim(chosen.substr(0, cut == std::string::npos ? kMaxLength - 3 : cut)) + "...";
  }
  size_t first = chosen.find_first_not_of("( ");
  if (first != std::string::npos && chosen[0] != '(') {
    chosen[first] = static_cast<char>(std::toupper(static_cast<unsigned char>(chosen[first])));
  }
  return chosen;
}

std::vector<std::string> HintTexts::For(const std::string& word, const std::vector<uint32_t>& preferred,
                                        size_t max, bool nounsFirst) const {
  struct Entry {
    const Synset* synset;
    int preferredAt;  // index in `preferred`, or a large number
    bool own;         // a sense of the word itself, not of a base form
    int tags;
    int rank;
    int pos;
  };
  std::vector<Entry> entries;
  std::vector<std::string> hide{word};
  for (int p = 0; p < kWordPosCount; ++p) {
    auto pos = static_cast<WordPos>(p);
    for (const auto& base : _wordNet.BaseForms(pos, word)) {
      if (std::find(hide.begin(), hide.end(), base) == hide.end()) hide.push_back(base);
      for (const auto& sense : _wordNet.Senses(pos, base)) {
        // Names ("Cook" the navigator) and unkind senses make no hints.
        if (IsName(*sense.synset, base) || WordList::OffensiveSense(_wordNet, *sense.synset)) continue;
        auto at = std::find(preferred.begin(), preferred.end(), sense.synset->offset);
        // A synset offset is a position in the data file of one part of speech, so the same number
        // can mean another synset for a verb; hence the test for nouns. 1 << 20 sorts behind any
        // real index in the preferred list.
        int preferredAt = pos == WordPos::Noun && at != preferred.end() ? static_cast<int>(at - preferred.begin()) : 1 << 20;
        entries.push_back({sense.synset, preferredAt, base == word, sense.tagCount, sense.rank, p});
      }
    }
  }
  // Tuples compare from left to right with the smaller first: the theme's senses, then senses of
  // the word itself (false sorts before true), then nouns if asked for, then the higher tag count,
  // which is why tags are negated.
  std::stable_sort(entries.begin(), entries.end(), [nounsFirst](const Entry& a, const Entry& b) {
    int aNoun = nounsFirst && a.pos != 0 ? 1 : 0;
    int bNoun = nounsFirst && b.pos != 0 ? 1 : 0;
    return std::make_tuple(a.preferredAt, !a.own, aNoun, -a.tags, a.rank, a.pos) <
           std::make_tuple(b.preferredAt, !b.own, bNoun, -b.tags, b.rank, b.pos);
  });
  if (nounsFirst) {
    // An answer's hints speak of the thing: its noun senses, and no sense that describes a
    // person ("dog" as an insult) unless it is the theme's own.
    auto drop = [](const Entry& e) { return e.pos != 0 || (e.synset->lexFile == kPersonLexFile && e.preferredAt == 1 << 20); };
    // Drops entries only if at least one would remain, so a word with nothing but verb senses
    // still gets hints.
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return !drop(e); })) std::erase_if(entries, drop);
  }
  std::vector<std::string> out;
  std::vector<const Synset*> used;
  for (const auto& e : entries) {
    if (out.size() >= max) break;
    // Two base forms can lead to the same synset; its gloss is used once.
    if (std::find(used.begin(), used.end(), e.synset) != used.end()) continue;
    used.push_back(e.synset);
    std::string text = Clean(e.synset->gloss, hide);
    if (text.empty() || std::find(out.begin(), out.end(), text) != out.end()) continue;
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace tessary::tools
