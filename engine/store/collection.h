#pragma once
// A collection of documents of type T, keyed by the member T::Id (int32_t, int64_t or
// std::string), or by the member that `static constexpr auto kKey = &T::level_id;` names.
// T declares its stored members in a static Describe (fields.h), the key not among them,
// and its collection name in `static constexpr const char* kCollection`. A cheap handle.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/fields.h"
#include "engine/store/raw_collection.h"

namespace engine::store {

namespace detail {

template <class T>
constexpr auto KeyMemberOf() {
  if constexpr (requires { T::kKey; })
    return T::kKey;
  else
    return &T::Id;
}

template <class M>
struct MemberType;
template <class C, class V>
struct MemberType<V C::*> {
  using type = V;
};

template <class T>
using KeyOf = typename MemberType<decltype(KeyMemberOf<T>())>::type;

}  // namespace detail

template <class T>
concept StoredDocument =
    detail::Document<T> && (std::same_as<detail::KeyOf<T>, std::int32_t> ||
                            std::same_as<detail::KeyOf<T>, std::int64_t> || std::same_as<detail::KeyOf<T>, std::string>);

template <StoredDocument T>
class Collection {
 public:
  using Key = detail::KeyOf<T>;
  static constexpr auto kKeyMember = detail::KeyMemberOf<T>();

  Collection() = default;
  explicit Collection(RawCollection raw) : _raw(std::move(raw)) {}

  const std::string& Name() const { return _raw.Name(); }
  bool IsUsable() const { return _raw.IsUsable(); }
  bool Exists() const { return _raw.Exists(); }

  // The document, or nothing when absent or unreadable (logged).
  std::optional<T> FindById(const Key& id) const {
    auto text = _raw.FindTextById(ToKey(id));
    if (!text) return std::nullopt;
    return Parse(*text, id);
  }
  // A document with that key is there, without reading it (text keys).
  bool Contains(std::string_view id) const
    requires std::same_as<Key, std::string>
  {
    return _raw.Contains(id);
  }
  // Every key in order, reading no document (text keys); nothing (logged) when the read failed.
  std::optional<std::vector<std::string>> Keys() const
    requires std::same_as<Key, std::string>
  {
    return _raw.FindAllTextKeys();
  }
  // Every readable document in key order.
  std::vector<T> FindAll() const {
    std::vector<T> result;
    for (auto& [key, text] : _raw.FindAllText()) {
      Key id{};
      if (!FromKey(key, id)) {
        LogWarning("Store: key " + KeyToText(key) + " is not of this collection's key type; skipped", Name());
        continue;
      }
      if (auto doc = Parse(text, id)) result.push_back(std::move(*doc));
    }
    return result;
  }
  // False (logged) when the key is taken or the write failed.
  bool Insert(const T& doc) { return Write(doc, RawCollection::WriteMode::Insert); }
  // Replaces the stored document with the same key; false, with nothing changed, when there is none.
  bool Update(const T& doc) { return Write(doc, RawCollection::WriteMode::Update); }
  // Inserts or replaces; false only when the write failed.
  bool Upsert(const T& doc) { return Write(doc, RawCollection::WriteMode::Upsert); }
  bool Delete(const Key& id) { return _raw.Delete(ToKey(id)); }
  std::int64_t Count() const { return _raw.Count(); }

  RawCollection& Raw() { return _raw; }

 private:
  static DocumentKey ToKey(const Key& id) {
    if constexpr (std::same_as<Key, std::string>)
      return DocumentKey(id);
    else
      return DocumentKey(static_cast<std::int64_t>(id));
  }
  static bool FromKey(const DocumentKey& key, Key& id) {
    if constexpr (std::same_as<Key, std::string>) {
      if (!std::holds_alternative<std::string>(key)) return false;
      id = std::get<std::string>(key);
      return true;
    } else {
      if (!std::holds_alternative<std::int64_t>(key)) return false;
      std::int64_t v = std::get<std::int64_t>(key);
      if (v < std::numeric_limits<Key>::min() || v > std::numeric_limits<Key>::max()) return false;
      id = static_cast<Key>(v);
      return true;
    }
  }

  std::optional<T> Parse(const std::string& text, const Key& id) const {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      LogError("Store: document " + KeyToText(ToKey(id)) + " is not a JSON object; skipped", Name());
      return std::nullopt;
    }
    T doc{};
    if constexpr (std::same_as<Key, std::string>)
      FromJson(json, doc, Name(), id);
    else
      FromJson(json, doc, Name(), std::to_string(id));
    doc.*kKeyMember = id;
    return doc;
  }

  bool Write(const T& doc, RawCollection::WriteMode mode) {
    std::string text = ToJson(doc).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return _raw.WriteText(ToKey(doc.*kKeyMember), text, mode);
  }

  RawCollection _raw;
};

}  // namespace engine::store
