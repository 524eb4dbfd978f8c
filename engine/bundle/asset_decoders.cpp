/*
 * Keeps a list of decoders by asset kind and result type, and runs the matching one to turn an
 * asset's bytes into an object. A request for AnyAsset matches on the kind alone, so the entry
 * added first for that kind answers it.
 */
#include "engine/bundle/asset_decoders.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/bundle/text_asset.h"

namespace engine {

std::string TypeName(std::type_index type) {
  int status = 0;
  // The demangler allocates the name with malloc, so it is copied and then freed; free accepts the
  // null left by a failure.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

AssetDecoders::AssetDecoders() {
  // Moving the bytes out is fine because Decode takes its source by value.
  Decoder<TextAsset> text = [](AssetSource& source, std::string*) {
    return std::make_shared<TextAsset>(TextAsset{std::move(source.bytes)});
  };
  for (AssetKind kind : {AssetKind::Text, AssetKind::Json, AssetKind::Bytes, AssetKind::Template}) {
    Register<TextAsset>(kind, text);
  }
}

void AssetDecoders::Add(AssetKind kind, std::type_index type, Erased decode) {
  for (auto& entry : _entries) {
    if (entry.kind == kind && entry.type == type) {
      // Replacing in place keeps the entry's position, and so its turn when AnyAsset is asked for.
      entry.decode = std::move(decode);
      return;
    }
  }
  _entries.push_back({kind, type, std::move(decode)});
}

bool AssetDecoders::Has(AssetKind kind, std::type_index type) const {
  for (const auto& entry : _entries) {
    if (entry.kind == kind && (entry.type == type || type == std::type_index(typeid(AnyAsset)))) return true;
  }
  return false;
}

AssetObject AssetDecoders::Decode(AssetSource source, std::type_index type, std::string* error) const {
  const bool any = type == std::type_index(typeid(AnyAsset));
  for (const auto& entry : _entries) {
    if (entry.kind != source.kind || (!any && entry.type != type)) continue;
    std::string why;
    // The first match decides: if it gives nothing, no later entry is tried.
    AssetObject object = entry.decode(source, &why);
    if (!object && error) *error = why.empty() ? "the decoder gave nothing" : why;
    return object;
  }
  if (error) {
    *error = std::string("no decoder makes ") + (any ? std::string("anything") : TypeName(type)) + " from " +
             std::string(AssetKindName(source.kind)) + " assets";
  }
  return {};
}

}  // namespace engine
