/*
 * Decides which words may enter the dictionary. Blocklist holds exact words and prefixes, read
 * from a file or added one by one, and also matches common inflections of the exact words.
 * WordList::Add checks form and length, then the blocklist, then, if a WordNet is given, whether a
 * sense of the word belongs to an offensive usage domain. Load feeds a file through Add, so the
 * blocklist has to be filled beforehand.
 */
#include "tools/word_content/word_list.h"

#include <fstream>

#include "engine/core/log.h"
#include "tools/word_content/wordnet.h"

namespace tessary::tools {
namespace {

constexpr std::string_view kInflections[] = {"s", "es", "ed", "ing", "er", "ers", "est", "y"};

bool IsLowerAlpha(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Usage-domain synsets whose members are offensive.
bool IsOffensiveDomain(const Synset& domain) {
  for (const auto& l : domain.lemmas) {
    if (l.word == "vulgarism" || l.word == "ethnic_slur" || l.word == "disparagement") return true;
  }
  return false;
}

}  // namespace

bool Blocklist::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    engine::LogError("Blocklist missing: " + file.string());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::string_view entry = line;
    // Cutting at '#' before trimming lets a comment follow an entry: "bad   # note" becomes "bad".
    if (size_t hash = entry.find('#'); hash != std::string_view::npos) entry = entry.substr(0, hash);
    entry = Trim(entry);
    if (!entry.empty()) Add(entry);
  }
  return true;
}

void Blocklist::Add(std::string_view entry) {
  std::string word(entry);
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (word.ends_with('*')) {
    word.pop_back();
    // A lone "*" is dropped, because an empty prefix would match every word.
    if (!word.empty()) _prefixes.push_back(std::move(word));
  } else if (!word.empty()) {
    _words.insert(std::move(word));
  }
}

bool Blocklist::Blocks(std::string_view word) const {
  if (_words.count(word) > 0) return true;
  for (const auto& prefix : _prefixes) {
    if (word.starts_with(prefix)) return true;
  }
  for (std::string_view suffix : kInflections) {
    // The size check keeps a word that is nothing but an ending from being reduced to an empty
    // stem.
    if (word.size() > suffix.size() && word.ends_with(suffix) &&
        _words.count(word.substr(0, word.size() - suffix.size())) > 0) {
      return true;
    }
  }
  // Doubled final consonant before the ending ("-tted", "-pping").
  for (std::string_view suffix : {std::string_view("ed"), std::string_view("ing"), std::string_view("er"),
                                  std::string_view("ers"), std::string_view("y")}) {
    // The stem has at least three letters here, so both index reads below are in range. "badder"
    // gives "badd", whose last two letters match, and then "bad".
    if (word.size() > suffix.size() + 2 && word.ends_with(suffix)) {
      std::string_view stem = word.substr(0, word.size() - suffix.size());
      if (stem[stem.size() - 1] == stem[stem.size() - 2] && _words.count(stem.substr(0, stem.size() - 1)) > 0) {
        return true;
      }
    }
  }
  return false;
}

bool WordList::OffensiveSense(const WordNet& wordNet, const Synset& synset) {
  for (const auto& ptr : synset.pointers) {
    if (ptr.symbol != ";u") continue;
    const Synset* domain = wordNet.Find(ptr.pos, ptr.target);
    if (domain && IsOffensiveDomain(*domain)) return true;
  }
  return false;
}

// Tries each part of speech and each base form, so an inflected word is judged by the senses of
// its base.
bool WordList::OffensiveUsage(const WordNet& wordNet, std::string_view word, int maxRank) {
  for (int p = 0; p < kWordPosCount; ++p) {
    auto pos = static_cast<WordPos>(p);
    for (const auto& base : wordNet.BaseForms(pos, word)) {
      for (const auto& sense : wordNet.Senses(pos, base)) {
        // The break relies on Senses listing lower ranks first; rarer senses beyond the limit do
        // not count against the word.
        if (sense.rank > maxRank) break;
        if (OffensiveSense(wordNet, *sense.synset)) return true;
      }
    }
  }
  return false;
}

bool WordList::Add(std::string_view word, const Blocklist& blocklist, const WordNet* wordNet,
                   const WordListOptions& options) {
  if (!IsLowerAlpha(word) || word.size() < options.minLength || word.size() > options.maxLength) return false;
  if (blocklist.Blocks(word)) return false;
  // A null WordNet skips this check, leaving form, length and blocklist.
  if (wordNet && OffensiveUsage(*wordNet, word)) return false;
  _words.emplace(word);
  return true;
}

bool WordList::Load(const std::filesystem::path& file, const Blocklist& blocklist, const WordNet* wordNet,
                    const WordListOptions& options) {
  std::ifstream in(file);
  if (!in) {
    engine::LogError("Word list missing: " + file.string());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // The result is ignored: rejected lines are left out silently, and Load fails just when the
    // file cannot be opened. Trim also removes the '\r' of Windows line ends, which would
    // otherwise fail the letter check.
    Add(Trim(line), blocklist, wordNet, options);
  }
  return true;
}

}  // namespace tessary::tools
