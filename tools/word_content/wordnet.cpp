/*
 * Parses the WordNet text files into tables kept per part of speech and answers lookups over them.
 * Load fills the synsets, the offset map, the lemma index and the exception lists for each part of
 * speech, then the sense counts that all four share. A query goes from a lemma through the index
 * to offsets, and from an offset through Find to a synset. The synset pointers handed out point
 * into the loaded vectors, so they last only while this object lives and those vectors stay
 * unchanged. Lemma lookups compare text exactly, so a lemma has to be spelled as the index file
 * spells it.
 */
#include "tools/word_content/wordnet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <span>
#include <unordered_set>

#include "engine/core/log.h"

namespace tessary::tools {
namespace {

// The order follows the values of WordPos, because Load uses one number both as the position here
// and as the enum.
constexpr const char* kPosFileNames[kWordPosCount] = {"noun", "verb", "adj", "adv"};

// Splits at single spaces, skipping empty fields.
std::vector<std::string_view> SplitFields(std::string_view line) {
  // The fields are views into the line, so they must be copied to outlive the text that was read.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Succeeds only when the whole field is a number. "12x" fails because parsing stops before the
// end, though value then already holds 12; a field with no digits leaves value as it was.
template <class T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Satellite adjectives share the adjective tables, so 's' maps like 'a'; LoadData keeps the
// difference in Synset::satellite.
std::optional<WordPos> PosOfChar(char c) {
  switch (c) {
    case 'n': return WordPos::Noun;
    case 'v': return WordPos::Verb;
    case 'a':
    case 's': return WordPos::Adj;
    case 'r': return WordPos::Adv;
    default: return std::nullopt;
  }
}

// Reads a whole text file; empty when missing.
std::optional<std::string> Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Calls f for each line without its line ending, "\n" or "\r\n". A last line with no newline is
// still passed on, and a newline at the very end adds no empty line after it.
template <class F>
void ForEachLine(const std::string& text, F&& f) {
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string::npos) j = text.size();
    std::string_view line(text.data() + i, j - i);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line);
    i = j + 1;
  }
}

// One rule of BaseForms: cut the suffix, then append the ending. {"ies", "y"} turns "ponies" into
// "pony".
struct Detachment {
  std::string_view suffix;
  std::string_view ending;
};

constexpr Detachment kNounRules[] = {{"s", ""},    {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                     {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
// A suffix is listed with both endings because the spelling does not tell which base is right:
// "hoping" gives "hope" and "hop", and BaseForms keeps those the index knows.
constexpr Detachment kVerbRules[] = {{"s", ""},  {"ies", "y"}, {"es", "e"}, {"es", ""},
                                     {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Detachment kAdjRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

}  // namespace

// Changes A-Z alone, whatever the locale; all other bytes, such as '_', pass through.
std::string WordNet::LemmaKey(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Stops at the first missing data or index file. The exception lists and the sense counts are
// optional: without them, base forms come from the rules alone and tag counts are 0.
bool WordNet::Load(const std::filesystem::path& folder) {
  for (int p = 0; p < kWordPosCount; ++p) {
    auto pos = static_cast<WordPos>(p);
    if (!LoadData(folder / (std::string("data.") + kPosFileNames[p]), pos)) return false;
    if (!LoadIndex(folder / (std::string("index.") + kPosFileNames[p]), pos)) return false;
    LoadExceptions(folder / (std::string(kPosFileNames[p]) + ".exc"), pos);
  }
  LoadCounts(folder / "cntlist.rev");
  return true;
}

// Walks each line with one field index, since the word list has no fixed length: with 2 words, the
// pointer count stands in field 4 + 2 * 2 = 8. A line whose fixed fields or pointer count do not
// parse is skipped and counted, and loading goes on.
bool WordNet::LoadData(const std::filesystem::path& file, WordPos pos) {
  auto text = Slurp(file);
  if (!text) {
    engine::LogError("WordNet data file missing: " + file.string());
    return false;
  }
  auto& synsets = _synsets[static_cast<int>(pos)];
  auto& byOffset = _byOffset[static_cast<int>(pos)];
  int bad = 0;
  ForEachLine(*text, [&](std::string_view line) {
    if (line.empty() || line[0] == ' ') return;  // licence header
    size_t bar = line.find(" | ");
    std::string_view head = bar == std::string_view::npos ? line : line.substr(0, bar);
    auto f = SplitFields(head);
    Synset s;
    s.pos = pos;
    uint32_t wordCount = 0;
    // The word count is hexadecimal, so "0a" means ten words, while the pointer count further on
    // is decimal.
    if (f.size() < 5 || !ParseNumber(f[0], s.offset) || !ParseNumber(f[1], s.lexFile) || f[2].size() != 1 ||
        !ParseNumber(f[3], wordCount, 16)) {
      ++bad;
      return;
    }
    s.satellite = f[2][0] == 's';
    size_t i = 4;
    for (uint32_t w = 0; w < wordCount && i + 1 < f.size(); ++w, i += 2) {
      std::string_view word = f[i];
      // Cuts a marker, so "afraid(p)" is stored as "afraid"; with the marker left on,
      // SenseTagCount would not match the lemma.
      if (size_t paren = word.find('('); paren != std::string_view::npos) word = word.substr(0, paren);
      SynsetLemma lemma{std::string(word), 0};
      // The id is hexadecimal here but decimal in the sense keys: "a" is stored as 10, and
      // SenseTagCount writes "10".
      ParseNumber(f[i + 1], lemma.lexId, 16);
      s.lemmas.push_back(std::move(lemma));
    }
    uint32_t pointerCount = 0;
    if (i >= f.size() || !ParseNumber(f[i], pointerCount)) {
      ++bad;
      return;
    }
    ++i;
    for (uint32_t k = 0; k < pointerCount && i + 3 < f.size(); ++k, i += 4) {
      SynsetPointer ptr;
      ptr.symbol = std::string(f[i]);
      auto targetPos = f[i + 2].empty() ? std::nullopt : PosOfChar(f[i + 2][0]);
      // An unreadable pointer is left out, and the loop step still moves four fields on, so the
      // next one stays aligned.
      if (!ParseNumber(f[i + 1], ptr.target) || !targetPos) continue;
      ptr.pos = *targetPos;
      s.pointers.push_back(std::move(ptr));
    }
    if (bar != std::string_view::npos) {
      std::string_view gloss = line.substr(bar + 3);
      while (!gloss.empty() && gloss.back() == ' ') gloss.remove_suffix(1);
      s.gloss = std::string(gloss);
      CountGlossWords(s.gloss);
    }
    // The size before the push is the position this synset is about to take. Positions are stored,
    // not addresses, because the vector moves its elements as it grows.
    byOffset[s.offset] = synsets.size();
    synsets.push_back(std::move(s));
  });
  if (bad > 0) engine::LogWarning("WordNet: skipped " + std::to_string(bad) + " malformed lines in " + file.string());
  return true;
}

bool WordNet::LoadIndex(const std::filesystem::path& file, WordPos pos) {
  auto text = Slurp(file);
  if (!text) {
    engine::LogError("WordNet index file missing: " + file.string());
    return false;
  }
  auto& index = _index[static_cast<int>(pos)];
  ForEachLine(*text, [&](std::string_view line) {
    if (line.empty() || line[0] == ' ') return;
    auto f = SplitFields(line);
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    uint32_t synsetCount = 0, pointerCount = 0;
    if (f.size() < 4 || !ParseNumber(f[2], synsetCount) || !ParseNumber(f[3], pointerCount)) return;
    // Skips the four leading fields, the pointer symbols and two counts: with 3 symbols the
    // offsets start at field 4 + 3 + 2 = 9. A line too short for its own sense count is dropped.
    size_t first = 4 + pointerCount + 2;
    if (first + synsetCount > f.size()) return;
    IndexEntry entry;
    // Keeps the field order, because Sense and RankOf take a position in this vector plus one as
    // the rank.
    for (size_t k = 0; k < synsetCount; ++k) {
      uint32_t offset = 0;
      if (ParseNumber(f[first + k], offset)) entry.offsets.push_back(offset);
    }
    index[std::string(f[0])] = std::move(entry);
  });
  return true;
}

void WordNet::LoadExceptions(const std::filesystem::path& file, WordPos pos) {
  auto text = Slurp(file);
  if (!text) return;
  auto& exceptions = _exceptions[static_cast<int>(pos)];
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line);
    if (f.size() < 2) return;
    // A form listed on several lines gathers the bases of all of them, in file order.
    auto& bases = exceptions[std::string(f[0])];
    for (size_t k = 1; k < f.size(); ++k) bases.emplace_back(f[k]);
  });
}

void WordNet::LoadCounts(const std::filesystem::path& file) {
  auto text = Slurp(file);
  if (!text) {
    engine::LogWarning("WordNet sense counts missing: " + file.string());
    return;
  }
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line);
    int count = 0;
    if (f.size() < 3 || !ParseNumber(f[2], count)) return;
    _senseCounts[std::string(f[0])] = count;
    // The text before '%' is the lemma. A key "dog%1:05:00::" with count 42 stores 42 under the
    // whole key for SenseTagCount and adds 42 to "dog" for TagCount.
    size_t percent = f[0].find('%');
    if (percent != std::string_view::npos) _lemmaCounts[std::string(f[0].substr(0, percent))] += count;
  });
}

const Synset* WordNet::Find(WordPos pos, uint32_t offset) const {
  const auto& byOffset = _byOffset[static_cast<int>(pos)];
  auto it = byOffset.find(offset);
  return it == byOffset.end() ? nullptr : &_synsets[static_cast<int>(pos)][it->second];
}

const Synset* WordNet::Sense(WordPos pos, std::string_view lemma, int rank) const {
  const auto& index = _index[static_cast<int>(pos)];
  auto it = index.find(std::string(lemma));
  // Ranks start at 1, so rank 1 reads the first offset. The index check comes first, as the size
  // test needs a valid iterator.
  if (it == index.end() || rank < 1 || rank > static_cast<int>(it->second.offsets.size())) return nullptr;
  return Find(pos, it->second.offsets[static_cast<size_t>(rank - 1)]);
}

// Rebuilds the sense key that the counts are stored under. For "dog" in a noun synset with file
// number 5 and id 0 it is "dog%1:05:00::". The lemma must be lower case, since it is compared with
// LemmaKey output; a lemma not in the synset, or a key with no count, gives 0.
int WordNet::SenseTagCount(const Synset& synset, std::string_view lemmaKey) const {
  int lexId = -1;
  for (const auto& l : synset.lemmas) {
    if (LemmaKey(l.word) == lemmaKey) {
      lexId = l.lexId;
      break;
    }
  }
  if (lexId < 0) return 0;
  char buf[64];
  // The type digit is the enum value plus one, 1 to 4, with 5 set apart for satellites.
  int type = synset.satellite ? 5 : static_cast<int>(synset.pos) + 1;
  std::string head;
  int headId = 0;
  // A satellite's key also names its head: the first lemma, and that lemma's id, of the synset
  // behind the first "&" pointer. "quick" with file number 0 and id 0 under the head "fast" with
  // id 1 gives "quick%5:00:00:fast:01".
  if (synset.satellite) {
    for (const auto& p : synset.pointers) {
      if (p.symbol != "&") continue;
      if (const Synset* h = Find(WordPos::Adj, p.target); h && !h->lemmas.empty()) {
        head = LemmaKey(h->lemmas[0].word);
        headId = h->lemmas[0].lexId;
      }
      break;
    }
  }
  std::snprintf(buf, sizeof buf, "%%%d:%02d:%02d:", type, synset.lexFile, lexId);
  std::string key = std::string(lemmaKey) + buf + head + ":";
  if (synset.satellite) {
    char idBuf[8];
    std::snprintf(idBuf, sizeof idBuf, "%02d", headId);
    key += idBuf;
  }
  auto it = _senseCounts.find(key);
  return it == _senseCounts.end() ? 0 : it->second;
}

std::vector<WordSense> WordNet::Senses(WordPos pos, std::string_view lemma) const {
  std::vector<WordSense> out;
  const auto& index = _index[static_cast<int>(pos)];
  auto it = index.find(std::string(lemma));
  if (it == index.end()) return out;
  int rank = 0;
  for (uint32_t offset : it->second.offsets) {
    // Counted before the null check, so the other ranks hold when a synset is not loaded: with the
    // second of three gone, the ranks are 1 and 3.
    ++rank;
    const Synset* s = Find(pos, offset);
    if (!s) continue;
    out.push_back({s, rank, SenseTagCount(*s, lemma)});
  }
  return out;
}

int WordNet::RankOf(WordPos pos, std::string_view lemma, uint32_t offset) const {
  const auto& index = _index[static_cast<int>(pos)];
  auto it = index.find(std::string(lemma));
  if (it == index.end()) return 0;
  const auto& offsets = it->second.offsets;
  auto found = std::find(offsets.begin(), offsets.end(), offset);
  // Positions start at 0, so the third offset gives 2 + 1 = 3, and 0 stays free to mean not found.
  return found == offsets.end() ? 0 : static_cast<int>(found - offsets.begin()) + 1;
}

int WordNet::Polysemy(std::string_view lemma) const {
  int n = 0;
  std::string key(lemma);
  for (const auto& index : _index) {
    auto it = index.find(key);
    if (it != index.end()) n += static_cast<int>(it->second.offsets.size());
  }
  return n;
}

// A word is an unbroken run of letters in lower case, so "dog's" counts as "dog" and "s".
void WordNet::CountGlossWords(std::string_view gloss) {
  size_t i = 0;
  std::string word;
  while (i < gloss.size()) {
    while (i < gloss.size() && !std::isalpha(static_cast<unsigned char>(gloss[i]))) ++i;
    word.clear();
    while (i < gloss.size() && std::isalpha(static_cast<unsigned char>(gloss[i]))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(gloss[i])));
      ++i;
    }
    // Empty when the gloss ends in punctuation or digits, and then nothing is counted.
    if (!word.empty()) ++_glossWords[word];
  }
}

int WordNet::GlossFrequency(std::string_view word) const {
  auto it = _glossWords.find(std::string(word));
  return it == _glossWords.end() ? 0 : it->second;
}

int WordNet::TagCount(std::string_view lemma) const {
  auto it = _lemmaCounts.find(std::string(lemma));
  return it == _lemmaCounts.end() ? 0 : it->second;
}

bool WordNet::InIndex(WordPos pos, std::string_view lemma) const {
  return _index[static_cast<int>(pos)].count(std::string(lemma)) > 0;
}

// Tries the word itself, then its exceptions, then the suffix rules, and keeps a candidate once if
// the index has it for this part of speech. For the noun "ponies", "s" gives "ponie", which is
// dropped, and "ies" gives "pony", which is kept.
std::vector<std::string> WordNet::BaseForms(WordPos pos, std::string_view word) const {
  std::vector<std::string> out;
  auto add = [&](std::string base) {
    if (InIndex(pos, base) && std::find(out.begin(), out.end(), base) == out.end()) out.push_back(std::move(base));
  };
  add(std::string(word));
  const auto& exceptions = _exceptions[static_cast<int>(pos)];
  if (auto it = exceptions.find(std::string(word)); it != exceptions.end()) {
    for (const auto& base : it->second) add(base);
  }
  std::span<const Detachment> rules;
  switch (pos) {
    case WordPos::Noun: rules = kNounRules; break;
    case WordPos::Verb: rules = kVerbRules; break;
    case WordPos::Adj: rules = kAdjRules; break;
    // Adverbs have no suffix rules, so the span stays empty and the exception list alone can add a
    // base.
    case WordPos::Adv: break;
  }
  // A noun ending in "ss" is its own base ("glass"), never "glas".
  bool keepNoun = pos == WordPos::Noun && word.size() > 2 && word.ends_with("ss");
  for (const auto& rule : rules) {
    // The word must be longer than the suffix, so at least one letter is left: "ing" never becomes
    // "e".
    if (keepNoun || word.size() <= rule.suffix.size() || !word.ends_with(rule.suffix)) continue;
    std::string base(word.substr(0, word.size() - rule.suffix.size()));
    base += rule.ending;
    add(std::move(base));
  }
  return out;
}

// Walks the pointers with a stack instead of recursion. The symbol must match in full, so "@" does
// not follow "@i".
std::vector<const Synset*> WordNet::Closure(const Synset& root, std::string_view symbol) const {
  std::vector<const Synset*> out;
  std::unordered_set<uint32_t> seen{root.offset};
  std::vector<const Synset*> stack{&root};
  while (!stack.empty()) {
    const Synset* s = stack.back();
    stack.pop_back();
    for (const auto& p : s->pointers) {
      // Marking a target as seen before it is visited ends cycles, and the root is marked from the
      // start, so it is never returned. The set holds bare offsets, which identify a synset only
      // within one part of speech, so pointers into another one are not followed.
      if (p.symbol != symbol || p.pos != s->pos || !seen.insert(p.target).second) continue;
      if (const Synset* t = Find(p.pos, p.target)) {
        out.push_back(t);
        stack.push_back(t);
      }
    }
  }
  // Stable order whatever the hash set does.
  std::sort(out.begin(), out.end(), [](const Synset* a, const Synset* b) { return a->offset < b->offset; });
  return out;
}

}  // namespace tessary::tools
