#pragma once
// Array operations on std::vector of any element type. Operations that change a length
// take the vector by reference and replace its contents. Elements compare with ==.
//
// The game uses Filter, Merge and IndexOf; the rest complete the kit.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/internal_helper.h"
#include "framework/random_util.h"

namespace tessary {

struct ArrayUtil {
  // The elements, in order, whose predicate answer equals expected.
  template <class T, class Pred>
  static std::vector<T> Filter(const std::vector<T>& sources, Pred predicate, bool expected = true) {
    std::vector<T> out;
    for (const auto& e : sources)
      if (bool(predicate(e)) == expected) out.push_back(e);
    return out;
  }

  // All elements of all arrays, in order. Null entries (a pointer form) are skipped.
  template <class T>
  static std::vector<T> Merge(const std::vector<std::vector<T>>& sources) {
    std::vector<T> out;
    for (const auto& s : sources) out.insert(out.end(), s.begin(), s.end());
    return out;
  }
  template <class T>
  static std::vector<T> Merge(const std::vector<const std::vector<T>*>& sources) {
    std::vector<T> out;
    for (const auto* s : sources)
      if (s) out.insert(out.end(), s->begin(), s->end());
    return out;
  }

  // Index where the whole of match first occurs in source, or -1 (also for empty inputs).
  template <class T>
  static int IndexOf(const std::vector<T>& source, const std::vector<T>& match) {
    if (source.empty() || match.empty() || match.size() > source.size()) return -1;
    for (size_t i = 0; i + match.size() <= source.size(); ++i)
      if (std::equal(match.begin(), match.end(), source.begin() + long(i))) return int(i);
    return -1;
  }

  template <class T>
  static std::optional<T> Pop(std::vector<T>& sources) {
    if (sources.empty()) return std::nullopt;
    T last = std::move(sources.back());
    sources.pop_back();
    return last;
  }

  template <class T>
  static std::optional<T> Shift(std::vector<T>& sources) {
    if (sources.empty()) return std::nullopt;
    T first = std::move(sources.front());
    sources.erase(sources.begin());
    return first;
  }

  template <class T>
  static int Push(std::vector<T>& sources, const std::vector<T>& elements) {
    sources.insert(sources.end(), elements.begin(), elements.end());
    return int(sources.size());
  }

  template <class T>
  static int Unshift(std::vector<T>& sources, const std::vector<T>& elements) {
    sources.insert(sources.begin(), elements.begin(), elements.end());
    return int(sources.size());
  }

  // position > 0 removes that many at the start, < 0 that many at the end.
  template <class T>
  static void Cut(std::vector<T>& source, int position) {
    if (position == 0) return;
    size_t n = size_t(position < 0 ? -int64_t(position) : position);
    if (n >= source.size()) {
      source.clear();
    } else if (position > 0) {
      source.erase(source.begin(), source.begin() + long(n));
    } else {
      source.resize(source.size() - n);
    }
  }

  // Removes the normalised range, puts replaceSource there, returns the removed elements.
  template <class T>
  static std::vector<T> Splice(std::vector<T>& sources, int start, std::optional<int> length,
                               const std::vector<T>& replaceSource = {}) {
    InternalHelper::NormalizationPosition(int(sources.size()), start, length);
    auto first = sources.begin() + start;
    std::vector<T> removed(first, first + *length);
    sources.erase(first, first + *length);
    sources.insert(sources.begin() + start, replaceSource.begin(), replaceSource.end());
    return removed;
  }

  template <class T>
  static std::vector<T> Slice(const std::vector<T>& sources, int start, std::optional<int> length = std::nullopt) {
    InternalHelper::NormalizationPosition(int(sources.size()), start, length);
    return std::vector<T>(sources.begin() + start, sources.begin() + start + *length);
  }

  // The normalised range only, reversed.
  template <class T>
  static std::vector<T> Reverse(const std::vector<T>& sources, int start = 0, std::optional<int> length = std::nullopt) {
    if (sources.size() <= 1) return sources;
    auto range = Slice(sources, start, length);
    std::reverse(range.begin(), range.end());
    return range;
  }

  template <class T>
  static T RemoveAt(std::vector<T>& sources, int index, T defaultValue = T{}) {
    if (sources.empty() || index >= int(sources.size())) return defaultValue;
    std::optional<int> one = 1;
    InternalHelper::NormalizationPosition(int(sources.size()), index, one);
    if (*one == 0) return defaultValue;
    T value = std::move(sources[size_t(index)]);
    sources.erase(sources.begin() + index);
    return value;
  }

  // Removes every element whose predicate answer equals expected; returns them in order.
  template <class T, class Pred>
  static std::vector<T> Remove(std::vector<T>& sources, Pred predicate, bool expected = true) {
    std::vector<T> removed, kept;
    for (auto& e : sources) (bool(predicate(e)) == expected ? removed : kept).push_back(std::move(e));
    sources = std::move(kept);
    return removed;
  }

  // Replaces the first element satisfying the predicate, or appends value.
  template <class T, class Pred>
  static void Set(std::vector<T>& sources, Pred predicate, const T& value) {
    for (auto& e : sources)
      if (predicate(e)) {
        e = value;
        return;
      }
    sources.push_back(value);
  }

  template <class T, class Pred>
  static bool Test(const std::vector<T>& sources, Pred predicate, T* match = nullptr) {
    for (const auto& e : sources)
      if (predicate(e)) {
        if (match) *match = e;
        return true;
      }
    return false;
  }

  // sources with length copies of value put in at start (a gap before start holds defaults).
  template <class T>
  static std::vector<T> Fill(int start, int length, const T& value, const std::vector<T>* sources = nullptr) {
    start = std::max(start, 0);
    length = std::max(length, 0);
    std::vector<T> out = sources ? *sources : std::vector<T>(size_t(start));
    if (int(out.size()) < start) out.resize(size_t(start));
    out.insert(out.begin() + start, size_t(length), value);
    return out;
  }

  template <class T>
  static std::vector<std::vector<T>> Chunk(const std::vector<T>& sources, int size) {
    size_t n = size_t(std::max(size, 1));
    std::vector<std::vector<T>> out;
    for (size_t i = 0; i < sources.size(); i += n)
      out.emplace_back(sources.begin() + long(i), sources.begin() + long(std::min(i + n, sources.size())));
    return out;
  }

  template <class T, class F>
  static auto Map(const std::vector<T>& source, F closure) {
    std::vector<std::decay_t<decltype(closure(source.front()))>> out;
    out.reserve(source.size());
    for (const auto& e : source) out.push_back(closure(e));
    return out;
  }

  // Folds the elements into a text accumulator starting from initial.
  template <class T, class F>
  static std::string Reduce(const std::vector<T>& sources, F closure, std::string initial = {}) {
    for (const auto& e : sources) initial = closure(initial, e);
    return initial;
  }

  template <class T>
  static int IndexOfAny(const std::vector<T>& source, const std::vector<T>& match) {
    for (size_t i = 0; i < source.size(); ++i)
      if (std::find(match.begin(), match.end(), source[i]) != match.end()) return int(i);
    return -1;
  }

  template <class T>
  static std::vector<T> Difference(const std::vector<T>& sources, const std::vector<T>& matches) {
    if (sources.empty() || matches.empty()) return sources;
    return Filter(sources, [&](const T& e) { return std::find(matches.begin(), matches.end(), e) == matches.end(); });
  }

  // A shuffled copy (unbiased: every order equally likely).
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& sources, std::optional<int> seed = std::nullopt) {
    auto out = sources;
    auto random = RandomUtil::MakeRandom(seed);
    for (int i = int(out.size()) - 1; i > 0; --i) std::swap(out[size_t(i)], out[size_t(random.Range(0, i + 1))]);
    return out;
  }

  // The first max(number, 1) elements of a shuffled copy; number defaults for empty sources.
  template <class T>
  static std::vector<T> Rand(const std::vector<T>& sources, int number) {
    if (sources.empty()) return std::vector<T>(size_t(std::max(number, 0)));
    auto shuffled = Shuffle(sources);
    shuffled.resize(std::min(shuffled.size(), size_t(std::max(number, 1))));
    return shuffled;
  }
};

}  // namespace tessary
