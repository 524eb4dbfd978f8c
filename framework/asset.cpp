/*
 * Counts the references to one asset and tells listeners once when it is done; reaching zero
 * unloads nothing here.
 */
#include "framework/asset.h"

#include "engine/core/log.h"

namespace tessary {

void Asset::Retain() {
  Update();
  ++references;
}

void Asset::Release() {
  if (references <= 0) {
    engine::LogError("refCount < 0", assetPath);
    references = 0;
    return;
  }
  --references;
}

bool Asset::Update() {
  if (!IsDone()) return true;
  if (!_completed.empty()) {
    // Moved out first, so listeners may add or remove entries without disturbing this loop. One
    // added meanwhile waits for the next Update.
    auto listeners = std::move(_completed);
    _completed.clear();
    for (auto& [id, listener] : listeners) listener(*this);
  }
  return false;
}

void Asset::Load() { OnLoad(); }

void Asset::Unload() {
  asset.Reset();
  OnUnload();
  assetPath.clear();
}

int Asset::AddCompletedListener(CompletedListener listener) {
  int id = _nextListenerId++;
  _completed.emplace_back(id, std::move(listener));
  return id;
}

void Asset::RemoveCompletedListener(int id) {
  std::erase_if(_completed, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace tessary
