/*
 * Turns the manifest text into two ordered lists and two hash tables that point into them by
 * index, then answers look-ups from those. Load fills them in one pass, with current as the bundle
 * that takes the following asset lines. The indices hold only while the lists keep their order, so
 * the four must change together.
 */
#include "framework/manifest.h"

namespace tessary {

void Manifest::Init() {
  Amap.clear();
  Bmap.clear();
  allAssets.clear();
  allBundles.clear();
}

bool Manifest::Load(std::string_view text, std::string* error) {
  Init();
  // Clears what earlier lines stored, so a rejected text leaves no half-filled tables.
  auto reject = [&](std::string why) {
    Init();
    if (error) *error = std::move(why);
    return false;
  };
  int current = -1;
  int lineNo = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::string where = " (Manifest.txt line " + std::to_string(lineNo) + ")";
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      std::string name(line.substr(0, colon));
      if (Bmap.count(name)) return reject("bundle \"" + name + "\" is listed twice" + where);
      current = int(allBundles.size());
      allBundles.push_back(name);
      Bmap.emplace(std::move(name), std::vector<int>{});
      continue;
    }
    // Two TABs before "p" give tabs = 2 and the path "p". A line of TABs alone finds npos;
    // line.size() then gives an empty path, where npos would make substr throw.
    size_t tabs = line.find_first_not_of('\t');
    std::string path(line.substr(tabs == std::string_view::npos ? line.size() : tabs));
    if (current < 0) return reject("asset \"" + path + "\" comes before any bundle" + where);
    // The size before the push is the new asset's index.
    Bmap[allBundles[size_t(current)]].push_back(int(allAssets.size()));
    allAssets.push_back(path);
    // A repeated path gets its new owner here, but the earlier bundle's index list still holds it,
    // so GetBundleAssets returns it for both.
    Amap[std::move(path)] = current;
  }
  return true;
}

std::string Manifest::GetBundleName(std::string_view assetPath) const {
  auto it = Amap.find(std::string(assetPath));
  return it == Amap.end() ? std::string() : allBundles[size_t(it->second)];
}

std::string Manifest::GetAssetName(std::string_view assetPath) {
  size_t slash = assetPath.rfind('/');
  return std::string(slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1));
}

bool Manifest::ContainsBundle(std::string_view bundleName) const { return Bmap.count(std::string(bundleName)) > 0; }

bool Manifest::ContainsAsset(std::string_view assetPath) const { return Amap.count(std::string(assetPath)) > 0; }

std::vector<std::string> Manifest::GetBundleAssets(std::string_view bundleName) const {
  std::vector<std::string> paths;
  auto it = Bmap.find(std::string(bundleName));
  if (it == Bmap.end()) return paths;
  for (int index : it->second) paths.push_back(allAssets[size_t(index)]);
  return paths;
}

}  // namespace tessary
