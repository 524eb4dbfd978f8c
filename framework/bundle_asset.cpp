/*
 * Resolves an asset path to its bundle through the manifest, takes a counted reference on that
 * bundle and reads the asset from it; unloading gives the reference back.
 */
#include "framework/bundle_asset.h"

#include "framework/bundles.h"
#include "framework/manifest.h"

namespace tessary {

BundleAsset::BundleAsset(Bundles& bundles, const Manifest& manifest, const engine::AssetDecoders& decoders)
    : _bundles(bundles), _manifest(manifest), _decoders(decoders) {}

void BundleAsset::OnLoad() {
  _loadError.clear();
  std::string bundleName = _manifest.GetBundleName(assetPath);
  std::string why;
  request = _bundles.Load(bundleName, &why);
  if (!request) {
    _loadError = "bundle \"" + bundleName + "\" cannot be loaded: " + why;
    return;
  }
  asset = request->LoadAsset(assetPath, assetType, _decoders, &_loadError);
}

void BundleAsset::OnUnload() {
  // A failed bundle load leaves request null, with no reference to give back.
  if (request) request->Release();
  request.reset();
}

}  // namespace tessary
