/*
 * Builds the set once in the constructor; Contains then only reads. Both hash the text to a
 * starting slot and step forward, wrapping round, until they meet the text or an empty slot, so
 * their probe order must stay the same.
 */
#include "engine/core/text_set.h"

#include <functional>

#include "engine/core/log.h"

namespace engine {

TextSet::TextSet(const std::vector<std::string>& texts) {
  std::size_t chars = 0;
  for (const auto& text : texts) chars += text.size();
  // At least twice as many slots as texts, so an empty slot always ends a probe: 20 texts need 40,
  // which gives 64.
  std::size_t capacity = 16;
  while (capacity < texts.size() * 2) capacity *= 2;
  _slots.assign(capacity, Slot{});
  _chars.reserve(chars);
  const std::size_t mask = capacity - 1;
  for (const auto& text : texts) {
    // Offsets and sizes are 32-bit, and kEmpty is reserved as the mark of a free slot.
    if (text.size() >= kEmpty || _chars.size() + text.size() > UINT32_MAX) {
      LogError("TextSet: more than 4 GB of text; the rest is left out");
      break;
    }
    std::size_t i = std::hash<std::string_view>{}(text) & mask;
    while (_slots[i].size != kEmpty && TextOf(_slots[i]) != text) i = (i + 1) & mask;
    if (_slots[i].size != kEmpty) continue;  // already there
    // The offset is taken before the append, while the buffer's end is still where this text
    // begins.
    _slots[i] = {static_cast<std::uint32_t>(_chars.size()), static_cast<std::uint32_t>(text.size())};
    _chars += text;
    ++_count;
  }
  _chars.shrink_to_fit();
}

bool TextSet::Contains(std::string_view text) const {
  if (_slots.empty()) return false;
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t i = std::hash<std::string_view>{}(text) & mask;; i = (i + 1) & mask) {
    const Slot& slot = _slots[i];
    if (slot.size == kEmpty) return false;
    if (slot.size == text.size() && TextOf(slot) == text) return true;
  }
}

}  // namespace engine
