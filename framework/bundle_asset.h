#pragma once
// An asset loaded synchronously from its bundle: the text manifest names the bundle, and the
// entry is read by the asset's full path.
#include <memory>

#include "engine/bundle/asset_decoders.h"
#include "framework/asset.h"
#include "framework/bundle.h"

namespace tessary {

class Bundles;
class Manifest;

class BundleAsset : public Asset {
 public:
  // The registry, the manifest and the decoders must outlive the asset.
  BundleAsset(Bundles& bundles, const Manifest& manifest, const engine::AssetDecoders& decoders);

  std::shared_ptr<Bundle> request;  // the bundle that holds the asset; one reference

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  Bundles& _bundles;
  const Manifest& _manifest;
  const engine::AssetDecoders& _decoders;
};

}  // namespace tessary
