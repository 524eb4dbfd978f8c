/*
 * Opens bundles by name and shares them through a map keyed by the final name, so a repeated load
 * finds the same object and adds a reference. A load remaps the name to a variant, checks it, and
 * for a new entry loads the dependencies before the bundle itself. Closing is separate: bundles
 * stay in the map until ReleaseUnused finds them done and without references.
 */
#include "framework/bundles.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tessary {

namespace {

// One below kNoRank: an inactive variant still beats having no candidate, yet loses to an active
// one.
constexpr int kInactiveRank = 2147483646;
constexpr int kNoRank = 2147483647;

std::string_view BeforeFirstDot(std::string_view name) { return name.substr(0, name.find('.')); }

// The second "."-separated part.
std::string_view VariantOf(std::string_view name) {
  // "ui.hd.x" gives "hd"; a name without a dot gives an empty view.
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view rest = name.substr(dot + 1);
  return rest.substr(0, rest.find('.'));
}

}  // namespace

std::shared_ptr<Bundle> Bundles::Load(std::string_view name, std::string* reason) {
  return LoadInternal(name, false, reason);
}

std::string Bundles::RemapVariantName(std::string_view name) const {
  if (!_manifest) return std::string(name);
  const auto& variants = _manifest->GetAllAssetBundlesWithVariant();
  std::string_view base = BeforeFirstDot(name);
  int bestFit = kNoRank;
  int bestIndex = -1;
  for (size_t i = 0; i < variants.size(); ++i) {
    if (BeforeFirstDot(variants[i]) != base) continue;
    auto found = std::find(_activeVariants.begin(), _activeVariants.end(), VariantOf(variants[i]));
    int rank = found == _activeVariants.end() ? kInactiveRank : int(found - _activeVariants.begin());
    // The strict comparison keeps the first of equals. With active variants {hd, sd}, "ui.sd"
    // ranks 1 and "ui.hd" ranks 0, so "ui.hd" wins; with neither active, the one listed first
    // wins.
    if (rank < bestFit) {
      bestFit = rank;
      bestIndex = int(i);
    }
  }
  if (bestIndex < 0) return std::string(name);
  if (bestFit == kInactiveRank) {
    engine::LogWarning("Ambigious asset bundle variant chosen because there was no matching active variant: " +
                       variants[size_t(bestIndex)]);
  }
  return variants[size_t(bestIndex)];
}

std::shared_ptr<Bundle> Bundles::LoadInternal(std::string_view askedName, bool isLoadingAssetBundleManifest,
                                              std::string* reason) {
  std::string name(askedName);
  if (!isLoadingAssetBundleManifest) {
    if (!_manifest) {
      if (reason) *reason = "the bundle manifest is not loaded";
      return nullptr;
    }
    name = RemapVariantName(name);
  }
  // The name becomes a file path below the bundle folder.
  if (!engine::BundleManifest::IsValidBundleName(name)) {
    if (reason) *reason = "bad bundle name \"" + name + "\"";
    return nullptr;
  }
  auto bundle = Find(name);
  if (!bundle) {
    engine::Hash128 version = isLoadingAssetBundleManifest ? engine::Hash128::FromParts(1, 0, 0, 0)
                                                           : _manifest->GetAssetBundleHash(name);
    bundle = std::make_shared<Bundle>(name, _dataPath + name, version);
    // Registered before its dependencies load, so a dependency chain that leads back here finds
    // this entry and stops.
    _bundles.emplace(name, bundle);
    if (!isLoadingAssetBundleManifest) {
      for (const auto& dep : _manifest->GetAllDependencies(name)) {
        // The recursive call has already counted the reference that ReleaseUnused gives back.
        if (auto loaded = LoadInternal(dep, false)) bundle->dependencies.push_back(std::move(loaded));
      }
    }
    bundle->Load();
  }
  bundle->Retain();
  return bundle;
}

void Bundles::ReleaseUnused() {
  _bundleToDestroy.clear();
  // Collected first because erasing inside this loop would invalidate its iterator; the copied
  // pointers also keep the bundles alive past the erase.
  for (const auto& [name, bundle] : _bundles) {
    if (bundle->IsDone() && bundle->references <= 0) _bundleToDestroy.push_back(bundle);
  }
  for (const auto& bundle : _bundleToDestroy) {
    _bundles.erase(bundle->name);
    bundle->Unload();
    for (const auto& dep : bundle->dependencies) dep->Release();
    bundle->dependencies.clear();
  }
  _bundleToDestroy.clear();
}

std::shared_ptr<Bundle> Bundles::Find(std::string_view name) const {
  auto it = _bundles.find(name);
  return it == _bundles.end() ? nullptr : it->second;
}

}  // namespace tessary
