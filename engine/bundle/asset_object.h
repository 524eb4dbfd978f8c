#pragma once
// A decoded asset of any type: a shared object and the type it was made as. Empty when
// nothing was loaded.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Asks for whatever type the asset's kind decodes to by default.
struct AnyAsset {};

class AssetObject {
 public:
  AssetObject() = default;
  template <class T>
  explicit AssetObject(std::shared_ptr<T> object)
      : _object(object), _type(object ? std::type_index(typeid(T)) : std::type_index(typeid(void))) {}

  explicit operator bool() const { return _object != nullptr; }
  std::type_index Type() const { return _type; }
  template <class T>
  bool Is() const {
    return _object && _type == std::type_index(typeid(T));
  }
  // The object when it was made as a T, else null.
  template <class T>
  std::shared_ptr<T> As() const {
    return Is<T>() ? std::static_pointer_cast<T>(_object) : nullptr;
  }
  void Reset() { *this = AssetObject(); }

 private:
  std::shared_ptr<void> _object;
  std::type_index _type = std::type_index(typeid(void));
};

// A readable name of the type ("engine::TextAsset"), for messages.
std::string TypeName(std::type_index type);

}  // namespace engine
