#pragma once
// The lifecycle interfaces a container drives. A singleton (or bound instance) whose
// concrete type derives from one of them is created when its container starts and is
// called in binding order: Initialize once after every singleton exists, Tick once per
// frame, Dispose once when the container is disposed.

namespace engine {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine
