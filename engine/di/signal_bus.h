#pragma once
// Typed signals: each record type is declared once, then fired synchronously to whoever
// subscribed to it.
//
// Delivery rules (one thread, no queue):
//  - Fire(record) calls, before it returns, every handler of the record's type that was
//    subscribed when this firing began, in subscription order, each with the same object.
//  - A handler may fire further signals of any type; they are delivered at once, inside the
//    outer firing.
//  - A handler subscribed during a delivery is not called by that delivery. Firings that
//    begin after the subscription (nested ones included) do call it.
//  - A handler unsubscribed during a delivery is not called by that delivery from then on,
//    even when it had not been reached yet.
//  - Firing an undeclared type logs an error and does nothing; so does subscribing to one.
//    Firing a declared type that has no subscriber does nothing.
//  - The bus must outlive every Fire in progress. A ScopedSignalToken may outlive the bus.
//
// Usage:
//   bus.DeclareSignal<LevelStarted>();                         // once, in an installer
//   _token = bus.Subscribe<LevelStarted>([this](LevelStarted& s) { ... });
//   bus.Subscribe<LevelEnded>(this, &Director::OnLevelEnded);
//   bus.Fire(LevelStarted{3});
//   bus.Unsubscribe(_token);                                    // or TryUnsubscribe
//   bus.Unsubscribe<LevelEnded>(this, &Director::OnLevelEnded);
//   ScopedSignalToken _scoped = bus.SubscribeScoped<LevelEnded>(...);  // ends with its owner
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/di/type_id.h"

namespace engine {

class SignalBus;

// Names one subscription. Cheap to copy; a default token names none.
class SignalToken {
 public:
  SignalToken() = default;
  bool IsValid() const { return _id != 0; }
  explicit operator bool() const { return IsValid(); }
  bool operator==(const SignalToken&) const = default;

 private:
  friend class SignalBus;
  SignalToken(const void* bus, TypeKey type, std::uint64_t id) : _bus(bus), _type(type), _id(id) {}

  const void* _bus = nullptr;
  TypeKey _type = nullptr;
  std::uint64_t _id = 0;
};

namespace detail {

// Identity of an owner + member-function handler, for unsubscribing by that pair.
struct MethodKey {
  const void* owner = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  bool operator==(const MethodKey&) const = default;
};

template <class Owner, class Method>
MethodKey MakeMethodKey(Owner* owner, Method method) {
  static_assert(sizeof(Method) <= sizeof(MethodKey::bytes), "member-function pointer too large");
  MethodKey key;
  key.owner = owner;
  std::memcpy(key.bytes.data(), &method, sizeof(Method));
  return key;
}

class SignalSlotBase {
 public:
  explicit SignalSlotBase(std::string_view name) : _name(name) {}
  virtual ~SignalSlotBase() = default;
  // Ends a subscription; false when it is not (or no longer) subscribed.
  virtual bool Remove(std::uint64_t id) = 0;
  // The id of the first live subscription made with this owner and method, or 0.
  virtual std::uint64_t FindMethod(const MethodKey& key) const = 0;
  virtual std::size_t Count() const = 0;
  std::string_view Name() const { return _name; }

 private:
  std::string_view _name;
};

template <class T>
class SignalSlot final : public SignalSlotBase {
 public:
  using SignalSlotBase::SignalSlotBase;

  void Add(std::uint64_t id, std::function<void(T&)> handler, const MethodKey& method) {
    _entries.push_back({id, std::move(handler), method, true});
  }

  void Deliver(T& signal) {
    // Entries live in a deque: subscribing during delivery appends without moving the
    // handler being called; unsubscribing only marks the entry until the outermost
    // delivery of this type ends.
    const std::size_t count = _entries.size();
    ++_firing;
    struct Guard {
      SignalSlot& slot;
      ~Guard() { slot.EndDelivery(); }
    } guard{*this};
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = _entries[i];
      if (entry.alive) entry.handler(signal);
    }
  }

  bool Remove(std::uint64_t id) override {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& entry, std::uint64_t value) { return entry.id < value; });
    if (it == _entries.end() || it->id != id || !it->alive) return false;
    if (_firing > 0) {
      it->alive = false;
      _dirty = true;
    } else {
      _entries.erase(it);
    }
    return true;
  }

  std::uint64_t FindMethod(const MethodKey& key) const override {
    for (const Entry& entry : _entries) {
      if (entry.alive && entry.method.owner && entry.method == key) return entry.id;
    }
    return 0;
  }

  std::size_t Count() const override {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.alive; }));
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::function<void(T&)> handler;
    MethodKey method;
    bool alive;
  };

  void EndDelivery() {
    if (--_firing == 0 && _dirty) {
      std::erase_if(_entries, [](const Entry& entry) { return !entry.alive; });
      _dirty = false;
    }
  }

  std::deque<Entry> _entries;  // subscription order, ids ascending
  int _firing = 0;
  bool _dirty = false;
};

struct SignalBusState {
  std::unordered_map<TypeKey, std::unique_ptr<SignalSlotBase>> slots;
  std::uint64_t nextId = 1;
};

}  // namespace detail

// Ends its subscription when destroyed (or Reset); safe when the bus is already gone.
class ScopedSignalToken {
 public:
  ScopedSignalToken() = default;
  // Takes over a subscription made with Subscribe.
  ScopedSignalToken(SignalBus& bus, SignalToken token);
  ~ScopedSignalToken() { Reset(); }
  ScopedSignalToken(ScopedSignalToken&& other) noexcept;
  ScopedSignalToken& operator=(ScopedSignalToken&& other) noexcept;
  ScopedSignalToken(const ScopedSignalToken&) = delete;
  ScopedSignalToken& operator=(const ScopedSignalToken&) = delete;

  // Unsubscribes now; no effect when already ended or the bus is gone.
  void Reset();
  // Keeps the subscription and hands back the plain token.
  SignalToken Release();
  const SignalToken& Token() const { return _token; }
  bool IsValid() const { return _token.IsValid(); }

 private:
  std::weak_ptr<detail::SignalBusState> _state;
  SignalToken _token;
};

class SignalBus {
 public:
  SignalBus();
  ~SignalBus();
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  // Makes T fireable. Declaring a type twice is an error (logged, ignored).
  template <class T>
  void DeclareSignal();
  template <class T>
  bool IsDeclared() const {
    return FindSlot<T>() != nullptr;
  }
  // Live subscriptions of T (0 when undeclared).
  template <class T>
  std::size_t SubscriberCount() const {
    const detail::SignalSlot<T>* slot = FindSlot<T>();
    return slot ? slot->Count() : 0;
  }

  // handler: any callable taking T&, const T& or nothing. An empty token when T is not declared.
  template <class T, class F>
  SignalToken Subscribe(F&& handler);
  // (owner->*method)(record) per firing; Unsubscribe<T>(owner, method) ends it.
  template <class T, class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
  SignalToken Subscribe(Owner* owner, Method method);
  template <class T, class F>
  ScopedSignalToken SubscribeScoped(F&& handler) {
    return ScopedSignalToken(*this, Subscribe<T>(std::forward<F>(handler)));
  }

  // The subscription must exist: an error line otherwise.
  void Unsubscribe(const SignalToken& token);
  // No effect when the subscription does not exist; true when one was ended.
  bool TryUnsubscribe(const SignalToken& token);
  template <class T, class Owner, class Method>
  void Unsubscribe(Owner* owner, Method method) {
    RemoveMethod(TypeKeyOf<T>(), TypeName<T>(), detail::MakeMethodKey(owner, method), true);
  }
  template <class T, class Owner, class Method>
  bool TryUnsubscribe(Owner* owner, Method method) {
    return RemoveMethod(TypeKeyOf<T>(), TypeName<T>(), detail::MakeMethodKey(owner, method), false);
  }

  // Delivers the record to every subscriber of its type before returning (rules above).
  template <class T>
  void Fire(T& signal);
  template <class T>
    requires(!std::is_lvalue_reference_v<T>)
  void Fire(T&& signal) {
    Fire<T>(static_cast<T&>(signal));
  }

 private:
  friend class ScopedSignalToken;

  template <class T>
  detail::SignalSlot<T>* FindSlot() const {
    auto it = _state->slots.find(TypeKeyOf<T>());
    return it == _state->slots.end() ? nullptr : static_cast<detail::SignalSlot<T>*>(it->second.get());
  }
  template <class T>
  SignalToken Add(std::function<void(T&)> handler, const detail::MethodKey& method);

  static bool Remove(detail::SignalBusState& state, const SignalToken& token);
  bool RemoveMethod(TypeKey type, std::string_view name, const detail::MethodKey& key, bool required);
  static void ReportUndeclared(std::string_view action, std::string_view name);
  static void ReportDeclaredTwice(std::string_view name);
  static void ReportEmptyHandler(std::string_view name);

  std::shared_ptr<detail::SignalBusState> _state;
};

// [SECTION] Template definitions

template <class T>
void SignalBus::DeclareSignal() {
  static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "declare the plain record type");
  if (FindSlot<T>()) {
    ReportDeclaredTwice(TypeName<T>());
    return;
  }
  _state->slots.emplace(TypeKeyOf<T>(), std::make_unique<detail::SignalSlot<T>>(TypeName<T>()));
}

template <class T>
SignalToken SignalBus::Add(std::function<void(T&)> handler, const detail::MethodKey& method) {
  detail::SignalSlot<T>* slot = FindSlot<T>();
  if (!slot) {
    ReportUndeclared("Subscribe to", TypeName<T>());
    return {};
  }
  if (!handler) {
    ReportEmptyHandler(TypeName<T>());
    return {};
  }
  const std::uint64_t id = _state->nextId++;
  slot->Add(id, std::move(handler), method);
  return SignalToken(_state.get(), TypeKeyOf<T>(), id);
}

template <class T, class F>
SignalToken SignalBus::Subscribe(F&& handler) {
  using Fn = std::decay_t<F>;
  if constexpr (std::is_invocable_v<Fn&, T&>) {
    return Add<T>(std::function<void(T&)>(std::forward<F>(handler)), {});
  } else {
    static_assert(std::is_invocable_v<Fn&>, "a handler takes the record (T&, const T&) or nothing");
    return Add<T>([fn = Fn(std::forward<F>(handler))](T&) mutable { fn(); }, {});
  }
}

template <class T, class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
SignalToken SignalBus::Subscribe(Owner* owner, Method method) {
  if (!owner || !method) {
    ReportEmptyHandler(TypeName<T>());
    return {};
  }
  std::function<void(T&)> call;
  if constexpr (std::is_invocable_v<Method, Owner*, T&>) {
    call = [owner, method](T& signal) { (owner->*method)(signal); };
  } else {
    static_assert(std::is_invocable_v<Method, Owner*>, "a handler method takes the record or nothing");
    call = [owner, method](T&) { (owner->*method)(); };
  }
  return Add<T>(std::move(call), detail::MakeMethodKey(owner, method));
}

template <class T>
void SignalBus::Fire(T& signal) {
  static_assert(!std::is_const_v<T>, "fire a non-const record");
  detail::SignalSlot<T>* slot = FindSlot<T>();
  if (!slot) {
    ReportUndeclared("Fire", TypeName<T>());
    return;
  }
  slot->Deliver(signal);
}

}  // namespace engine
