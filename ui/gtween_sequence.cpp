/*
 * Runs groups of paused tweens in turn, using the completion of each group's last tween as the
 * trigger for the next. Play enters PlayNext, which unpauses the front group and hooks that tween;
 * OnGroupComplete removes the group and goes back to PlayNext until the list is empty. cur points
 * into the list, whose nodes keep their addresses while groups are appended.
 */
#include "ui/gtween_sequence.h"

#include "engine/core/log.h"
#include "engine/gui/gtween.h"

namespace tessary {

std::shared_ptr<GTweenSequence> GTweenSequence::CreateSequ() { return std::make_shared<GTweenSequence>(); }

GTweenSequence::~GTweenSequence() {
  // Tweens still waiting would stay paused for good.
  for (const Group& group : _listTweener)
    for (const Step& step : group)
      if (auto tween = step.tweener.lock()) tween->Kill(false);
}

GTweenSequence::Step GTweenSequence::Paused(SequenceInfo info) {
  if (info.tweener) info.tweener->SetPaused(true);
  return {info.tweener, std::move(info.callback)};
}

GTweenSequence& GTweenSequence::Append(SequenceInfo info) {
  if (!info.tweener) engine::LogWarning("GTweenSequence: a step without a tween; its group is skipped");
  _listTweener.push_back({Paused(std::move(info))});
  return *this;
}

GTweenSequence& GTweenSequence::AppendTweenSyn(SequenceInfo info) {
  if (_listTweener.empty()) {
    engine::LogWarning("GTweenSequence: AppendTweenSyn before any Append; the tween starts a group of its own");
    return Append(std::move(info));
  }
  _listTweener.back().push_back(Paused(std::move(info)));
  return *this;
}

void GTweenSequence::Play() {
  if (cur) return;  // already playing
  PlayNext();
}

void GTweenSequence::PlayNext() {
  // Groups whose last tween is gone (killed elsewhere) could never complete: they are skipped.
  while (!_listTweener.empty()) {
    const Group& group = _listTweener.front();
    std::shared_ptr<engine::GTweener> last = group.back().tweener.lock();
    if (last && last->IsActive()) break;
    _listTweener.pop_front();
  }
  if (_listTweener.empty()) {
    cur = nullptr;
    if (auto done = std::move(_onComplete)) done();
    return;
  }
  const Group& group = _listTweener.front();
  cur = &group;
  for (const Step& step : group)
    if (auto tween = step.tweener.lock()) tween->SetPaused(false);
  auto last = group.back().tweener.lock();
  // The captured pointer keeps the sequence alive while the group plays; at lets the completion be
  // matched against the group then current.
  last->OnComplete([self = shared_from_this(), at = &group] { self->OnGroupComplete(at); });
}

void GTweenSequence::OnGroupComplete(const Group* group) {
  if (cur != group || _listTweener.empty()) return;  // killed meanwhile
  // Copied out, since pop_front destroys the step that holds it.
  std::function<void()> callback = _listTweener.front().back().callback;
  _listTweener.pop_front();
  cur = nullptr;
  if (callback) callback();
  // The callback may have called Play itself, which sets cur; starting again here would hook the
  // same group twice.
  if (!cur) PlayNext();
}

void GTweenSequence::Kill() {
  // Emptied before the tweens are killed, so anything that reaches the sequence meanwhile finds it
  // already stopped.
  std::list<Group> groups = std::move(_listTweener);
  _listTweener.clear();
  cur = nullptr;
  _onComplete = nullptr;
  for (const Group& group : groups)
    for (const Step& step : group)
      if (auto tween = step.tweener.lock()) tween->Kill(false);
}

}  // namespace tessary
