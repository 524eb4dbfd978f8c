/*
 * Loads assets by project path out of bundles and unloads them once no reference is left.
 * Initialize comes first: it reads the bundle manifest, then the text manifest that lists the
 * asset paths. Load looks in _assets for a live handle of that path or makes one, and adds a
 * reference, which the UnLoad calls give back. Releasing frees nothing by itself: Tick runs the
 * listeners, drops handles that are done and at zero, and starts the sweep for unused objects on a
 * later tick.
 */
#include "framework/asset_bundle_system.h"

#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/text_asset.h"
#include "engine/core/paths.h"
#include "framework/ab_utility.h"
#include "framework/bundle_asset.h"

namespace tessary {

namespace {

constexpr std::string_view kContext = "AssetBundleSystem";

}  // namespace

AssetBundleSystem::AssetBundleSystem(std::filesystem::path streamingAssets)
    : _streamingAssets(std::move(streamingAssets)) {}

void AssetBundleSystem::Fail(std::string message) {
  _initializeError = std::move(message);
  engine::LogError(_initializeError, kContext);
}

void AssetBundleSystem::Initialize() {
  // Stays false on every path that ends in Fail; only the two places that set it again let
  // Initialize succeed.
  _ready = false;
  _initializeError.clear();
  _manifest.Init();
  const std::filesystem::path root = _streamingAssets.empty() ? engine::StreamingAssetsPath() : _streamingAssets;
  _bundles.SetDataPath((root / ABUtility::AssetBundlesOutputPath / ABUtility::GetPlatformName()).string() + "/");
  _bundles.SetActiveVariants({});

  // The platform bundle keeps this reference for the whole run.
  std::string why;
  auto platform = _bundles.LoadInternal(ABUtility::GetPlatformName(), true, &why);
  auto manifestObject =
      platform ? platform->LoadAsset<engine::TextAsset>(engine::BundleManifest::kEntryName, _decoders, &why) : nullptr;
  if (!manifestObject) {
    engine::LogError(why, kContext);
    Fail("bundle manifest not exist.");
    return;
  }
  auto bundleManifest = engine::BundleManifest::Parse(manifestObject->text, &why);
  if (!bundleManifest) {
    engine::LogError(why, kContext);
    Fail("bundle manifest not exist.");
    return;
  }
  // Set before the next bundle is loaded through the ordinary Load.
  _bundles.SetManifest(std::move(*bundleManifest));

  auto manifestBundle = _bundles.Load(engine::kManifestBundleName, &why);
  if (!manifestBundle || !manifestBundle->AssetBundle()) {
    // With no bundle the reason is in why; a bundle without an archive carries its own error.
    engine::LogError(manifestBundle ? manifestBundle->error : why, kContext);
    Fail("assets manifest not exist.");
    return;
  }
  if (!manifestBundle->AssetBundle()->Contains(engine::kManifestAssetName)) {
    // No text manifest: nothing can be loaded, and the "manifest" bundle keeps its reference.
    engine::LogWarning(std::string(engine::kManifestAssetName) + " is missing from bundle \"" +
                           std::string(engine::kManifestBundleName) + "\"; no asset path is listed",
                       kContext);
    // Still counts as ready: each later Load then warns that its path is not listed and gives
    // null.
    _ready = true;
    return;
  }
  auto text = manifestBundle->LoadAsset(engine::kManifestAssetName, typeid(engine::TextAsset), _decoders, &why)
                  .As<engine::TextAsset>();
  if (!text || !_manifest.Load(text->text, &why)) {
    engine::LogError(std::string(engine::kManifestAssetName) + ": " + why, kContext);
    Fail("assets manifest not exist.");
    return;
  }
  if (_manifest.allAssets.empty()) {
    // An empty file lists nothing, as a missing one does.
    engine::LogWarning(std::string(engine::kManifestAssetName) + " in bundle \"" +
                           std::string(engine::kManifestBundleName) + "\" is empty; no asset path is listed",
                       kContext);
  }
  // Closed by the next tick.
  manifestBundle->Release();
  _ready = true;
}

// The type matters only when the handle is made; a live one keeps the type it was first loaded
// with. Two loads of one path give the same handle with references at 2.
std::shared_ptr<Asset> AssetBundleSystem::LoadInternal(const std::string& path, std::type_index type) {
  std::shared_ptr<Asset> handle;
  for (const auto& live : _assets) {
    if (live->assetPath == path) {
      handle = live;
      break;
    }
  }
  if (!handle) {
    if (!_manifest.ContainsAsset(path)) {
      engine::LogWarning(path + " is not in " + std::string(engine::kManifestAssetName) + "; nothing loaded",
                         kContext);
      return nullptr;
    }
    handle = std::make_shared<BundleAsset>(_bundles, _manifest, _decoders);
    handle->assetPath = path;
    handle->assetType = type;
    _assets.push_back(handle);
    handle->Load();
  }
  handle->Update();
  handle->Retain();
  return handle;
}

std::shared_ptr<Asset> AssetBundleSystem::Load(const std::string& path, std::type_index type) {
  auto handle = LoadInternal(path, type);
  if (!handle) return nullptr;
  if (!handle->asset) {
    // Gives back the reference LoadInternal took. A new handle goes from 1 to 0 and stays in
    // _assets until Tick removes it.
    handle->Release();
    engine::LogError("cannot load " + path + ": " +
                         (handle->LoadError().empty() ? std::string("no object") : handle->LoadError()),
                     kContext);
    return nullptr;
  }
  return handle;
}

void AssetBundleSystem::WrongType(Asset& handle, std::type_index wanted) {
  // Returns the caller's reference only; other holders keep the asset.
  handle.Release();
  engine::LogError(handle.assetPath + " is loaded as " + engine::TypeName(handle.asset.Type()) + ", not as " +
                       engine::TypeName(wanted),
                   kContext);
}

// The reference taken by Load is kept while the archive is in use, so the caller ends it with
// UnLoadByPath. After a failed load the cast gets null and gives null.
std::shared_ptr<engine::BundleArchive> AssetBundleSystem::LoadBundle(const std::string& path) {
  auto handle = Load(path, typeid(engine::AnyAsset));
  auto* bundleAsset = dynamic_cast<BundleAsset*>(handle.get());
  return bundleAsset && bundleAsset->request ? bundleAsset->request->AssetBundle() : nullptr;
}

void AssetBundleSystem::UnLoadByPath(std::string_view assetPath) {
  for (const auto& live : _assets) {
    if (live->assetPath == assetPath) {
      // Only the count drops here. A Load of the same path before the next Tick picks this handle
      // up again.
      live->Release();
      return;
    }
  }
}

void AssetBundleSystem::UnLoadBundleByRelativePath(std::string_view resPath) {
  UnLoadByPath(std::string(engine::kAssetRoot) + std::string(resPath));
}

void AssetBundleSystem::Tick() {
  bool removed = false;
  for (size_t i = 0; i < _assets.size();) {
    auto asset = _assets[i];  // stays alive while its listeners run
    // Update goes first because it runs the listeners, which may take a new reference. A handle
    // still loading is kept even at zero. After an erase the next handle sits at i, so i does not
    // move.
    if (!asset->Update() && asset->references <= 0) {
      asset->Unload();
      _assets.erase(_assets.begin() + std::ptrdiff_t(i));
      removed = true;
    } else {
      ++i;
    }
  }
  // The sweep waits one frame after the tick that started it; a tick that unloads again restarts it.
  if (removed) {
    _gcComplete = false;
  } else if (!_gcComplete) {
    if (_unloadUnused) _unloadUnused();
    _gcComplete = true;
  }
  // Comes after the loop, so bundles given back by the assets unloaded above can go in the same
  // tick.
  _bundles.ReleaseUnused();
}

void AssetBundleSystem::Dispose() {
  // Sweeps at once instead of waiting for a tick, and clears any sweep still due.
  if (_unloadUnused) _unloadUnused();
  _gcComplete = true;
}

}  // namespace tessary
