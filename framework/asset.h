#pragma once
// One loaded asset, counted by reference. The asset-bundle system owns it; callers hold counted
// references (Load adds one, UnLoadByPath or Unload gives one back) and read the object from
// `asset`. A handle stays safe to read after the asset was unloaded: `asset` is then empty.
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/bundle/asset_object.h"

namespace tessary {

class Asset {
 public:
  using CompletedListener = std::function<void(Asset&)>;

  Asset() = default;
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  std::int32_t references = 0;
  std::string assetPath;                          // project path; cleared when unloaded
  std::type_index assetType = typeid(void);      // the requested object type
  engine::AssetObject asset;                      // the loaded object, or empty

  // True once loading has finished (at once for synchronous assets).
  virtual bool IsDone() const { return true; }

  // Update(), then one reference more.
  void Retain();
  // One reference less; a release with none left logs "refCount < 0" and leaves the count at 0.
  void Release();
  // True while not done; once done, calls and clears the completed listeners and gives false.
  bool Update();
  void Load();
  // Clears `asset`, runs OnUnload, clears `assetPath`.
  void Unload();

  // Called once, by the next Update after the asset is done. Returns an id for removal.
  int AddCompletedListener(CompletedListener listener);
  void RemoveCompletedListener(int id);

  // Why `asset` is empty after loading; empty when it loaded.
  const std::string& LoadError() const { return _loadError; }

 protected:
  virtual void OnLoad() {}
  virtual void OnUnload() {}

  std::string _loadError;

 private:
  std::vector<std::pair<int, CompletedListener>> _completed;
  int _nextListenerId = 1;
};

}  // namespace tessary
