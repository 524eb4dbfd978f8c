#pragma once
// One open bundle file, counted by reference. The registry (Bundles) owns it; each asset loaded
// from it holds one reference and the bundle holds one on each of its dependencies.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/bundle/asset_decoders.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/content_hash.h"

namespace tessary {

class Bundle {
 public:
  Bundle(std::string name, std::filesystem::path path, engine::Hash128 version);
  virtual ~Bundle() = default;
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  std::int32_t references = 0;
  std::string error;  // path + " LoadFromFile failed." when the file could not be opened
  std::vector<std::shared_ptr<Bundle>> dependencies;
  std::filesystem::path path;
  std::string name;
  engine::Hash128 version;  // (1, 0, 0, 0) for the platform bundle, else the manifest's hash

  float Progress() const { return 1; }
  bool IsDone() const { return true; }
  // The open archive; null when not open.
  const std::shared_ptr<engine::BundleArchive>& AssetBundle() const { return _assetBundle; }

  // The named entry decoded as `type`; empty (reason in *reason) when `error` is set, the entry is
  // missing or damaged, or nothing decodes it as that type.
  engine::AssetObject LoadAsset(std::string_view entryName, std::type_index type,
                                const engine::AssetDecoders& decoders, std::string* reason = nullptr) const;
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view entryName, const engine::AssetDecoders& decoders,
                               std::string* reason = nullptr) const {
    return LoadAsset(entryName, typeid(T), decoders, reason).template As<T>();
  }

  void Retain() { ++references; }
  // One reference less; never below 0 ("refCount < 0" is logged instead).
  void Release();
  void Load() { OnLoad(); }
  void Unload() { OnUnload(); }

 protected:
  // Opens the file at `path`; on failure sets `error`.
  virtual void OnLoad();
  // Closes the file. Objects already handed out stay valid for whoever holds them.
  virtual void OnUnload();

 private:
  std::shared_ptr<engine::BundleArchive> _assetBundle;
  std::string _openFailure;  // the archive's own reason, for messages
};

}  // namespace tessary
