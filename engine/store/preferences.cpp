/*
 * Answers every getter from an in-memory cache that is filled from the database once, at
 * construction. Later changes go to the cache and, when a file is open, to the database as well.
 * During a batch the old value of a key is noted before its first change, and the outermost batch
 * alone holds the database transaction. When that batch ends without being kept, the transaction
 * rolls the file back while the noted values repair the cache.
 */
#include "engine/store/preferences.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/store/value_codec.h"

namespace engine::store {

namespace {

constexpr const char* kCollectionName = "Preferences";

// The single member is named after the kind of value, so Load can restore the same alternative:
// the integer 5 becomes {"int": 5} and the text "5" becomes {"text": "5"}.
nlohmann::json ToDocument(const std::variant<std::int32_t, float, std::string>& value) {
  nlohmann::json doc = nlohmann::json::object();
  if (auto* i = std::get_if<std::int32_t>(&value))
    doc["int"] = *i;
  else if (auto* f = std::get_if<float>(&value))
    doc["float"] = detail::FloatToJson(*f);
  else
    doc["text"] = std::get<std::string>(value);
  return doc;
}

}  // namespace

Preferences::Preferences() : Preferences(PersistentDataPath() / kFileName) {}

Preferences::Preferences(const std::filesystem::path& path) {
  auto opened = Database::Open(path);
  if (!opened) {
    std::error_code ec;
    // Only a file that exists can be set aside. If the open failed for another reason, there is
    // nothing to keep and no second try.
    if (std::filesystem::exists(path, ec)) {
      if (auto aside = Database::MoveFilesAside(path)) {
        LogError("Preferences: " + opened.error + "; the file was kept as " + aside->string() +
                 " and a new one started");
        opened = Database::Open(path);
      }
    }
  }
  if (!opened) {
    LogError("Preferences: values will not be kept after this run: " + opened.error);
    // _db stays null, which each write path checks, so the cache goes on working alone.
    return;
  }
  _db = std::move(opened.database);
  _values = _db->GetRawCollection(kCollectionName);
  Load();
}

Preferences::~Preferences() = default;

void Preferences::Load() {
  for (auto& [key, doc] : _values.FindAll()) {
    auto* name = std::get_if<std::string>(&key);
    if (!name || !doc.is_object()) continue;
    if (auto it = doc.find("int"); it != doc.end() && it->is_number_integer()) {
      std::int32_t v = 0;
      // A number that ReadInteger refuses leaves the key uncached, and getters then answer their
      // default.
      if (detail::ReadInteger(*it, v)) _cache[*name] = v;
    } else if (auto f = doc.find("float"); f != doc.end() && f->is_number()) {
      _cache[*name] = static_cast<float>(f->get<double>());
    } else if (auto t = doc.find("text"); t != doc.end() && t->is_string()) {
      _cache[*name] = t->get<std::string>();
    } else {
      LogWarning("Preferences: the value of \"" + *name + "\" cannot be read; ignored");
    }
  }
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = _cache.find(key);
  if (it == _cache.end()) return defaultValue;
  auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = _cache.find(key);
  if (it == _cache.end()) return defaultValue;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = _cache.find(key);
  if (it == _cache.end()) return std::string(defaultValue);
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Remember(const std::string& key) {
  // Only the first change of a key in a batch is noted. If cash goes from 10 to 52 to 60, the undo
  // value must stay 10.
  if (_batchDepth == 0 || _undo.count(key)) return;
  auto it = _cache.find(key);
  // An empty optional records that the key did not exist, so undoing erases it.
  _undo.emplace(key, it == _cache.end() ? std::nullopt : std::optional<Value>(it->second));
}

Preferences::Batch Preferences::BeginBatch() {
  if (_batchDepth++ == 0) {
    _batchFailed = false;
    if (_db) {
      _write.emplace(_db->BeginBatch());
      _batchFailed = !_write->IsActive();
    }
  }
  return Batch(this);
}

void Preferences::EndBatch(bool commit, bool* ok) {
  // Dropping an inner batch fails the whole outer one, even if the outer one is committed later.
  if (!commit) _batchFailed = true;
  if (--_batchDepth > 0) {
    // An inner Commit answers true before anything is durable; the outcome is settled by the
    // outermost batch.
    if (ok) *ok = true;
    return;
  }
  bool kept = !_batchFailed;
  if (_write && _write->IsActive()) {
    if (kept) kept = _write->Commit();
  } else if (_db) {
    // A database is open but its batch is not active, so the writes cannot count as kept together.
    kept = false;
  }
  _write.reset();  // an uncommitted batch rolls back here
  if (!kept) {
    for (auto& [key, before] : _undo) {
      if (before)
        _cache.insert_or_assign(key, *before);
      else
        _cache.erase(key);
    }
    if (commit) LogError("Preferences: a batch of writes could not be kept; its values were put back");
  }
  _undo.clear();
  if (ok) *ok = kept;
}

Preferences::Batch::~Batch() {
  if (_prefs) _prefs->EndBatch(false, nullptr);
}

bool Preferences::Batch::Commit() {
  if (!_prefs) return false;
  bool ok = false;
  // The pointer is cleared first, so the destructor does not end the same batch twice and a second
  // Commit answers false.
  std::exchange(_prefs, nullptr)->EndBatch(true, &ok);
  return ok;
}

void Preferences::Set(std::string_view key, Value value) {
  // Must run before the cache changes, since it reads the old value from there.
  Remember(std::string(key));
  if (_db) _values.Upsert(std::string(key), ToDocument(value));
  _cache.insert_or_assign(std::string(key), std::move(value));
}

bool Preferences::HasKey(std::string_view key) const { return _cache.find(key) != _cache.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = _cache.find(key);
  if (it == _cache.end()) return;
  Remember(it->first);
  it = _cache.find(key);
  _cache.erase(it);
  if (_db) _values.Delete(std::string(key));
}

void Preferences::DeleteAll() {
  _cache.clear();
  if (_db) _db->DropCollection(kCollectionName);
}

void Preferences::Save() {
  if (_db) _db->Checkpoint();
}

}  // namespace engine::store
