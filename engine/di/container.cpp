/*
 * Finds bindings by type, id and consumer, makes their objects on demand and drives them from
 * start to disposal. A request searches this container and then its parents, and the container
 * holding the binding makes the object. While an object is made, a frame on that container's stack
 * names it, which selects consumer-specific bindings, bounds the nesting and lets cycles be
 * reported. Start makes the eager singletons before it initializes any of them; later ones are
 * activated as they are made. Ticking tolerates objects and children that come or go during the
 * loop, and disposal leaves the objects alive until the container is destroyed.
 */
#include "engine/di/container.h"

#include <algorithm>

namespace engine {

namespace {

// Deep enough for any real object graph; stops runaway factories before the stack does.
constexpr std::size_t kMaxResolveDepth = 128;

std::string Describe(std::string_view name, std::string_view id) {
  std::string text(name);
  if (!id.empty()) text += " (id \"" + std::string(id) + "\")";
  return text;
}

}  // namespace

namespace detail {

void LogCannotCreate(std::string_view name, std::string_view why) {
  LogError("Container cannot create " + std::string(name) + ": " + std::string(why));
}

}  // namespace detail

// [SECTION] Frames

Container::FrameScope::FrameScope(Container& container, const detail::Binding* binding, TypeKey consumer,
                                  std::string_view name)
    : _container(container), _pushed(container._stack.size() < kMaxResolveDepth) {
  // At the limit nothing is pushed, so _pushed also tells the destructor whether there is a frame
  // to pop.
  if (_pushed) {
    container._stack.push_back({binding, consumer, name});
  } else {
    LogError("Container resolution nested deeper than " + std::to_string(kMaxResolveDepth) + " levels at " +
             std::string(name) + "; a factory or Inject probably resolves itself");
  }
}

Container::FrameScope::~FrameScope() {
  if (_pushed) _container._stack.pop_back();
}

// [SECTION] Construction and children

Container::Container() = default;

// The parent keeps a plain pointer, not ownership; the child's destructor takes it out again.
Container::Container(Container* parent) : _parent(parent) {
  if (_parent) _parent->_children.push_back(this);
}

Container::~Container() {
  // Runs while the parent link and all the objects still exist, since Dispose calls into them.
  Dispose();
  if (_parent) _parent->RemoveChild(this);
  // A child that outlives this container loses its parent link, so its own destructor does not
  // reach back into a destroyed object.
  for (Container* child : _children) {
    if (child) child->_parent = nullptr;
  }
  // Newest first: later objects may hold pointers to earlier ones.
  while (!_transients.empty()) _transients.pop_back();
  for (auto it = _created.rbegin(); it != _created.rend(); ++it) (*it)->instance.reset();
}

std::unique_ptr<Container> Container::CreateChild() { return std::unique_ptr<Container>(new Container(this)); }

void Container::RemoveChild(Container* child) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  // Erasing here would shift the later children down, and the tick loop would skip one: with child
  // 0 removed at i = 0, child 1 moves to slot 0 while the loop goes on at 1.
  if (_tickingChildren) {
    *it = nullptr;  // compacted after the tick loop
  } else {
    _children.erase(it);
  }
}

void Container::Install(Installer& installer) { installer.InstallBindings(*this); }

// [SECTION] Bindings

detail::Binding& Container::AddBinding() {
  // Held by pointer, so that the addresses kept by builders, contracts and the lifecycle lists
  // survive growth of _bindings.
  auto binding = std::make_unique<detail::Binding>();
  binding->order = _bindings.size();
  _bindings.push_back(std::move(binding));
  return *_bindings.back();
}

void Container::AddContract(detail::Binding& binding, TypeKey key, std::string_view name, detail::Caster cast) {
  for (const detail::BindingContract& existing : binding.contracts) {
    if (existing.key == key) return;
  }
  binding.contracts.push_back({key, name, cast});
  // Stores an index rather than a pointer to the contract, because binding.contracts may
  // reallocate when As<> adds more.
  _contracts[key].push_back({&binding, binding.contracts.size() - 1});
}

void Container::ReplaceOnlyContract(detail::Binding& binding, TypeKey key, std::string_view name,
                                    detail::Caster cast) {
  // Needs a single contract, since casts added by As<> start from the previous concrete type. The
  // key stays, so the binding still resolves as the type given to Bind.
  if (binding.contracts.size() != 1 || binding.contracts[0].key != key || binding.state != detail::BindingState::Empty) {
    LogError("Container: To<> must follow Bind<" + std::string(name) + ">() directly; binding left as it was");
    return;
  }
  binding.contracts[0].cast = cast;
}

// Keeps the first general match but returns a consumer match at once, so a WhenInjectedInto
// binding wins even when it was bound after the general one. Without a consumer only general
// bindings qualify.
const Container::ContractEntry* Container::Find(TypeKey key, std::string_view id, TypeKey consumer) const {
  auto it = _contracts.find(key);
  if (it == _contracts.end()) return nullptr;
  const ContractEntry* general = nullptr;
  for (const ContractEntry& entry : it->second) {
    const detail::Binding& binding = *entry.binding;
    if (binding.id != id) continue;
    if (binding.consumer == nullptr) {
      if (!general) general = &entry;
    } else if (consumer != nullptr && binding.consumer == consumer) {
      return &entry;
    }
  }
  return general;
}

bool Container::HasBindingRaw(TypeKey key, std::string_view id) const {
  for (const Container* container = this; container; container = container->_parent) {
    if (container->Find(key, id, nullptr)) return true;
  }
  return false;
}

// Reports duplicates but removes nothing: Start still makes the second binding's object if it is
// NonLazy or has a lifecycle interface.
void Container::ValidateBindings() const {
  for (const auto& [key, entries] : _contracts) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const detail::Binding& a = *entries[i].binding;
      for (std::size_t j = i + 1; j < entries.size(); ++j) {
        const detail::Binding& b = *entries[j].binding;
        if (a.id == b.id && a.consumer == b.consumer) {
          LogError("Container: " + Describe(a.contracts[entries[i].index].name, a.id) +
                   " is bound twice; the first binding is used");
        }
      }
    }
  }
}

// [SECTION] Resolution

void* Container::ResolveRaw(TypeKey key, std::string_view name, std::string_view id, bool required) {
  // The consumer is whatever this container is making or injecting now; with an empty stack the
  // request is a general one.
  const TypeKey consumer = _stack.empty() ? nullptr : _stack.back().consumer;
  for (Container* container = this; container; container = container->_parent) {
    if (const ContractEntry* entry = container->Find(key, id, consumer)) {
      // The nearest container with a match ends the search, so a general binding here beats a
      // consumer-specific one in the parent. If making the object fails, the parent is not tried.
      return container->Provide(*entry->binding, entry->index);
    }
  }
  if (required) {
    std::string text = "Container: nothing is bound to " + Describe(name, id);
    if (!_stack.empty()) text += ", requested by " + std::string(_stack.back().name);
    LogError(text);
  }
  return nullptr;
}

void* Container::Provide(detail::Binding& binding, std::size_t contract) {
  const detail::Caster cast = binding.contracts[contract].cast;
  // A transient binding of an existing instance takes the singleton path below, as there is just
  // one object to hand out.
  if (binding.scope == detail::BindingScope::Transient && !binding.fromInstance) {
    // Transients keep no construction state, so the stack shows whether this binding is already
    // being made. Its frame lasts through Inject, so unlike singletons they cannot form cycles
    // there either.
    for (const Frame& frame : _stack) {
      if (frame.binding == &binding) {
        ReportCircular(binding);
        return nullptr;
      }
    }
    std::shared_ptr<void> object = MakeAndInject(binding);
    if (!object) return nullptr;
    // Added after the object is complete, so transients made on the way stand earlier in the list
    // and are destroyed later.
    _transients.push_back(object);
    return cast(object.get());
  }
  switch (binding.state) {
    case detail::BindingState::Ready:
    // Lets singletons refer to each other: if A's Inject resolves B and B's Inject resolves A, B
    // gets A's pointer although A's Inject has not returned.
    case detail::BindingState::Injecting:
      return cast(binding.instance.get());
    case detail::BindingState::Constructing:
      ReportCircular(binding);
      return nullptr;
    case detail::BindingState::Empty:
      break;
  }
  if (!Create(binding)) return nullptr;
  return cast(binding.instance.get());
}

std::shared_ptr<void> Container::MakeAndInject(detail::Binding& binding) {
  // The concrete type is the consumer, so WhenInjectedInto<C> matches the class being made and not
  // the contract it was requested by.
  FrameScope scope(*this, &binding, binding.concreteKey, binding.concreteName);
  if (!scope) return nullptr;
  std::shared_ptr<void> object = binding.make(*this);
  if (!object) {
    LogError("Container: the binding of " + Describe(binding.concreteName, binding.id) + " made no object");
    return nullptr;
  }
  if (binding.inject) binding.inject(object.get(), *this);
  if (binding.asPool) {
    MemoryPoolBase* pool = binding.asPool(object.get());
    // The pool gets its container before Resize fills it.
    pool->_container = this;
    if (binding.poolInitialSize > 0) pool->Resize(binding.poolInitialSize);
  }
  return object;
}

// Moves a singleton from Empty through Constructing and Injecting to Ready. Provide reads the
// state on nested requests, so each change must come before the call it covers.
bool Container::Create(detail::Binding& binding) {
  FrameScope scope(*this, &binding, binding.concreteKey, binding.concreteName);
  if (!scope) return false;
  binding.state = detail::BindingState::Constructing;
  std::shared_ptr<void> object = binding.make(*this);
  if (!object) {
    // Back to Empty, so a later request tries again instead of being reported as a cycle.
    binding.state = detail::BindingState::Empty;
    LogError("Container: the binding of " + Describe(binding.concreteName, binding.id) + " made no object");
    return false;
  }
  // Registered before Inject runs, so cycles through Inject members find it.
  binding.instance = std::move(object);
  binding.state = detail::BindingState::Injecting;
  // Singletons first made by this one's constructor are already listed and outlive it; those first
  // made by its Inject come after it and are destroyed sooner.
  _created.push_back(&binding);
  if (binding.inject) binding.inject(binding.instance.get(), *this);
  if (binding.asPool) {
    MemoryPoolBase* pool = binding.asPool(binding.instance.get());
    pool->_container = this;
    if (binding.poolInitialSize > 0) pool->Resize(binding.poolInitialSize);
  }
  binding.state = detail::BindingState::Ready;
  // During start-up the loops in Start take care of this, so that Initialize waits until the eager
  // objects exist.
  if (_phase == Phase::Running) Activate(binding);
  return true;
}

// Skips the frames ahead of the binding's first appearance: with A, B and C on the stack and B
// requested again, it logs "B -> C -> B".
void Container::ReportCircular(const detail::Binding& binding) const {
  std::string chain;
  bool inCycle = false;
  for (const Frame& frame : _stack) {
    if (frame.binding == &binding) inCycle = true;
    if (!inCycle) continue;
    chain += std::string(frame.name) + " -> ";
  }
  chain += std::string(binding.concreteName);
  LogError("Container: circular dependency " + chain);
}

// [SECTION] Lifecycle

void Container::Start() {
  if (_phase != Phase::Building) {
    LogWarning("Container: Start called twice");
    return;
  }
  _phase = Phase::Starting;
  ValidateBindings();
  // Goes by index and rereads the size, because a factory or Inject may add bindings and
  // reallocate the vector.
  for (std::size_t i = 0; i < _bindings.size(); ++i) {
    detail::Binding& binding = *_bindings[i];
    if (binding.scope == detail::BindingScope::Transient && !binding.fromInstance) continue;
    if ((binding.nonLazy || binding.HasLifecycle()) && binding.state == detail::BindingState::Empty) Create(binding);
  }
  // A separate pass, so that an Initialize can use the other eager objects whatever their binding
  // order. The phase test ends it if one of them disposes the container.
  for (std::size_t i = 0; i < _bindings.size() && _phase == Phase::Starting; ++i) {
    detail::Binding& binding = *_bindings[i];
    if (binding.state != detail::BindingState::Ready) continue;
    // Appending in binding order keeps the list sorted, which the binary search in InsertTickable
    // relies on.
    if (binding.asTickable) _tickables.push_back(&binding);
    if (binding.asInitializable && !binding.initialized) {
      // Set before the call, so that nothing reached from inside Initialize can run it a second
      // time.
      binding.initialized = true;
      binding.asInitializable(binding.instance.get())->Initialize();
    }
  }
  if (_phase != Phase::Starting) return;  // disposed from inside an Initialize
  _phase = Phase::Running;
  // Lifecycle objects that a binding added during start-up made on the way.
  for (std::size_t i = 0; i < _bindings.size(); ++i) {
    detail::Binding& binding = *_bindings[i];
    if (binding.state == detail::BindingState::Ready && binding.HasLifecycle() && !binding.initialized &&
        std::find(_tickables.begin(), _tickables.end(), &binding) == _tickables.end()) {
      Activate(binding);
    }
  }
}

void Container::Activate(detail::Binding& binding) {
  if (binding.asTickable) InsertTickable(binding);
  if (binding.asInitializable && !binding.initialized) {
    binding.initialized = true;
    binding.asInitializable(binding.instance.get())->Initialize();
  }
}

void Container::InsertTickable(detail::Binding& binding) {
  // Inserting now would shift the list under Tick's index: a new entry at slot 0 while i is 2
  // moves the current object to slot 3, where it would tick twice.
  if (_ticking) {
    _pendingTickables.push_back(&binding);
    return;
  }
  auto at = std::lower_bound(_tickables.begin(), _tickables.end(), &binding,
                             [](const detail::Binding* a, const detail::Binding* b) { return a->order < b->order; });
  if (at != _tickables.end() && *at == &binding) return;
  _tickables.insert(at, &binding);
}

void Container::Tick() {
  if (_phase != Phase::Running) return;
  _ticking = true;
  // Dispose may be called from an object's Tick; the phase test then stops the loop before the
  // next object.
  for (std::size_t i = 0; i < _tickables.size() && _phase == Phase::Running; ++i) {
    detail::Binding& binding = *_tickables[i];
    binding.asTickable(binding.instance.get())->Tick();
  }
  _ticking = false;
  if (!_pendingTickables.empty()) {
    std::vector<detail::Binding*> pending;
    pending.swap(_pendingTickables);
    // _ticking is false by now, so these go into the list itself and first tick on the next call.
    for (detail::Binding* binding : pending) InsertTickable(*binding);
  }
  if (_phase != Phase::Running || _children.empty()) return;
  // Only the outermost of nested Tick calls compacts the list, as an outer loop may still be
  // indexing it.
  const bool outer = !_tickingChildren;
  _tickingChildren = true;
  for (std::size_t i = 0; i < _children.size(); ++i) {
    if (_children[i]) _children[i]->Tick();
  }
  if (outer) {
    _tickingChildren = false;
    std::erase(_children, nullptr);
  }
}

void Container::Dispose() {
  if (_phase == Phase::Disposed) return;
  // Set first, so that a nested Dispose returns at once and running Start or Tick loops see that
  // they must stop.
  _phase = Phase::Disposed;
  // Children go before this container's own objects, which they may have resolved and still use.
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
    if (*it) (*it)->Dispose();
  }
  for (std::size_t i = 0; i < _bindings.size(); ++i) {
    detail::Binding& binding = *_bindings[i];
    // Skips singletons that were never made or are still being made, and those already disposed.
    if (binding.state != detail::BindingState::Ready || !binding.asDisposable || binding.disposed) continue;
    binding.disposed = true;
    binding.asDisposable(binding.instance.get())->Dispose();
  }
  _tickables.clear();
  _pendingTickables.clear();
}

}  // namespace engine
