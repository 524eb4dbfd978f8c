#pragma once
// The text manifest "Manifest.txt": which bundle holds each asset path. Read line by line:
//   - an empty line is skipped (a line of spaces is not empty);
//   - a line with ":" starts a bundle named by the text before the first ":" (the rest is ignored);
//   - any other line is an asset path of the latest bundle, its leading TABs (only TABs) removed.
// A path listed twice belongs to the last bundle that lists it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessary {

class Manifest {
 public:
  // Asset path -> index in allBundles.
  std::unordered_map<std::string, int> Amap;
  // Bundle name -> indices in allAssets.
  std::unordered_map<std::string, std::vector<int>> Bmap;
  std::vector<std::string> allAssets;   // in file order
  std::vector<std::string> allBundles;  // in file order

  // Parses the text. A bundle named twice, or an asset line before the first bundle line,
  // rejects the whole text: false, the reason (with the line number) in *error, tables empty.
  bool Load(std::string_view text, std::string* error = nullptr);
  // Empties the four tables.
  void Init();

  // The bundle that holds the path; empty when the path is not listed.
  std::string GetBundleName(std::string_view assetPath) const;
  // The last "/"-separated segment of the path, with its extension.
  static std::string GetAssetName(std::string_view assetPath);
  bool ContainsBundle(std::string_view bundleName) const;
  bool ContainsAsset(std::string_view assetPath) const;
  // The asset paths listed under the bundle, in file order.
  std::vector<std::string> GetBundleAssets(std::string_view bundleName) const;
};

}  // namespace tessary
