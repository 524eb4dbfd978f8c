#pragma once
// How each member type of a stored document becomes JSON and back. Used by fields.h;
// game code names types, not codecs.
//
// Shapes: bool as true/false; integers (and enums) as numbers; float and double as
// numbers; text trimmed of surrounding white space, an empty text being "none";
// std::optional as its value or none; vectors as arrays (a none element as null);
// sets as arrays; maps as objects with string keys (integer keys in decimal);
// KeyOnlyMap as an object whose members are null; nested documents (types with a
// static Describe) as objects.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/key_only_map.h"

namespace engine::store {

template <class T>
class Fields;

namespace detail {

using Json = nlohmann::json;

// Where a read is happening, for the log line that reports a member of the wrong type.
struct ReadContext {
  std::string_view where;  // the collection, or the caller's label
  std::string_view key;    // the document key as text, when there is one
  int problems = 0;        // members read as their default because of their type
};

void ReportWrongType(ReadContext& context, std::string_view member, std::string_view expected, const Json& found);

template <class T>
concept Document = requires(Fields<T>& f) { T::Describe(f); };

template <class T>
void WriteDocument(const T& doc, Json& out);
template <class T>
bool ReadDocument(const Json& in, T& doc, ReadContext& context, std::string_view path);

std::string TrimText(std::string_view text);
// Shortest text that reads back as the same float, as a JSON number.
Json FloatToJson(float value);

template <class V>
struct Codec;  // Write(value, out): false when the value is none. Read(in, value, ...): false on a wrong type.

template <class V>
concept Integer = std::integral<V> && !std::same_as<V, bool>;

template <class V>
bool ReadInteger(const Json& in, V& value) {
  if (in.is_number_unsigned()) {
    auto v = in.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return false;
    value = static_cast<V>(v);
    return true;
  }
  if (in.is_number_integer()) {
    auto v = in.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<V>) {
      if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<V>::max()) return false;
    } else {
      if (v < std::numeric_limits<V>::min() || v > std::numeric_limits<V>::max()) return false;
    }
    value = static_cast<V>(v);
    return true;
  }
  if (in.is_number_float()) {  // 5.0 written by another tool
    double d = in.get<double>();
    if (!(d >= static_cast<double>(std::numeric_limits<V>::min()) &&
          d <= static_cast<double>(std::numeric_limits<V>::max())) ||
        d != static_cast<double>(static_cast<std::int64_t>(d)))
      return false;
    value = static_cast<V>(d);
    return true;
  }
  return false;
}

template <>
struct Codec<bool> {
  static constexpr std::string_view kKind = "a bool";
  static bool Write(bool v, Json& out) {
    out = v;
    return true;
  }
  static bool Read(const Json& in, bool& v, ReadContext&, std::string_view) {
    if (!in.is_boolean()) return false;
    v = in.get<bool>();
    return true;
  }
};

template <Integer V>
struct Codec<V> {
  static constexpr std::string_view kKind = "an integer";
  static bool Write(V v, Json& out) {
    out = v;
    return true;
  }
  static bool Read(const Json& in, V& v, ReadContext&, std::string_view) { return ReadInteger(in, v); }
};

template <class V>
  requires std::is_enum_v<V>
struct Codec<V> {
  using Underlying = std::underlying_type_t<V>;
  static constexpr std::string_view kKind = "an integer";
  static bool Write(V v, Json& out) {
    out = static_cast<Underlying>(v);
    return true;
  }
  static bool Read(const Json& in, V& v, ReadContext&, std::string_view) {
    Underlying u{};
    if (!ReadInteger(in, u)) return false;
    v = static_cast<V>(u);
    return true;
  }
};

template <std::floating_point V>
struct Codec<V> {
  static constexpr std::string_view kKind = "a number";
  static bool Write(V v, Json& out) {
    if constexpr (std::is_same_v<V, float>)
      out = FloatToJson(v);
    else
      out = static_cast<double>(v);
    return true;
  }
  static bool Read(const Json& in, V& v, ReadContext&, std::string_view) {
    if (!in.is_number()) return false;
    v = static_cast<V>(in.get<double>());
    return true;
  }
};

template <>
struct Codec<std::string> {
  static constexpr std::string_view kKind = "a text";
  static bool Write(const std::string& v, Json& out) {
    std::string trimmed = TrimText(v);
    if (trimmed.empty()) return false;  // an empty text is stored as none
    out = std::move(trimmed);
    return true;
  }
  // None reads as "": readers treat the two alike.
  static bool Read(const Json& in, std::string& v, ReadContext&, std::string_view) {
    if (in.is_null()) {
      v.clear();
      return true;
    }
    if (!in.is_string()) return false;
    v = in.get<std::string>();
    return true;
  }
};

template <class V>
struct Codec<std::optional<V>> {
  static constexpr std::string_view kKind = Codec<V>::kKind;
  static bool Write(const std::optional<V>& v, Json& out) { return v && Codec<V>::Write(*v, out); }
  static bool Read(const Json& in, std::optional<V>& v, ReadContext& ctx, std::string_view path) {
    if (in.is_null()) {
      v.reset();
      return true;
    }
    V inner{};
    if (!Codec<V>::Read(in, inner, ctx, path)) return false;
    v = std::move(inner);
    return true;
  }
};

template <class V>
struct Codec<std::vector<V>> {
  static constexpr std::string_view kKind = "an array";
  static bool Write(const std::vector<V>& v, Json& out) {
    out = Json::array();
    for (const V& item : v) {
      Json j;
      if (!Codec<V>::Write(item, j)) j = nullptr;
      out.push_back(std::move(j));
    }
    return true;
  }
  static bool Read(const Json& in, std::vector<V>& v, ReadContext& ctx, std::string_view path) {
    if (!in.is_array()) return false;
    std::vector<V> result;
    result.reserve(in.size());
    for (const Json& j : in) {
      V item{};
      if (!Codec<V>::Read(j, item, ctx, path)) return false;
      result.push_back(std::move(item));
    }
    v = std::move(result);
    return true;
  }
};

template <class V>
struct Codec<std::set<V>> {
  static constexpr std::string_view kKind = "an array";
  static bool Write(const std::set<V>& v, Json& out) {
    out = Json::array();
    for (const V& item : v) {
      Json j;
      if (!Codec<V>::Write(item, j)) j = nullptr;
      out.push_back(std::move(j));
    }
    return true;
  }
  static bool Read(const Json& in, std::set<V>& v, ReadContext& ctx, std::string_view path) {
    if (!in.is_array()) return false;
    std::set<V> result;
    for (const Json& j : in) {
      V item{};
      if (!Codec<V>::Read(j, item, ctx, path)) return false;
      result.insert(std::move(item));
    }
    v = std::move(result);
    return true;
  }
};

template <class K>
struct MapKey;

template <>
struct MapKey<std::string> {
  static std::string ToText(const std::string& k) { return k; }
  static bool FromText(const std::string& text, std::string& k) {
    k = text;
    return true;
  }
};

template <Integer K>
struct MapKey<K> {
  static std::string ToText(K k) { return std::to_string(k); }
  static bool FromText(const std::string& text, K& k) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, k);
    return ec == std::errc() && ptr == end && !text.empty();
  }
};

template <class K, class V>
struct Codec<std::map<K, V>> {
  static constexpr std::string_view kKind = "an object";
  static bool Write(const std::map<K, V>& v, Json& out) {
    out = Json::object();
    for (const auto& [key, value] : v) {
      Json j;
      if (!Codec<V>::Write(value, j)) j = nullptr;
      out[MapKey<K>::ToText(key)] = std::move(j);
    }
    return true;
  }
  static bool Read(const Json& in, std::map<K, V>& v, ReadContext& ctx, std::string_view path) {
    if (!in.is_object()) return false;
    std::map<K, V> result;
    for (auto it = in.begin(); it != in.end(); ++it) {
      K key{};
      V value{};
      if (!MapKey<K>::FromText(it.key(), key) || !Codec<V>::Read(it.value(), value, ctx, path)) return false;
      result.emplace(std::move(key), std::move(value));
    }
    v = std::move(result);
    return true;
  }
};

template <>
struct Codec<KeyOnlyMap> {
  static constexpr std::string_view kKind = "an object";
  static bool Write(const KeyOnlyMap& v, Json& out) {
    out = Json::object();
    for (const std::string& key : v) out[key] = nullptr;
    return true;
  }
  // Values are ignored, whatever they hold.
  static bool Read(const Json& in, KeyOnlyMap& v, ReadContext&, std::string_view) {
    if (!in.is_object()) return false;
    KeyOnlyMap result;
    for (auto it = in.begin(); it != in.end(); ++it) result.Add(it.key());
    v = std::move(result);
    return true;
  }
};

// A nested document: its members are checked one by one, like a stored document's.
template <Document V>
struct Codec<V> {
  static constexpr std::string_view kKind = "an object";
  static bool Write(const V& v, Json& out) {
    WriteDocument(v, out);
    return true;
  }
  static bool Read(const Json& in, V& v, ReadContext& ctx, std::string_view path) {
    if (!in.is_object()) return false;
    return ReadDocument(in, v, ctx, path);
  }
};

}  // namespace detail
}  // namespace engine::store
