#pragma once
// The module's state in the run's one Preferences: every key is "QO_SDK_" + a name, and the
// registry "QO_SDK_all_keys" lists each key written with its type digit (1 integer, 2 text,
// 3 float) as "key-type,", so the whole state can be read back as one map.
//
// Writes that belong together (a collect, an ad finish, an accepted review, a day roll) go in
// one Batch: a kill leaves all of them or none. Used before the module's object has bound
// the preferences, every call logs and answers its default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/preferences.h"

namespace tessary {

class QoStore {
 public:
  static constexpr std::string_view keyPrefix = "QO_SDK_";
  static constexpr std::string_view ALL_KEYS = "QO_SDK_all_keys";
  // Registry entry ("QO_SDK_cash_amount-1") -> value as text, in registry order.
  using Map = std::vector<std::pair<std::string, std::string>>;

  class Batch {
   public:
    explicit Batch(std::optional<engine::store::Preferences::Batch> batch) : _batch(std::move(batch)) {}
    // False (logged) when the writes were not kept.
    bool Commit() { return _batch && _batch->Commit(); }

   private:
    std::optional<engine::store::Preferences::Batch> _batch;
  };

  // The preferences the module keeps its state in; null unbinds.
  static void Bind(engine::store::Preferences* preferences);
  static bool IsBound();

  static int32_t GetInt(std::string_view name, int32_t defaultValue = 0);
  static void SetInt(std::string_view name, int32_t value);
  static void AddInt(std::string_view name, int32_t value);
  static std::string GetString(std::string_view name, std::string_view defaultValue = {});
  static void SetString(std::string_view name, std::string_view value);
  static float GetFloat(std::string_view name, float defaultValue = 0.0f);
  static void SetFloat(std::string_view name, float value);
  static void Save();
  static Map GetAll();
  static Batch BeginBatch();
};

}  // namespace tessary
