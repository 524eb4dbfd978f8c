#pragma once
// The mapping of a document type: each type lists its stored members once, in a static
//   static void Describe(engine::store::Fields<T>& f) {
//     f.Field("Coin", &T::Coin);
//     f.Field("DicGainThemeId", &T::DicGainThemeId);
//   }
// Members not listed live in memory only. A stored document's key member `Id` is kept
// in its own column and is not listed (see collection.h); a nested document lists every
// member it stores.
//
// Reading: a member absent from the JSON (or null) keeps the value the type's default
// constructor gave it; unknown JSON members are ignored; a member of the wrong JSON type
// is logged and keeps its default. Writing: text is trimmed of surrounding white space and
// an empty text is not written (so it reads back as the member's default); other shapes
// are in value_codec.h.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/value_codec.h"

namespace engine::store {

// True for a name of the form [A-Za-z_][A-Za-z0-9_]* (member and collection names).
bool IsValidName(std::string_view name);

template <class T>
class Fields {
 public:
  struct Entry {
    std::string name;
    std::string_view kind;  // "an integer", "a text", ...: for the log line of a wrong type
    std::function<bool(const T&, detail::Json&)> write;  // false: the value is none, not written
    std::function<bool(const detail::Json&, T&, detail::ReadContext&, std::string_view)> read;
  };

  // Declares one stored member under its persisted name.
  template <class V>
  Fields& Field(std::string_view name, V T::*member) {
    if (!Accept(name)) return *this;
    Entry e;
    e.name = std::string(name);
    e.kind = detail::Codec<V>::kKind;
    e.write = [member](const T& doc, detail::Json& out) { return detail::Codec<V>::Write(doc.*member, out); };
    e.read = [member](const detail::Json& in, T& doc, detail::ReadContext& ctx, std::string_view path) {
      V value{};
      if (!detail::Codec<V>::Read(in, value, ctx, path)) return false;
      doc.*member = std::move(value);
      return true;
    };
    _entries.push_back(std::move(e));
    return *this;
  }

  const std::vector<Entry>& Entries() const { return _entries; }

 private:
  bool Accept(std::string_view name);

  std::vector<Entry> _entries;
};

// The one mapping of T, built from T::Describe on first use.
template <detail::Document T>
const Fields<T>& FieldsOf() {
  static const Fields<T> fields = [] {
    Fields<T> f;
    T::Describe(f);
    return f;
  }();
  return fields;
}

// A document as a JSON object of its stored members.
template <detail::Document T>
nlohmann::json ToJson(const T& doc) {
  nlohmann::json out;
  detail::WriteDocument(doc, out);
  return out;
}

// Fills `doc` from the members of `json` (an object; anything else leaves `doc` as it is
// and logs). `where` (and `key`) name the source in log lines. Returns the number of members read as their default because of their type.
template <detail::Document T>
int FromJson(const nlohmann::json& json, T& doc, std::string_view where = {}, std::string_view key = {}) {
  detail::ReadContext ctx{where, key};
  if (!json.is_object()) {
    detail::ReportWrongType(ctx, "", "an object", json);
    return ctx.problems;
  }
  detail::ReadDocument(json, doc, ctx, "");
  return ctx.problems;
}

// ---------------------------------------------------------------------------------------
namespace detail {

void ReportInvalidName(std::string_view name, bool duplicate);

template <class T>
void WriteDocument(const T& doc, Json& out) {
  out = Json::object();
  for (const auto& e : FieldsOf<T>().Entries()) {
    Json value;
    if (e.write(doc, value)) out[e.name] = std::move(value);
  }
}

template <class T>
bool ReadDocument(const Json& in, T& doc, ReadContext& ctx, std::string_view path) {
  for (const auto& e : FieldsOf<T>().Entries()) {
    auto it = in.find(e.name);
    if (it == in.end() || it->is_null()) continue;  // none: the member keeps its default
    std::string memberPath = path.empty() ? e.name : std::string(path) + "." + e.name;
    if (!e.read(*it, doc, ctx, memberPath)) ReportWrongType(ctx, memberPath, e.kind, *it);
  }
  return true;
}

}  // namespace detail

template <class T>
bool Fields<T>::Accept(std::string_view name) {
  bool duplicate = false;
  for (const auto& e : _entries) duplicate = duplicate || e.name == name;
  if (!IsValidName(name) || duplicate) {
    detail::ReportInvalidName(name, duplicate);
    return false;
  }
  return true;
}

}  // namespace engine::store
