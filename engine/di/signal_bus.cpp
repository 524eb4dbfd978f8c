/*
 * Holds the parts of the bus that need no record type: the life of scoped tokens, removal by token
 * or by owner and method, and the error lines. Both removal paths end in the slot's own Remove,
 * which knows whether a delivery is running. Scoped tokens reach the slots through a weak pointer
 * to the bus state, not through the bus itself.
 */
#include "engine/di/signal_bus.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

// [SECTION] Scoped token

ScopedSignalToken::ScopedSignalToken(SignalBus& bus, SignalToken token) : _state(bus._state), _token(token) {}

// The source is left with an empty token, so its destructor does not end the subscription that
// moved here.
ScopedSignalToken::ScopedSignalToken(ScopedSignalToken&& other) noexcept
    : _state(std::move(other._state)), _token(std::exchange(other._token, SignalToken())) {}

ScopedSignalToken& ScopedSignalToken::operator=(ScopedSignalToken&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far before taking the new one; on self-assignment this would
    // end the very subscription to be kept.
    Reset();
    _state = std::move(other._state);
    _token = std::exchange(other._token, SignalToken());
  }
  return *this;
}

void ScopedSignalToken::Reset() {
  if (_token.IsValid()) {
    // The lock fails once the bus has released its state, and then there is nothing left to
    // remove.
    if (std::shared_ptr<detail::SignalBusState> state = _state.lock()) SignalBus::Remove(*state, _token);
  }
  _token = SignalToken();
  _state.reset();
}

SignalToken ScopedSignalToken::Release() {
  _state.reset();
  return std::exchange(_token, SignalToken());
}

// [SECTION] Bus

SignalBus::SignalBus() : _state(std::make_shared<detail::SignalBusState>()) {}

SignalBus::~SignalBus() = default;

bool SignalBus::Remove(detail::SignalBusState& state, const SignalToken& token) {
  // Ids are counted per bus, so the same number can exist in two of them; the state's address
  // tells them apart.
  if (!token.IsValid() || token._bus != &state) return false;
  auto it = state.slots.find(token._type);
  return it != state.slots.end() && it->second->Remove(token._id);
}

void SignalBus::Unsubscribe(const SignalToken& token) {
  if (Remove(*_state, token)) return;
  auto it = _state->slots.find(token._type);
  const std::string name = it == _state->slots.end() ? std::string("an unknown signal") : std::string(it->second->Name());
  LogError("SignalBus: Unsubscribe of a handler that is not subscribed to " + name);
}

bool SignalBus::TryUnsubscribe(const SignalToken& token) { return Remove(*_state, token); }

bool SignalBus::RemoveMethod(TypeKey type, std::string_view name, const detail::MethodKey& key, bool required) {
  auto it = _state->slots.find(type);
  if (it != _state->slots.end()) {
    // Ids start at 1, which leaves 0 free to mean that no live subscription matches.
    if (const std::uint64_t id = it->second->FindMethod(key)) return it->second->Remove(id);
  }
  if (required) LogError("SignalBus: Unsubscribe of a handler that is not subscribed to " + std::string(name));
  return false;
}

void SignalBus::ReportUndeclared(std::string_view action, std::string_view name) {
  LogError("SignalBus: " + std::string(action) + " undeclared signal " + std::string(name));
}

void SignalBus::ReportDeclaredTwice(std::string_view name) {
  LogError("SignalBus: signal " + std::string(name) + " declared twice");
}

void SignalBus::ReportEmptyHandler(std::string_view name) {
  LogError("SignalBus: empty handler for " + std::string(name) + " not subscribed");
}

}  // namespace engine
