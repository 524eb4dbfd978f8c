#pragma once
// An installer adds one group of bindings to a container (Container::Install).

namespace engine {

class Container;

class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
