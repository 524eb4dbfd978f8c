#pragma once
// Type identity without RTTI: a unique key per type (the address of a per-type tag)
// and a readable name for log lines.
#include <string_view>
#include <type_traits>

namespace engine {

using TypeKey = const void*;

namespace detail {

template <class T>
struct TypeTag {
  static constexpr char kTag = 0;
};

template <class T>
constexpr std::string_view RawTypeName() {
  // "... [with T = ns::Foo; ...]" (GCC) or "... [T = ns::Foo]" (Clang).
  std::string_view pretty = __PRETTY_FUNCTION__;
  const std::size_t start = pretty.find("T = ");
  if (start == std::string_view::npos) return pretty;
  const std::size_t end = pretty.find_first_of(";]", start + 4);
  return pretty.substr(start + 4, end == std::string_view::npos ? std::string_view::npos : end - start - 4);
}

}  // namespace detail

// The same key for T, const T and T& in every translation unit.
template <class T>
constexpr TypeKey TypeKeyOf() {
  return &detail::TypeTag<std::remove_cvref_t<T>>::kTag;
}

// The qualified name of T, for log lines ("engine::SignalBus").
template <class T>
constexpr std::string_view TypeName() {
  return detail::RawTypeName<std::remove_cvref_t<T>>();
}

}  // namespace engine
