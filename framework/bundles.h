#pragma once
// The registry of open bundles: loads a bundle by name with its dependencies (from the bundle
// manifest), shares it between every asset that needs it, and closes what nothing refers to.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/bundle_manifest.h"
#include "framework/bundle.h"

namespace tessary {

class Bundles {
 public:
  // The bundle folder, ending in "/".
  const std::string& DataPath() const { return _dataPath; }
  void SetDataPath(std::string folder) { _dataPath = std::move(folder); }
  const std::vector<std::string>& ActiveVariants() const { return _activeVariants; }
  void SetActiveVariants(std::vector<std::string> variants) { _activeVariants = std::move(variants); }

  // The bundle manifest; null until set.
  const engine::BundleManifest* GetManifest() const { return _manifest ? &*_manifest : nullptr; }
  void SetManifest(engine::BundleManifest manifest) { _manifest = std::move(manifest); }

  // LoadInternal(name, false).
  std::shared_ptr<Bundle> Load(std::string_view name, std::string* reason = nullptr);
  // The bundle with one more reference, opened (with its dependencies) on first use. The
  // platform bundle (isLoadingAssetBundleManifest) gets no variant remapping and no
  // dependencies. Null (reason in *reason) before the manifest is set or for a bad name.
  std::shared_ptr<Bundle> LoadInternal(std::string_view name, bool isLoadingAssetBundleManifest,
                                       std::string* reason = nullptr);

  // The name after variant remapping: among the manifest's variant bundles with the same part
  // before the first ".", the one whose variant ranks first in activeVariants.
  std::string RemapVariantName(std::string_view name) const;

  // The release step of a tick: closes every bundle without references, removes it and gives
  // back one reference of each dependency (which closes in a later tick if that was its last).
  void ReleaseUnused();

  // The registered bundle, or null.
  std::shared_ptr<Bundle> Find(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<Bundle>, std::less<>>& All() const { return _bundles; }

 private:
  std::vector<std::string> _activeVariants;
  std::string _dataPath;
  std::optional<engine::BundleManifest> _manifest;
  std::map<std::string, std::shared_ptr<Bundle>, std::less<>> _bundles;
  std::vector<std::shared_ptr<Bundle>> _bundleToDestroy;
};

}  // namespace tessary
