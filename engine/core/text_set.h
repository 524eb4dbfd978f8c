#pragma once
// A set of texts fixed when it is made, for fast membership tests without locks: the
// characters of all texts in one buffer, found through an open-addressed table of
// (offset, size) slots, at most half full. Reads are const and safe from any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextSet {
 public:
  TextSet() = default;
  // Each distinct text once; the comparison is byte for byte (case and encoding count).
  explicit TextSet(const std::vector<std::string>& texts);

  bool Contains(std::string_view text) const;
  std::size_t Size() const { return _count; }
  // Bytes held on the heap: the character buffer and the slot table.
  std::size_t MemoryBytes() const { return _chars.capacity() + _slots.capacity() * sizeof(Slot); }

 private:
  struct Slot {
    std::uint32_t offset = 0;
    std::uint32_t size = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  std::string_view TextOf(const Slot& slot) const { return {_chars.data() + slot.offset, slot.size}; }

  std::string _chars;
  std::vector<Slot> _slots;  // a power of two long, or empty
  std::size_t _count = 0;
};

}  // namespace engine
