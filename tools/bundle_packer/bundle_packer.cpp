/*
 * Turns a tab-separated asset list into bundle files plus two manifests that describe them.
 * ParseList yields a plan; Pack checks its paths, names, staged files and dependency ends, groups
 * the assets in maps sorted by bundle and then by path, and writes one bundle per group. Each
 * bundle is hashed once it is on disk, and the hash goes into the bundle manifest. The platform
 * bundle comes after the others because it carries their hashes, and leftover bundles are removed
 * only when all writes have succeeded.
 */
#include "tools/bundle_packer/bundle_packer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_layout.h"
#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/bundle/content_hash.h"
#include "engine/core/file_io.h"

namespace tessary {

namespace {

namespace fs = std::filesystem;

// A null error means the caller does not want the reason; the failure itself still shows in the
// return value.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Keeps empty fields, which ParseList depends on: "asset\t\tpath" gives three parts with an empty
// bundle in the middle. The parts are views into the line and must not outlive its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return parts;
}

// The text manifest's grammar reads a line with ":" as a bundle and strips leading TABs.
bool IsListablePath(std::string_view path) {
  // The size test refuses the bare root, which names no file.
  return path.starts_with(engine::kAssetRoot) && path.size() > engine::kAssetRoot.size() &&
         engine::BundleWriter::IsValidEntryName(path) && path.find(':') == std::string_view::npos;
}

std::int64_t ModifiedSeconds(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? std::int64_t(st.st_mtime) : 0;
}

// Commits only after every entry was added; a failed Add returns before Commit.
bool WriteBundle(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries,
                 const std::map<std::string, std::int64_t>& mtimes, std::string* error) {
  auto writer = engine::BundleWriter::Create(file, error);
  if (!writer) return false;
  for (const auto& [name, bytes] : entries) {
    // Names without a recorded time get 0. Both manifests pass an empty map, so their entries
    // carry no build time.
    auto it = mtimes.find(name);
    if (!writer->Add(name, bytes, it == mtimes.end() ? 0 : it->second, error)) return false;
  }
  return writer->Commit(error);
}

}  // namespace

std::optional<PackerPlan> BundlePacker::ParseList(std::string_view text, std::string* error) {
  PackerPlan plan;
  int lineNo = 0;
  size_t start = 0;
  // A last line without '\n' still counts: end becomes text.size(), and start then lies past it
  // and ends the loop. Empty lines raise lineNo too, so the number in an error matches the list as
  // an editor shows it.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    auto parts = SplitTabs(line);
    if (parts.size() == 3 && parts[0] == "asset") {
      // The list gives the bundle before the path, while PackerAsset holds the path first.
      plan.assets.push_back({std::string(parts[2]), std::string(parts[1])});
    } else if (parts.size() == 3 && parts[0] == "depends") {
      plan.depends.emplace_back(std::string(parts[1]), std::string(parts[2]));
    } else {
      SetError(error, "asset list line " + std::to_string(lineNo) + " is not understood: " + std::string(line));
      return std::nullopt;
    }
  }
  return plan;
}

std::string BundlePacker::DefaultBundleName(std::string_view assetPath, std::string* error) {
  if (!assetPath.starts_with(engine::kAssetRoot)) {
    SetError(error, std::string(assetPath) + " is not below " + std::string(engine::kAssetRoot));
    return {};
  }
  std::string_view rest = assetPath.substr(engine::kAssetRoot.size());
  size_t slash = rest.find('/');
  if (slash == std::string_view::npos) {
    SetError(error, std::string(assetPath) + " lies directly in " + std::string(engine::kAssetRoot) +
                        "; give it a BUNDLE");
    return {};
  }
  // For "Assets/AssetBundle/UI/PkgGame/sub/atlas.png", rest is "UI/PkgGame/sub/atlas.png", top is
  // "ui" and inner is "PkgGame/sub/atlas.png", which gives "ui/pkggame". Folders below the package
  // do not affect the name.
  std::string top = Lower(rest.substr(0, slash));
  if (top != "ui") return top;
  std::string_view inner = rest.substr(slash + 1);
  size_t next = inner.find('/');
  if (next == std::string_view::npos) {
    SetError(error, std::string(assetPath) + " is not inside a UI package folder; give it a BUNDLE");
    return {};
  }
  return "ui/" + Lower(inner.substr(0, next));
}

std::optional<PackerResult> BundlePacker::Pack(const fs::path& stagingDir, const PackerPlan& plan,
                                               const fs::path& outDir, std::string* error) {
  // Group the assets by bundle, checking each one.
  std::map<std::string, std::map<std::string, fs::path>> bundles;  // bundle -> asset path -> staged file
  std::map<std::string, std::string> owner;                          // asset path -> bundle
  std::map<std::string, std::int64_t> mtimes;
  for (const auto& asset : plan.assets) {
    if (!IsListablePath(asset.path)) {
      SetError(error, "bad asset path \"" + asset.path + "\" (below " + std::string(engine::kAssetRoot) +
                          ", plain segments, no \":\")");
      return std::nullopt;
    }
    // An explicit bundle name is taken as written, without lower-casing. An empty result can only
    // come from DefaultBundleName, which has already set the error.
    std::string bundle = asset.bundle.empty() ? DefaultBundleName(asset.path, error) : asset.bundle;
    if (bundle.empty()) return std::nullopt;
    // Pack writes the platform and manifest bundles itself, so an asset bundle of either name
    // would claim the same file in outDir.
    if (!engine::BundleManifest::IsValidBundleName(bundle) || bundle == engine::kPlatformName ||
        bundle == engine::kManifestBundleName) {
      SetError(error, "bad or reserved bundle name \"" + bundle + "\" for " + asset.path);
      return std::nullopt;
    }
    // The path alone is the key, so a repeat is refused even when both entries name the same
    // bundle.
    if (auto [it, added] = owner.emplace(asset.path, bundle); !added) {
      SetError(error, asset.path + " is listed twice");
      return std::nullopt;
    }
    fs::path file = stagingDir / asset.path;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      SetError(error, "staged file missing: " + file.string());
      return std::nullopt;
    }
    bundles[bundle][asset.path] = file;
    mtimes[asset.path] = ModifiedSeconds(file);
  }
  // A bundle file cannot also be the folder of another bundle ("ui" beside "ui/pkgcommon").
  for (const auto& [name, assets] : bundles) {
    // Looking at the next key alone would not do: "ui-x" sorts between "ui" and "ui/x", because
    // '-' comes before '/'. lower_bound("ui/") jumps past it to the first possible child.
    auto next = bundles.lower_bound(name + "/");
    if (next != bundles.end() && next->first.starts_with(name + "/")) {
      SetError(error, "bundle \"" + name + "\" is also the folder of bundle \"" + next->first + "\"");
      return std::nullopt;
    }
  }
  std::map<std::string, std::vector<std::string>> depends;
  for (const auto& [bundle, dep] : plan.depends) {
    if (!bundles.count(bundle) || !bundles.count(dep)) {
      SetError(error, "dependency " + bundle + " -> " + dep + " names a bundle with no assets");
      return std::nullopt;
    }
    auto& list = depends[bundle];
    // Repeated pairs collapse into one, and the order of first mention is kept.
    if (std::find(list.begin(), list.end(), dep) == list.end()) list.push_back(dep);
  }

  std::error_code ec;
  fs::create_directories(outDir, ec);
  std::set<fs::path> written;
  engine::BundleManifest manifest;
  std::string manifestText;
  // Call this only after the bundle is committed, since the hash is taken from the file on disk.
  // Names added to written are spared by the stale sweep below.
  auto record = [&](const std::string& name) -> bool {
    fs::path file = outDir / name;
    auto hash = engine::Md5File(file);
    if (!hash) {
      SetError(error, "cannot read back " + file.string());
      return false;
    }
    manifest.Add({name, *hash, depends[name]});
    written.insert(file);
    return true;
  };
  for (const auto& [name, assets] : bundles) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [path, file] : assets) {
      auto bytes = engine::ReadFile(file);
      if (!bytes) {
        SetError(error, "cannot read " + file.string());
        return std::nullopt;
      }
      entries.emplace_back(path, std::move(*bytes));
    }
    if (!WriteBundle(outDir / name, entries, mtimes, error) || !record(name)) return std::nullopt;
    // The text is finished before the "manifest" bundle exists, so that bundle is not listed in
    // it; only the bundle manifest knows it.
    manifestText += name + ":\n";
    for (const auto& entry : entries) manifestText += "\t" + entry.first + "\n";
  }
  if (!WriteBundle(outDir / std::string(engine::kManifestBundleName),
                   {{std::string(engine::kManifestAssetName), manifestText}}, {}, error) ||
      !record(std::string(engine::kManifestBundleName))) {
    return std::nullopt;
  }
  // The same checks the game makes when it reads the manifest (names, dependencies, cycles).
  std::string json = manifest.ToJson();
  // A cycle such as audio -> texture -> audio stops here, before the platform bundle is replaced,
  // though the content bundles are already on disk.
  if (!engine::BundleManifest::Parse(json, error)) return std::nullopt;
  fs::path platform = outDir / std::string(engine::kPlatformName);
  if (!WriteBundle(platform, {{std::string(engine::BundleManifest::kEntryName), json}}, {}, error)) {
    return std::nullopt;
  }
  written.insert(platform);

  // Bundles an earlier build made that this one does not.
  std::vector<fs::path> stale;
  // Stale files are gathered first and deleted afterwards, so the folder does not change under the
  // iterator.
  for (auto it = fs::recursive_directory_iterator(outDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || written.count(it->path())) continue;
    // Only files that open as a bundle are dropped, which leaves something like a notes.txt in
    // place.
    if (engine::BundleArchive::Open(it->path())) stale.push_back(it->path());
  }
  for (const auto& file : stale) fs::remove(file, ec);

  PackerResult result;
  for (const auto& [name, assets] : bundles) {
    result.bundles.push_back(name);
    result.assetCount += assets.size();
  }
  return result;
}

}  // namespace tessary
