/*
 * Opens one bundle file, decodes its entries on request and counts references. Load has to precede
 * LoadAsset; a failed open is only recorded in `error`, which later LoadAsset calls report.
 * Release closes nothing, so the owner must call Unload.
 */
#include "framework/bundle.h"

#include "engine/core/log.h"

namespace tessary {

Bundle::Bundle(std::string bundleName, std::filesystem::path bundlePath, engine::Hash128 bundleVersion)
    : path(std::move(bundlePath)), name(std::move(bundleName)), version(bundleVersion) {}

void Bundle::Release() {
  if (references <= 0) {
    engine::LogError("refCount < 0", name);
    references = 0;
    return;
  }
  --references;
}

void Bundle::OnLoad() {
  _assetBundle = engine::BundleArchive::Open(path, &_openFailure);
  if (!_assetBundle) error = path.string() + " LoadFromFile failed.";
}

// Drops only this bundle's share; the archive lives on while a caller still holds the pointer from
// AssetBundle().
void Bundle::OnUnload() { _assetBundle.reset(); }

engine::AssetObject Bundle::LoadAsset(std::string_view entryName, std::type_index type,
                                      const engine::AssetDecoders& decoders, std::string* reason) const {
  if (!error.empty() || !_assetBundle) {
    if (reason) *reason = error.empty() ? "bundle " + name + " is not open" : error + " (" + _openFailure + ")";
    return {};
  }
  std::string why;
  auto bytes = _assetBundle->Read(entryName, &why);
  if (!bytes) {
    if (reason) *reason = why;
    return {};
  }
  return decoders.Decode({entryName, engine::AssetKindOf(entryName), std::move(*bytes)}, type, reason);
}

}  // namespace tessary
