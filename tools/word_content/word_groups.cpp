/*
 * Turns theme specifications into scored word lists with the help of WordNet's noun hierarchy. For
 * each theme, Build first collects the excluded synsets, then walks the synsets under each root
 * and passes their lemmas through rank, usage and dictionary checks. The best score per word is
 * kept in a map. Root lemmas are then erased, hand-added words come in, and the result is sorted
 * and cut to the theme's limit.
 */
#include "tools/word_content/word_groups.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

#include "engine/core/log.h"
#include "tools/word_content/word_list.h"
#include "tools/word_content/wordnet.h"

namespace tessary::tools {
namespace {

bool IsPlainLemma(const std::string& lemma) {
  for (char c : lemma) {
    if (c < 'a' || c > 'z') return false;  // capitalised (a name), compound or hyphenated
  }
  return !lemma.empty();
}

// Returns null after a warning when the sense is unknown; callers skip that reference and go on
// with the theme.
const Synset* Resolve(const WordNet& wordNet, const SynsetRef& ref, const ThemeSpec& spec) {
  const Synset* s = wordNet.Sense(WordPos::Noun, ref.lemma, ref.sense);
  if (!s) {
    engine::LogWarning("Theme '" + spec.title + "' (line " + std::to_string(spec.line) + "): no noun sense " +
                       ref.lemma + "#" + std::to_string(ref.sense));
  }
  return s;
}

// The synsets a root stands for: its hyponyms, or its parts and their hyponyms.
std::vector<const Synset*> Members(const WordNet& wordNet, const Synset& root, bool parts) {
  // The closure does not contain its starting synset, so a root is not its own member. In the
  // branch below each part is therefore pushed by hand before its hyponyms.
  if (!parts) return wordNet.Closure(root, "~");
  std::vector<const Synset*> out;
  for (const auto& p : root.pointers) {
    if (p.symbol != "%p" || p.pos != WordPos::Noun) continue;
    const Synset* part = wordNet.Find(WordPos::Noun, p.target);
    if (!part) continue;
    out.push_back(part);
    for (const Synset* h : wordNet.Closure(*part, "~")) out.push_back(h);
  }
  return out;
}

// An inflected form ("cows", "oxen") of a noun that is a word itself.
bool IsPluralForm(const WordNet& wordNet, const std::string& word) {
  // BaseForms returns a lemma as its own base, so just a base that differs from the word marks an
  // inflection.
  for (const auto& base : wordNet.BaseForms(WordPos::Noun, word)) {
    if (base != word) return true;
  }
  return false;
}

// The answer would give the theme away ("BEACH" in "BEACH").
bool NamesTheme(const std::string& title, const std::string& word) {
  std::string lower = WordNet::LemmaKey(title);
  size_t i = 0;
  while (i < lower.size()) {
    size_t j = lower.find(' ', i);
    if (j == std::string::npos) j = lower.size();
    std::string token = lower.substr(i, j - i);
    // Besides simple plurals, a title word of five or more letters rejects words that start with
    // all but its last three letters: "fruits" rejects whatever starts with "fru".
    if (token == word || token == word + "s" || token == word + "es" || word == token + "s" ||
        (token.size() > 4 && word.starts_with(token.substr(0, token.size() - 3)))) {
      return true;
    }
    i = j + 1;
  }
  return false;
}

}  // namespace

double WordGroups::Commonness(const WordNet& wordNet, const std::string& word) {
  // The cap of 20 senses limits this part to 14 points. The logarithms below flatten large counts,
  // and adding 1 makes a count of zero give 0.
  double familiarity = 0.7 * std::min(wordNet.Polysemy(word), 20);
  double tags = 2.0 * std::log2(1.0 + wordNet.TagCount(word));
  double written = 3.0 * std::log2(1.0 + wordNet.GlossFrequency(word));
  // Up to six letters cost nothing; nine letters cost 1.5.
  double length = 0.5 * std::max(0, static_cast<int>(word.size()) - 6);
  return familiarity + tags + written - length;
}

std::vector<ThemeGroup> WordGroups::Build(const WordNet& wordNet, const WordList& words, const Blocklist& blocklist,
                                          const std::vector<ThemeSpec>& themes, const WordGroupOptions& options) {
  std::vector<ThemeGroup> groups;
  for (const auto& spec : themes) {
    std::unordered_set<uint32_t> excluded;
    std::set<uint32_t> rootOffsets;
    for (const auto& ref : spec.excludedRoots) {
      if (const Synset* s = Resolve(wordNet, ref, spec)) {
        excluded.insert(s->offset);
        for (const Synset* h : wordNet.Closure(*s, "~")) excluded.insert(h->offset);
      }
    }
    std::set<std::string> excludedWords(spec.excludedWords.begin(), spec.excludedWords.end());
    std::map<std::string, ThemeWord> best;
    std::unordered_set<uint32_t> members;
    // The last gate for both hierarchy words and added words. A word reached through several
    // synsets keeps the entry with the highest score, and on a tie the first one found.
    auto consider = [&](const std::string& word, uint32_t synset, double score) {
      if (word.size() < options.minLength || word.size() > options.maxLength) return;
      if (!words.Contains(word) || blocklist.Blocks(word) || excludedWords.count(word) > 0) return;
      if (IsPluralForm(wordNet, word) || NamesTheme(spec.title, word)) return;
      auto it = best.find(word);
      if (it == best.end() || it->second.score < score) best[word] = ThemeWord{word, score, synset};
    };
    for (const auto& ref : spec.roots) {
      const Synset* root = Resolve(wordNet, ref, spec);
      if (!root) continue;
      rootOffsets.insert(root->offset);
      for (const Synset* member : Members(wordNet, *root, ref.parts)) {
        if (excluded.count(member->offset) > 0) continue;
        members.insert(member->offset);
        for (const auto& lemma : member->lemmas) {
          if (!IsPlainLemma(lemma.word)) continue;
          // Rank 1 is the word's main noun sense. A rank above the theme's limit means the word is
          // mostly understood as something else.
          int rank = wordNet.RankOf(WordPos::Noun, lemma.word, member->offset);
          if (rank < 1 || rank > spec.maxRank) continue;
          if (WordList::OffensiveUsage(wordNet, lemma.word, 3)) continue;
          int senseTags = 0;
          for (const auto& sense : wordNet.Senses(WordPos::Noun, lemma.word)) {
            if (sense.synset == member) senseTags = sense.tagCount;
          }
          // A sense with 7 tags gains 3 * log2(8) = 9 points; a third sense loses 8.
          double score = Commonness(wordNet, lemma.word) + 3.0 * std::log2(1.0 + senseTags) - 4.0 * (rank - 1);
          consider(lemma.word, member->offset, score);
        }
      }
    }
    // A root's own lemmas name the theme, not a member of it.
    for (uint32_t offset : rootOffsets) {
      if (const Synset* root = wordNet.Find(WordPos::Noun, offset)) {
        for (const auto& lemma : root->lemmas) best.erase(WordNet::LemmaKey(lemma.word));
      }
    }
    // Runs after the root lemmas are erased, so that step cannot remove an added word. Added words
    // skip the rank and usage checks but still pass through consider, where an excluded word or a
    // blocked one is dropped.
    for (const auto& word : spec.addedWords) {
      if (!words.Contains(word)) {
        engine::LogWarning("Theme '" + spec.title + "': added word '" + word + "' is not in the dictionary");
        continue;
      }
      // Its sense in the theme: the first one under a root, else its most used noun sense.
      uint32_t synset = 0;
      auto senses = wordNet.Senses(WordPos::Noun, word);
      for (const auto& sense : senses) {
        if (members.count(sense.synset->offset) > 0) {
          synset = sense.synset->offset;
          break;
        }
      }
      if (synset == 0 && !senses.empty()) synset = senses.front().synset->offset;
      consider(word, synset, Commonness(wordNet, word));
    }
    ThemeGroup group;
    group.title = spec.title;
    for (auto& [word, tw] : best) group.words.push_back(std::move(tw));
    // Equal scores fall back to the alphabet, which fixes the order; the cut below then drops the
    // lowest scores.
    std::sort(group.words.begin(), group.words.end(), [](const ThemeWord& a, const ThemeWord& b) {
      return a.score != b.score ? a.score > b.score : a.word < b.word;
    });
    if (group.words.size() > static_cast<size_t>(spec.maxWords)) group.words.resize(static_cast<size_t>(spec.maxWords));
    // A theme that found no words still gets its group, so groups and themes share the same
    // indexes.
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace tessary::tools
