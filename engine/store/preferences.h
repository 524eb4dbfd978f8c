#pragma once
// Key-value preferences of the player: integers, floats and texts under text keys, kept
// in "prefs.db" in the player's data folder. Every Set writes through at once, so a value
// survives a crash as well as a restart; Save only tidies the file.
//
// A value read with a getter of another kind (GetInt of a text) answers the default.
//
// Writes that belong together go in a batch: between BeginBatch and Commit nothing reaches
// the file, so a kill leaves all of them or none. A batch dropped without Commit (or whose
// commit fails) puts the values it changed back as they were.
//
//   {
//     auto batch = prefs.BeginBatch();
//     prefs.SetInt("cash", cash + value);
//     prefs.SetInt("collects", collects + 1);
//     batch.Commit();
//   }
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/store/database.h"

namespace engine::store {

class Preferences {
  using Value = std::variant<std::int32_t, float, std::string>;

 public:
  class Batch {
   public:
    Batch(Batch&& other) noexcept : _prefs(std::exchange(other._prefs, nullptr)) {}
    Batch& operator=(Batch&&) = delete;
    Batch(const Batch&) = delete;
    ~Batch();
    // False (logged) when the writes could not be kept; they are then undone.
    bool Commit();

   private:
    friend class Preferences;
    explicit Batch(Preferences* prefs) : _prefs(prefs) {}
    Preferences* _prefs;
  };

  static constexpr const char* kFileName = "prefs.db";

  // Opens PersistentDataPath()/prefs.db.
  Preferences();
  // Opens the given file. A damaged file is renamed aside (".damaged" appended, logged)
  // and a new one started; when no file can be used, values live in memory only.
  explicit Preferences(const std::filesystem::path& path);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes are already durable; this folds the write-ahead log into the file.
  void Save();

  // False when the values live in memory only (no file could be opened).
  bool IsPersistent() const { return _db != nullptr; }

  // Starts a batch; one inside another joins the outer one (the outer Commit keeps both).
  Batch BeginBatch();
  bool InBatch() const { return _batchDepth > 0; }

 private:
  void Set(std::string_view key, Value value);
  void Remember(const std::string& key);
  void EndBatch(bool commit, bool* ok);
  void Load();

  int _batchDepth = 0;
  bool _batchFailed = false;
  std::optional<WriteBatch> _write;
  std::map<std::string, std::optional<Value>, std::less<>> _undo;  // values before the batch

  std::unique_ptr<Database> _db;
  RawCollection _values;
  std::map<std::string, Value, std::less<>> _cache;
};

}  // namespace engine::store
