#pragma once
// Loads the game's assets from the bundles in <streaming assets>/AssetBundles/Linux/, by
// project path ("Assets/AssetBundle/NetConfig/levels.json"), synchronously. Assets and bundles
// are counted references; what nothing refers to is unloaded by the next Tick, and a
// dependency whose last dependant closed goes one tick later.
//
//   auto handle = system.Load<engine::TextAsset>("Assets/AssetBundle/NetConfig/levels.json");
//   if (handle) Parse(handle->asset.As<engine::TextAsset>()->text);
//   system.UnLoadByPath("Assets/AssetBundle/NetConfig/levels.json");
//   auto clip = system.LoadRes<AudioClip>(path);  // keeps its reference for the run
//
// Objects are made by the decoders registered for the asset's kind (Decoders()).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/bundle/asset_decoders.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_layout.h"
#include "engine/core/log.h"
#include "engine/di/lifecycle.h"
#include "framework/asset.h"
#include "framework/bundles.h"
#include "framework/manifest.h"

namespace tessary {

class AssetBundleSystem : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
 public:
  // The streaming-assets folder that holds AssetBundles/; empty means engine::StreamingAssetsPath()
  // as it is when Initialize runs.
  explicit AssetBundleSystem(std::filesystem::path streamingAssets = {});
  AssetBundleSystem(const AssetBundleSystem&) = delete;
  AssetBundleSystem& operator=(const AssetBundleSystem&) = delete;

  // Reads the bundle manifest and "Manifest.txt". A missing or unreadable manifest logs
  // "bundle manifest not exist." or "assets manifest not exist." (after a line that says why)
  // and leaves IsReady() false; the app then ends with a non-zero status. A missing
  // Manifest.txt, or one that lists no asset path, is a warning and the system is ready.
  void Initialize() override;
  bool IsReady() const { return _ready; }
  // The quoted failure of Initialize; empty when it succeeded.
  const std::string& InitializeError() const { return _initializeError; }

  // Unloads unreferenced assets and bundles (see the file comment) and steps the release sweep.
  void Tick() override;
  // Runs the sweep's unload of unused objects once more.
  void Dispose() override;

  // The live asset for the path, or a new one, with one reference more. Empty (and a log line)
  // when the manifest does not list the path or nothing could be loaded; a failed load gives
  // its reference back. A live asset is found by path alone, whatever type it was loaded as.
  template <class T>
  std::shared_ptr<Asset> Load(const std::string& path) {
    return Load(path, typeid(T));
  }
  std::shared_ptr<Asset> Load(const std::string& path, std::type_index type);

  // The object as a T, or null. Keeps its reference when it succeeds (callers never give it
  // back); on failure (also an object of another type) gives it back and logs why.
  template <class T>
  std::shared_ptr<T> LoadRes(const std::string& path) {
    auto handle = Load(path, typeid(T));
    if (!handle) return nullptr;
    if (auto object = handle->asset.template As<T>()) return object;
    WrongType(*handle, typeid(T));
    return nullptr;
  }
  // LoadRes of kAssetRoot + resPath.
  template <class T>
  std::shared_ptr<T> LoadAssetByRelativePath(const std::string& resPath) {
    return LoadRes<T>(std::string(engine::kAssetRoot) + resPath);
  }

  // Loads the asset (one reference, as Load) and gives the open bundle that holds it, for the UI
  // toolkit to read a package's other files from; null when nothing was loaded.
  std::shared_ptr<engine::BundleArchive> LoadBundle(const std::string& path);
  std::shared_ptr<engine::BundleArchive> LoadBundleByAssetPath(const std::string& path) { return LoadBundle(path); }

  // One reference less on the first live asset with that path; nothing when there is none.
  void UnLoadByPath(std::string_view assetPath);
  void UnLoadBundle(std::string_view path) { UnLoadByPath(path); }
  void UnLoadBundleByRelativePath(std::string_view resPath);
  void Unload(Asset& asset) { asset.Release(); }

  // The bundle that holds the path; empty when the manifest does not list it.
  std::string GetBundleName(std::string_view assetPath) const { return _manifest.GetBundleName(assetPath); }
  static std::string GetAssetName(std::string_view assetPath) { return Manifest::GetAssetName(assetPath); }

  // Where render, audio and scene register the decoders of their kinds.
  engine::AssetDecoders& Decoders() { return _decoders; }
  // The release sweep's unload of objects nothing refers to; runs one tick after a tick that
  // unloaded assets.
  void SetUnusedObjectsUnloader(std::function<void()> unloader) { _unloadUnused = std::move(unloader); }
  // False from a tick that unloaded assets until the sweep has run.
  bool IsSweepComplete() const { return _gcComplete; }

  const std::vector<std::shared_ptr<Asset>>& LiveAssets() const { return _assets; }
  const Bundles& GetBundles() const { return _bundles; }
  const Manifest& GetManifest() const { return _manifest; }

 private:
  std::shared_ptr<Asset> LoadInternal(const std::string& path, std::type_index type);
  void WrongType(Asset& handle, std::type_index wanted);
  void Fail(std::string message);

  std::filesystem::path _streamingAssets;
  engine::AssetDecoders _decoders;
  Manifest _manifest;
  Bundles _bundles;
  std::vector<std::shared_ptr<Asset>> _assets;
  std::function<void()> _unloadUnused;
  bool _gcComplete = true;
  bool _ready = false;
  std::string _initializeError;
};

}  // namespace tessary
