#pragma once
// Turns an asset's bytes into the object a caller asks for. Each subsystem registers the
// decoders of the kinds it owns (render: textures and sprites, audio: clips, scene:
// templates); TextAsset for text, JSON, bytes and templates is built in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/bundle/asset_kind.h"
#include "engine/bundle/asset_object.h"

namespace engine {

struct AssetSource {
  std::string_view path;  // the asset path, for messages
  AssetKind kind;
  std::string bytes;
};

class AssetDecoders {
 public:
  // Gives the object, or null with the reason in *error.
  template <class T>
  using Decoder = std::function<std::shared_ptr<T>(AssetSource& source, std::string* error)>;

  AssetDecoders();

  // Registers how to make a T from an asset of `kind`; a later registration for the same kind
  // and type replaces the earlier one. The first type registered for a kind is its default.
  template <class T>
  void Register(AssetKind kind, Decoder<T> decode) {
    Add(kind, std::type_index(typeid(T)), [decode = std::move(decode)](AssetSource& source, std::string* error) {
      return AssetObject(decode(source, error));
    });
  }

  // Decodes as `type` (AnyAsset: the kind's default type). Empty, with the reason in *error,
  // when no decoder gives that type for the kind or the decoder fails.
  AssetObject Decode(AssetSource source, std::type_index type, std::string* error = nullptr) const;

  bool Has(AssetKind kind, std::type_index type) const;

 private:
  using Erased = std::function<AssetObject(AssetSource&, std::string*)>;
  struct Entry {
    AssetKind kind;
    std::type_index type;
    Erased decode;
  };
  void Add(AssetKind kind, std::type_index type, Erased decode);

  std::vector<Entry> _entries;
};

}  // namespace engine
