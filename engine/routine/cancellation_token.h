#pragma once
// Cancellation of task waits: a source hands out tokens; once the source is cancelled
// every wait that holds one of its tokens ends quietly at the next frame point (the
// waiting task ends as cancelled and runs no further). A default token never cancels.
#include <memory>

namespace engine {

namespace detail {
struct CancelState {
  bool cancelled = false;
};
}  // namespace detail

class CancellationToken {
 public:
  CancellationToken() = default;  // never cancelled
  bool IsCancellationRequested() const { return _state && _state->cancelled; }
  bool CanBeCancelled() const { return _state != nullptr; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<const detail::CancelState> state) : _state(std::move(state)) {}
  std::shared_ptr<const detail::CancelState> _state;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : _state(std::make_shared<detail::CancelState>()) {}
  CancellationToken Token() const { return CancellationToken(_state); }
  // Cancels every token of this source; cancelling twice does nothing more.
  void Cancel() { _state->cancelled = true; }
  bool IsCancellationRequested() const { return _state->cancelled; }

 private:
  std::shared_ptr<detail::CancelState> _state;
};

}  // namespace engine
