#pragma once
// The dependency-injection container.
//
// [SECTION] Rules
//  - Bind<T>() adds a binding; the order of Bind calls is the binding order. The builder it
//    returns says how the object is made (new, FromInstance, FromMethod), how many there are
//    (AsSingle, the default, or AsTransient: a new object per request), under which types it
//    resolves (itself, As<I...>(), or only To<>'s contract), with which id (WithId) and for
//    which consumer (WhenInjectedInto<C>).
//  - A class states its dependencies in ONE place: a member `void Inject(Container&)` or a
//    constructor taking `Container&`. The container calls it when it makes the object, and
//    Inject(object) calls it for objects made elsewhere (screens, widgets, pooled items).
//  - Singletons are made on first resolve. Start() makes, in binding order, the NonLazy
//    singletons and every singleton (or bound instance) whose type derives from
//    IInitializable, ITickable or IDisposable; then calls Initialize() on them in binding
//    order. Tick() calls Tick() in binding order, then ticks the started child containers.
//    Dispose() disposes the children (newest first), then calls Dispose() in binding order.
//    Destruction disposes if needed and destroys owned objects in reverse creation order.
//    A container must not be destroyed from inside its own Tick, Start or Dispose.
//  - Lifecycle follows the concrete type of the binding: Bind<IFoo>().FromInstance(foo)
//    knows only IFoo, so bind instances by their own type (BindInstance deduces it).
//  - Per-request (transient) objects are not driven by the lifecycle; each one is kept by
//    the container until it is destroyed, so the pointer Resolve returns stays valid.
//    Instantiate<T>() makes an injected object that the caller owns instead.
//  - Resolve<T>(id) returns a non-owning pointer valid for the container's life; an unbound
//    type logs an error naming it and gives null. TryResolve<T>(id) is the silent form.
//  - A child container (CreateChild) resolves from itself first, then from its parent. An
//    object is always made and injected by the container that holds its binding.
//  - WhenInjectedInto<C>() offers a binding only while an object of exact type C is being
//    made or injected; for that consumer it wins over a general binding of the same type.
//  - Cycles: an object resolving itself while its constructor or factory runs is a circular
//    dependency (logged, null). Cycles through Inject members are allowed, as each object
//    exists before its Inject runs: the other side gets a pointer to a not-yet-injected
//    object, which it may store but not use before Initialize.
//  - Ports (port.h): a consumer takes each port once, in Inject or Initialize, never in a
//    method. Objects are made at Start or later, once every installer has bound, so a port
//    bound later in binding order (in the consumer's container or a parent) is found, and a
//    singleton not made yet is made right then (its Initialize still runs in binding order).
//    Hence: nothing that takes ports is resolved while installing; an implementer that
//    needs its consumer takes it in its Inject, not its constructor (a constructor cycle
//    gives null); a consumer resolves its ports after taking its own state, since an
//    implementer made on the way may use it before its Inject returns. A port bound only in
//    a child container is not seen from the parent.
//
// [SECTION] Example
//   container.Bind<SignalBus>();
//   container.Bind<Profile>().As<IProfile, ITickable>();          // one object, three types
//   container.Bind<LevelSource>().To<LadderLevels>().WithId("Ladder");
//   container.BindInstance(*sceneBehaviour);                      // made elsewhere, not owned
//   container.Bind<Config>().FromMethod([](Container& c) { return LoadConfig(c); });
//   container.Start();  ...  container.Tick();  ...  container.Dispose();
//   class Profile { public: void Inject(Container& c) { _bus = c.Resolve<SignalBus>(); } ... };
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/installer.h"
#include "engine/di/lifecycle.h"
#include "engine/di/memory_pool_base.h"
#include "engine/di/type_id.h"

namespace engine {

class Container;

namespace detail {

template <class T>
concept HasInjectMember = requires(T& object, Container& container) { object.Inject(container); };

using Caster = void* (*)(void*);

template <class From, class To>
void* UpCast(void* object) {
  return static_cast<To*>(static_cast<From*>(object));
}

enum class BindingScope { Single, Transient };
enum class BindingState { Empty, Constructing, Injecting, Ready };

struct BindingContract {
  TypeKey key = nullptr;
  std::string_view name;
  Caster cast = nullptr;  // concrete* -> contract*
};

struct Binding {
  std::size_t order = 0;
  TypeKey concreteKey = nullptr;
  std::string_view concreteName;
  std::vector<BindingContract> contracts;
  std::string id;
  TypeKey consumer = nullptr;  // null: offered to every consumer
  std::string_view consumerName;
  BindingScope scope = BindingScope::Single;
  bool nonLazy = false;
  bool fromInstance = false;
  std::function<std::shared_ptr<void>(Container&)> make;
  void (*inject)(void*, Container&) = nullptr;
  MemoryPoolBase* (*asPool)(void*) = nullptr;
  int poolInitialSize = 0;
  IInitializable* (*asInitializable)(void*) = nullptr;
  ITickable* (*asTickable)(void*) = nullptr;
  IDisposable* (*asDisposable)(void*) = nullptr;

  BindingState state = BindingState::Empty;
  std::shared_ptr<void> instance;
  bool initialized = false;
  bool disposed = false;

  bool HasLifecycle() const { return asInitializable || asTickable || asDisposable; }
};

void LogCannotCreate(std::string_view name, std::string_view why);

// Fills in how a binding makes, injects and drives an object of concrete type T.
template <class T>
void ConfigureConcrete(Binding& binding) {
  binding.concreteKey = TypeKeyOf<T>();
  binding.concreteName = TypeName<T>();
  if constexpr (std::is_abstract_v<T>) {
    binding.make = [](Container&) -> std::shared_ptr<void> {
      LogCannotCreate(TypeName<T>(), "it is abstract: bind it To<> a concrete type, FromInstance or FromMethod");
      return nullptr;
    };
  } else if constexpr (std::is_constructible_v<T, Container&>) {
    binding.make = [](Container& container) -> std::shared_ptr<void> { return std::make_shared<T>(container); };
  } else if constexpr (std::is_default_constructible_v<T>) {
    binding.make = [](Container&) -> std::shared_ptr<void> { return std::make_shared<T>(); };
  } else {
    binding.make = [](Container&) -> std::shared_ptr<void> {
      LogCannotCreate(TypeName<T>(), "it has neither a default constructor nor one taking Container&");
      return nullptr;
    };
  }
  if constexpr (HasInjectMember<T>) {
    binding.inject = [](void* object, Container& container) { static_cast<T*>(object)->Inject(container); };
  } else {
    binding.inject = nullptr;
  }
  binding.asInitializable = nullptr;
  binding.asTickable = nullptr;
  binding.asDisposable = nullptr;
  binding.asPool = nullptr;
  if constexpr (std::is_base_of_v<IInitializable, T>) {
    binding.asInitializable = [](void* object) -> IInitializable* { return static_cast<T*>(object); };
  }
  if constexpr (std::is_base_of_v<ITickable, T>) {
    binding.asTickable = [](void* object) -> ITickable* { return static_cast<T*>(object); };
  }
  if constexpr (std::is_base_of_v<IDisposable, T>) {
    binding.asDisposable = [](void* object) -> IDisposable* { return static_cast<T*>(object); };
  }
  if constexpr (std::is_base_of_v<MemoryPoolBase, T>) {
    binding.asPool = [](void* object) -> MemoryPoolBase* { return static_cast<T*>(object); };
  }
}

}  // namespace detail

// [SECTION] Binding builder
// Returned by Container::Bind; every call refines the same binding.
template <class T>
class BindingBuilder {
 public:
  BindingBuilder(Container& container, detail::Binding& binding) : _container(&container), _binding(&binding) {}

  // Also resolvable as each of these base types; all share the one object.
  template <class... Interfaces>
  BindingBuilder& As();
  // Makes a U instead, resolvable as T (and not as U). Call it right after Bind<T>().
  template <class U>
  BindingBuilder<U> To();

  // An object made elsewhere, not owned; its Inject (if any) runs when first provided.
  BindingBuilder& FromInstance(T& object);
  // An object made elsewhere, owned by the container from now on.
  BindingBuilder& FromInstance(std::shared_ptr<T> object);
  // A factory `(Container&) -> shared_ptr<T> | unique_ptr<T>` (or taking nothing). It builds
  // the whole object: the container calls no Inject on what it returns.
  template <class F>
  BindingBuilder& FromMethod(F&& make);

  BindingBuilder& AsSingle();
  BindingBuilder& AsTransient();
  // Made when the container starts rather than on first resolve.
  BindingBuilder& NonLazy();
  BindingBuilder& WithId(std::string_view id);
  // Offered only while an object of exact type C is being made or injected.
  template <class C>
  BindingBuilder& WhenInjectedInto();
  // Items a bound pool makes as soon as it is created.
  BindingBuilder& WithInitialSize(int size)
    requires std::is_base_of_v<MemoryPoolBase, T>;

 private:
  Container* _container;
  detail::Binding* _binding;
};

// [SECTION] Container
class Container {
 public:
  Container();
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // A container that resolves from this one when it lacks a binding (a scene's context
  // inside the application's). Owned by the caller; destroy it before this one.
  std::unique_ptr<Container> CreateChild();
  Container* Parent() const { return _parent; }

  void Install(Installer& installer);
  template <class I, class... Args>
  void Install(Args&&... args) {
    I installer(std::forward<Args>(args)...);
    Install(installer);
  }

  template <class T>
  BindingBuilder<T> Bind();
  template <class T>
  BindingBuilder<T> BindInstance(T& object) {
    return Bind<T>().FromInstance(object);
  }
  template <class T>
  BindingBuilder<T> BindInstance(std::shared_ptr<T> object) {
    return Bind<T>().FromInstance(std::move(object));
  }
  // A MemoryPool subclass (or MemoryPool<T, Params...> itself) as a singleton; see WithInitialSize.
  template <class Pool>
  BindingBuilder<Pool> BindMemoryPool() {
    static_assert(std::is_base_of_v<MemoryPoolBase, Pool>, "BindMemoryPool takes a MemoryPool type");
    return Bind<Pool>();
  }

  // The bound object, or null with an error line naming the type when nothing is bound.
  template <class T>
  T* Resolve(std::string_view id = {}) {
    return static_cast<T*>(ResolveRaw(TypeKeyOf<T>(), TypeName<T>(), id, true));
  }
  // The bound object, or null (silently) when nothing is bound.
  template <class T>
  T* TryResolve(std::string_view id = {}) {
    return static_cast<T*>(ResolveRaw(TypeKeyOf<T>(), TypeName<T>(), id, false));
  }
  // Whether Resolve<T>(id) would find a binding here or in a parent (for a general consumer).
  template <class T>
  bool HasBinding(std::string_view id = {}) const {
    return HasBindingRaw(TypeKeyOf<T>(), id);
  }

  // Calls object.Inject(*this) when T has such a member; does nothing otherwise.
  template <class T>
  void Inject(T& object);
  // A new T (constructed with Container& when it can be, then injected), owned by the caller.
  // Null (logged) only when resolution nests too deep.
  template <class T>
  std::unique_ptr<T> Instantiate();

  void Start();
  void Tick();
  void Dispose();
  bool IsStarted() const { return _phase != Phase::Building; }
  bool IsDisposed() const { return _phase == Phase::Disposed; }

 private:
  template <class U>
  friend class BindingBuilder;

  enum class Phase { Building, Starting, Running, Disposed };

  struct ContractEntry {
    detail::Binding* binding;
    std::size_t index;  // into binding->contracts
  };
  struct Frame {
    const detail::Binding* binding;  // null for Inject and Instantiate
    TypeKey consumer;
    std::string_view name;
  };
  // Pushes a frame while alive; false when the nesting is too deep (already logged).
  class FrameScope {
   public:
    FrameScope(Container& container, const detail::Binding* binding, TypeKey consumer, std::string_view name);
    ~FrameScope();
    explicit operator bool() const { return _pushed; }

   private:
    Container& _container;
    bool _pushed;
  };

  explicit Container(Container* parent);

  detail::Binding& AddBinding();
  void AddContract(detail::Binding& binding, TypeKey key, std::string_view name, detail::Caster cast);
  void ReplaceOnlyContract(detail::Binding& binding, TypeKey key, std::string_view name, detail::Caster cast);
  void* ResolveRaw(TypeKey key, std::string_view name, std::string_view id, bool required);
  bool HasBindingRaw(TypeKey key, std::string_view id) const;
  const ContractEntry* Find(TypeKey key, std::string_view id, TypeKey consumer) const;
  void* Provide(detail::Binding& binding, std::size_t contract);
  bool Create(detail::Binding& binding);
  std::shared_ptr<void> MakeAndInject(detail::Binding& binding);
  void Activate(detail::Binding& binding);
  void InsertTickable(detail::Binding& binding);
  void ReportCircular(const detail::Binding& binding) const;
  void ValidateBindings() const;
  void RemoveChild(Container* child);

  Container* _parent = nullptr;
  Phase _phase = Phase::Building;
  std::vector<std::unique_ptr<detail::Binding>> _bindings;
  std::unordered_map<TypeKey, std::vector<ContractEntry>> _contracts;
  std::vector<detail::Binding*> _created;  // singletons in creation order
  std::vector<std::shared_ptr<void>> _transients;
  std::vector<detail::Binding*> _tickables;  // binding order
  std::vector<detail::Binding*> _pendingTickables;
  std::vector<Container*> _children;
  std::vector<Frame> _stack;
  bool _ticking = false;
  bool _tickingChildren = false;
};

// [SECTION] Template definitions

template <class T>
BindingBuilder<T> Container::Bind() {
  detail::Binding& binding = AddBinding();
  detail::ConfigureConcrete<T>(binding);
  AddContract(binding, TypeKeyOf<T>(), TypeName<T>(), &detail::UpCast<T, T>);
  return BindingBuilder<T>(*this, binding);
}

template <class T>
void Container::Inject(T& object) {
  if constexpr (detail::HasInjectMember<T>) {
    FrameScope scope(*this, nullptr, TypeKeyOf<T>(), TypeName<T>());
    if (scope) object.Inject(*this);
  }
}

template <class T>
std::unique_ptr<T> Container::Instantiate() {
  static_assert(!std::is_abstract_v<T>, "Instantiate needs a concrete type");
  FrameScope scope(*this, nullptr, TypeKeyOf<T>(), TypeName<T>());
  if (!scope) return nullptr;
  std::unique_ptr<T> object;
  if constexpr (std::is_constructible_v<T, Container&>) {
    object = std::make_unique<T>(*this);
  } else {
    object = std::make_unique<T>();
  }
  if constexpr (detail::HasInjectMember<T>) object->Inject(*this);
  return object;
}

template <class T>
template <class... Interfaces>
BindingBuilder<T>& BindingBuilder<T>::As() {
  static_assert((std::is_base_of_v<Interfaces, T> && ...), "As<I>() takes base types of the bound type");
  (_container->AddContract(*_binding, TypeKeyOf<Interfaces>(), TypeName<Interfaces>(),
                           &detail::UpCast<T, Interfaces>),
   ...);
  return *this;
}

template <class T>
template <class U>
BindingBuilder<U> BindingBuilder<T>::To() {
  static_assert(std::is_base_of_v<T, U>, "To<U>() takes a type derived from the bound one");
  detail::ConfigureConcrete<U>(*_binding);
  _container->ReplaceOnlyContract(*_binding, TypeKeyOf<T>(), TypeName<T>(), &detail::UpCast<U, T>);
  return BindingBuilder<U>(*_container, *_binding);
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(T& object) {
  void* raw = static_cast<void*>(&object);
  _binding->make = [raw](Container&) { return std::shared_ptr<void>(std::shared_ptr<void>(), raw); };
  _binding->fromInstance = true;
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(std::shared_ptr<T> object) {
  std::shared_ptr<void> owned = std::move(object);
  _binding->make = [owned](Container&) { return owned; };
  _binding->fromInstance = true;
  return *this;
}

template <class T>
template <class F>
BindingBuilder<T>& BindingBuilder<T>::FromMethod(F&& make) {
  using Fn = std::decay_t<F>;
  _binding->make = [fn = Fn(std::forward<F>(make))](Container& container) mutable -> std::shared_ptr<void> {
    if constexpr (std::is_invocable_v<Fn&, Container&>) {
      using R = std::invoke_result_t<Fn&, Container&>;
      static_assert(!std::is_pointer_v<R>, "FromMethod must return shared_ptr<T> or unique_ptr<T>");
      return std::shared_ptr<T>(fn(container));
    } else {
      using R = std::invoke_result_t<Fn&>;
      static_assert(!std::is_pointer_v<R>, "FromMethod must return shared_ptr<T> or unique_ptr<T>");
      return std::shared_ptr<T>(fn());
    }
  };
  _binding->inject = nullptr;
  _binding->fromInstance = false;
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::AsSingle() {
  _binding->scope = detail::BindingScope::Single;
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::AsTransient() {
  _binding->scope = detail::BindingScope::Transient;
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::NonLazy() {
  _binding->nonLazy = true;
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::WithId(std::string_view id) {
  _binding->id = std::string(id);
  return *this;
}

template <class T>
template <class C>
BindingBuilder<T>& BindingBuilder<T>::WhenInjectedInto() {
  _binding->consumer = TypeKeyOf<C>();
  _binding->consumerName = TypeName<C>();
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::WithInitialSize(int size)
  requires std::is_base_of_v<MemoryPoolBase, T>
{
  _binding->poolInitialSize = size;
  return *this;
}

}  // namespace engine
