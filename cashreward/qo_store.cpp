/*
 * Keeps the module's values in a Preferences object that it borrows through one file-wide pointer.
 * Accessors go through Prefs(), so before Bind, or after a null Bind, reads give the default and
 * writes are dropped, with a warning. Each typed setter writes the value under the prefixed key
 * and then records key and type in a registry string, which GetAll later walks to rebuild the
 * state as text.
 */
#include "cashreward/qo_store.h"

#include <charconv>

#include "cashreward/qo_base.h"
#include "engine/core/log.h"

namespace tessary {

namespace {

// Borrowed, not owned: the binder must unbind before destroying the object.
engine::store::Preferences* g_prefs = nullptr;

engine::store::Preferences* Prefs() {
  if (!g_prefs)
    engine::LogWarning("the cash-reward store is used before its object exists; skipped", "QoStore");
  return g_prefs;
}

std::string Key(std::string_view name) { return std::string(QoStore::keyPrefix) + std::string(name); }

// The type digit is part of the entry, so a name stored first as integer and later as text gets
// two entries, "-1" and "-2".
void RecordKey(engine::store::Preferences& prefs, const std::string& key, int type) {
  QoBase::Log("add key " + key);
  std::string entry = key + "-" + std::to_string(type) + ",";
  std::string registry = prefs.GetString(QoStore::ALL_KEYS, "");
  // The closing comma in the entry stops type 1 from matching a longer number such as 12.
  if (registry.find(entry) != std::string::npos) return;
  registry += entry;
  QoBase::Log("save " + std::string(QoStore::ALL_KEYS) + " " + registry);
  prefs.SetString(QoStore::ALL_KEYS, registry);
}

}  // namespace

void QoStore::Bind(engine::store::Preferences* preferences) { g_prefs = preferences; }
bool QoStore::IsBound() { return g_prefs != nullptr; }

int32_t QoStore::GetInt(std::string_view name, int32_t defaultValue) {
  auto* prefs = Prefs();
  return prefs ? prefs->GetInt(Key(name), defaultValue) : defaultValue;
}

void QoStore::SetInt(std::string_view name, int32_t value) {
  auto* prefs = Prefs();
  if (!prefs) return;
  std::string key = Key(name);
  prefs->SetInt(key, value);
  RecordKey(*prefs, key, 1);
}

// A name not stored yet counts as 0. The write goes through SetInt, so the first addition also
// registers the key.
void QoStore::AddInt(std::string_view name, int32_t value) {
  auto* prefs = Prefs();
  if (!prefs) return;
  // Wraps like the 32-bit sum it stands for, without undefined overflow.
  SetInt(name, static_cast<int32_t>(static_cast<uint32_t>(GetInt(name)) + static_cast<uint32_t>(value)));
}

std::string QoStore::GetString(std::string_view name, std::string_view defaultValue) {
  auto* prefs = Prefs();
  return prefs ? prefs->GetString(Key(name), defaultValue) : std::string(defaultValue);
}

void QoStore::SetString(std::string_view name, std::string_view value) {
  auto* prefs = Prefs();
  if (!prefs) return;
  std::string key = Key(name);
  prefs->SetString(key, value);
  RecordKey(*prefs, key, 2);
}

float QoStore::GetFloat(std::string_view name, float defaultValue) {
  auto* prefs = Prefs();
  return prefs ? prefs->GetFloat(Key(name), defaultValue) : defaultValue;
}

void QoStore::SetFloat(std::string_view name, float value) {
  auto* prefs = Prefs();
  if (!prefs) return;
  std::string key = Key(name);
  prefs->SetFloat(key, value);
  RecordKey(*prefs, key, 3);
}

void QoStore::Save() {
  if (auto* prefs = Prefs()) prefs->Save();
}

// Names must hold neither ',' nor '-', because entries are cut at commas and the key ends at the
// first dash. Entries that can't be read are skipped rather than ending the walk.
QoStore::Map QoStore::GetAll() {
  Map all;
  auto* prefs = Prefs();
  if (!prefs) return all;
  std::string registry = prefs->GetString(ALL_KEYS, "");
  size_t start = 0;
  // The registry ends in a comma, so the last round starts at its very end, finds an empty entry
  // and moves start past the size, which stops the loop.
  while (start <= registry.size()) {
    size_t end = registry.find(',', start);
    if (end == std::string::npos) end = registry.size();
    std::string entry = registry.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    size_t dash = entry.find('-');
    if (dash == std::string::npos) continue;
    std::string key = entry.substr(0, dash);
    size_t typeEnd = entry.find('-', dash + 1);
    std::string typeText =
        entry.substr(dash + 1, typeEnd == std::string::npos ? std::string::npos : typeEnd - dash - 1);
    int type = 0;
    auto [ptr, ec] = std::from_chars(typeText.data(), typeText.data() + typeText.size(), type);
    // The whole type text must be a number: "1x" parses as 1 but leaves a character over, so it is
    // skipped.
    if (ec != std::errc() || ptr != typeText.data() + typeText.size()) continue;
    if (type == 1)
      all.emplace_back(entry, std::to_string(prefs->GetInt(key, 0)));
    else if (type == 2)
      all.emplace_back(entry, prefs->GetString(key, ""));
    else if (type == 3)
      all.emplace_back(entry, std::to_string(prefs->GetFloat(key, 0.0f)));
  }
  return all;
}

QoStore::Batch QoStore::BeginBatch() {
  auto* prefs = Prefs();
  // Unbound, the batch is empty and its Commit answers false.
  if (!prefs) return Batch(std::nullopt);
  return Batch(prefs->BeginBatch());
}

}  // namespace tessary
