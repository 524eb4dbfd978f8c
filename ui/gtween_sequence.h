#pragma once
// Plays UI toolkit tweens one group after another. Callers make their tweens as usual
// (which starts them) and hand them over; the sequence pauses each until its group's turn.
// The tweens of a group start together; a group is complete when the tween added to it
// last completes (only that step's callback runs), and the next group starts then.
//
//   auto seq = GTweenSequence::CreateSequ();
//   seq->Append({bar1->TweenFade(1, 0.3f)}).Append({bar2->TweenFade(1, 0.3f), [] { Ding(); }});
//   seq->OnComplete([] { Done(); });
//   seq->Play();
//
// The sequence holds its tweens weakly (the tween engine keeps them alive) and the playing
// group's last tween holds the sequence, so it lives until it ran down or was killed; a
// sequence dropped before it played, or killed, kills the tweens still waiting.
// Hooking a group's last tween replaces that tween's own completion callback.
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace engine {
class GTweener;
}

namespace tessary {

// One step: a toolkit tween and the callback run when its group completes through it.
struct SequenceInfo {
  std::shared_ptr<engine::GTweener> tweener;
  std::function<void()> callback;

  SequenceInfo(std::shared_ptr<engine::GTweener> tween) : tweener(std::move(tween)) {}  // NOLINT: a step from a tween
  SequenceInfo(std::shared_ptr<engine::GTweener> tween, std::function<void()> onComplete)
      : tweener(std::move(tween)), callback(std::move(onComplete)) {}
};

class GTweenSequence : public std::enable_shared_from_this<GTweenSequence> {
 public:
  static std::shared_ptr<GTweenSequence> CreateSequ();
  GTweenSequence() = default;
  ~GTweenSequence();
  GTweenSequence(const GTweenSequence&) = delete;
  GTweenSequence& operator=(const GTweenSequence&) = delete;

  // Pauses the step's tween and adds a group holding only it.
  GTweenSequence& Append(SequenceInfo info);
  // Pauses the step's tween and adds it to the last group (a new group when there is none).
  GTweenSequence& AppendTweenSyn(SequenceInfo info);
  // Run when the last group has completed (replaces an earlier one).
  void OnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
  // Starts the first group; with no group the end callback runs at once.
  void Play();
  // Drops every group and kills their tweens where they are, without completing; neither
  // later groups nor the end callback run.
  void Kill();
  // Does nothing.
  void Join(const std::shared_ptr<engine::GTweener>&) {}

  bool IsPlaying() const { return cur != nullptr; }
  size_t GroupCount() const { return _listTweener.size(); }

 private:
  struct Step {
    std::weak_ptr<engine::GTweener> tweener;
    std::function<void()> callback;
  };
  using Group = std::vector<Step>;

  void PlayNext();
  void OnGroupComplete(const Group* group);
  static Step Paused(SequenceInfo info);

  std::list<Group> _listTweener;
  const Group* cur = nullptr;  // the group playing
  std::function<void()> _onComplete;
};

}  // namespace tessary
