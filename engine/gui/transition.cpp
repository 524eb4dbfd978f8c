// Transitions: reading the package description, playing passes of the timeline forwards
// or backwards, applying the value tracks at the playhead, shakes, and the events crossed
// (nested transitions, sounds, label hooks).
// Index: [setup] [playing] [applying]
#include "engine/gui/transition.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/package_build.h"

namespace engine {

namespace {
using nlohmann::json;

// The cases are ItemType's numeric values, so reordering that enum would change how values are
// read. A result of 0 marks types without numeric values, which Setup keeps out of the tracks
// except for Visible.
int Dimensions(int type) {
  // XY, Size, Scale, Pivot: 2; Alpha, Rotation: 1; Color: 4.
  switch (type) {
    case 0: case 1: case 2: case 3: return 2;
    case 4: case 5: return 1;
    case 6: return 4;
    default: return 0;
  }
}
}  // namespace

Transition::Transition(GComponent* owner, std::string name) : _owner(owner), _name(std::move(name)) {}

Transition::~Transition() = default;

// [setup]

void Transition::Setup(const nlohmann::json& desc) {
  detail::BuildScope scope{nullptr, _owner ? _owner->GetPackageItem() : nullptr, _owner, "transition " + _name};
  if (scope.item) scope.package = scope.item->owner;
  _autoPlay = detail::JsonBool(desc, "autoPlay", false, &scope);
  _autoPlayTimes = detail::JsonInt(desc, "autoPlayTimes", 1, &scope);
  _autoPlayDelay = std::max(0.0f, detail::JsonFloat(desc, "autoPlayDelay", 0, &scope));
  static const std::pair<const char*, ItemType> kTypes[] = {
      {"xy", ItemType::XY},         {"size", ItemType::Size},       {"scale", ItemType::Scale},
      {"pivot", ItemType::Pivot},   {"alpha", ItemType::Alpha},     {"rotation", ItemType::Rotation},
      {"color", ItemType::Color},   {"visible", ItemType::Visible}, {"shake", ItemType::Shake},
      {"transition", ItemType::Nested}, {"sound", ItemType::Sound}, {"mark", ItemType::Mark},
  };
  auto items = desc.find("items");
  // Without a list of items the timeline stays empty, but the autoplay settings read above still
  // hold.
  if (items == desc.end() || !items->is_array()) return;
  for (const json& d : *items) {
    if (!d.is_object()) continue;
    Item item;
    // An item that names no type becomes a mark, which carries just a time and perhaps a label.
    std::string type = detail::JsonString(d, "type", "mark", &scope);
    bool known = false;
    for (const auto& [n, t] : kTypes)
      if (type == n) {
        item.type = t;
        known = true;
      }
    if (!known) {
      scope.Warn("a transition item of unknown type " + type + " is skipped");
      continue;
    }
    item.time = std::max(0.0f, detail::JsonFloat(d, "time", 0, &scope));
    item.targetId = detail::JsonString(d, "target", {}, &scope);
    item.label = detail::JsonString(d, "label", {}, &scope);
    item.duration = std::max(0.0f, detail::JsonFloat(d, "duration", 0, &scope));
    item.repeat = detail::JsonInt(d, "repeat", 0, &scope);
    item.yoyo = detail::JsonBool(d, "yoyo", false, &scope);
    std::string ease = detail::JsonString(d, "ease", "OutQuad", &scope);
    if (!detail::ParseEase(ease, item.ease)) scope.Warn("unknown ease " + ease);
    int dims = Dimensions(static_cast<int>(item.type));
    // Reads one value in the shape its type needs: a colour string, a number or a pair. It returns
    // false when the key is absent or the shape is wrong. A null in a pair clears that
    // coordinate's set flag, so a position of [null, 40] moves y to 40 and keeps the x captured
    // when play starts.
    auto readValue = [&](const char* key, float* out, bool* set) {
      auto it = d.find(key);
      if (it == d.end()) return false;
      if (item.type == ItemType::Color) {
        Color c;
        if (!it->is_string() || !detail::ParseColor(it->get<std::string>(), c)) return false;
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        return true;
      }
      if (dims == 1) {
        if (!it->is_number()) return false;
        out[0] = it->get<float>();
        return true;
      }
      if (!it->is_array() || it->size() != 2) return false;
      for (int i = 0; i < 2; ++i) {
        const json& v = (*it)[static_cast<size_t>(i)];
        if (v.is_number()) {
          out[i] = v.get<float>();
        } else if (v.is_null() && set) {
          set[i] = false;
        } else {
          return false;
        }
      }
      return true;
    };
    switch (item.type) {
      case ItemType::Visible: item.flag = detail::JsonBool(d, "value", true, &scope); break;
      case ItemType::Shake: {
        auto v = d.find("value");
        // With a value object, the shake's length is taken from there, 0.3 if it gives none, and
        // replaces the duration read above.
        if (v != d.end() && v->is_object()) {
          item.amplitude = detail::JsonFloat(*v, "amplitude", 8, &scope);
          item.duration = std::max(0.0f, detail::JsonFloat(*v, "duration", 0.3f, &scope));
        }
        break;
      }
      case ItemType::Nested: {
        auto v = d.find("value");
        if (v != d.end() && v->is_object()) {
          item.text = detail::JsonString(*v, "name", {}, &scope);
          item.times = detail::JsonInt(*v, "times", 1, &scope);
        }
        break;
      }
      case ItemType::Sound: {
        auto v = d.find("value");
        if (v != d.end() && v->is_object()) {
          item.text = detail::JsonString(*v, "path", {}, &scope);
          // The volume is kept in start[0], where Fire picks it up when it plays the sound.
          item.start[0] = detail::JsonFloat(*v, "volume", 1, &scope);
        }
        break;
      }
      case ItemType::Mark: break;
      default:
        // A tween needs both a positive duration and a start. Anything else becomes a step that
        // sets its value at its time; its duration is zeroed so that it takes up no room on the
        // timeline.
        if (item.duration > 0 && d.contains("start")) {
          item.tween = true;
          bool ok = readValue("start", item.start, item.startSet) && readValue("end", item.end, item.endSet);
          if (!ok) {
            scope.Warn("a transition tween needs start and end values of its type; skipped");
            continue;
          }
        } else {
          item.tween = false;
          item.duration = 0;
          // An item written as a tween but lacking a start or a duration still has an end, which
          // then serves as the value.
          if (!readValue("value", item.end, item.endSet) && !readValue("end", item.end, item.endSet)) {
            scope.Warn("a transition item needs a value of its type; skipped");
            continue;
          }
        }
    }
    _items.push_back(std::move(item));
  }
  // Stable, so items at the same time keep their order in the description. ApplyTracks relies on
  // the time order to stop early, and the tracks below hold indexes into this list, so sorting
  // must come first.
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.time < b.time; });
  _total = 0;
  // The length is the latest end of an item, not the last start: a tween at 0.5 lasting 0.25 with
  // one repeat ends at 1.0.
  for (const Item& it : _items) _total = std::max(_total, it.time + Span(it));
  // Tracks: the value items of one target and property, in time order.
  std::map<std::pair<std::string, int>, size_t> trackOf;
  for (size_t i = 0; i < _items.size(); ++i) {
    const Item& it = _items[i];
    if (Dimensions(static_cast<int>(it.type)) == 0 && it.type != ItemType::Visible) continue;
    auto key = std::make_pair(it.targetId, static_cast<int>(it.type));
    // The emplace inserts just when the target and property pair is new; the index it offers is
    // that of the track about to be added. Otherwise pos points to the existing track.
    auto [pos, fresh] = trackOf.emplace(key, _tracks.size());
    if (fresh) _tracks.emplace_back();
    _tracks[pos->second].items.push_back(i);
  }
}

// How much of the timeline an item takes up. Steps, sounds, marks and nested transitions count as
// 0, so a parent can finish while a transition it started is still playing.
float Transition::Span(const Item& item) const {
  if (item.type == ItemType::Shake) return item.duration;
  if (!item.tween) return 0;
  if (item.repeat < 0) return item.duration;  // endless inside its own time: counts once
  return item.duration * static_cast<float>(item.repeat + 1);
}

// Finds the object on each use instead of keeping a pointer, so children may come and go between
// ticks; callers must handle null.
GObject* Transition::TargetOf(const Item& item) const {
  if (!_owner) return nullptr;
  if (item.targetId.empty()) return _owner;
  return _owner->GetChildById(item.targetId);
}

// If several items share a label, the earliest one answers, because the items are sorted by time.
std::optional<float> Transition::GetLabelTime(std::string_view label) const {
  for (const Item& it : _items)
    if (it.label == label) return it.time;
  return std::nullopt;
}

// An unknown label brings a warning but the hook is stored all the same. An empty callback removes
// the hook.
void Transition::SetHook(std::string_view label, std::function<void()> callback) {
  if (!GetLabelTime(label)) LogWarning("UI: transition " + _name + " has no label " + std::string(label));
  if (callback)
    _hooks[std::string(label)] = std::move(callback);
  else
    _hooks.erase(std::string(label));
}

// [playing]

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
  Start(false, std::move(onComplete), times, delay);
}

void Transition::Play(int times, float delay, std::function<void()> onComplete) {
  Start(false, std::move(onComplete), times, delay);
}

void Transition::PlayReverse(std::function<void()> onComplete, int times, float delay) {
  Start(true, std::move(onComplete), times, delay);
}

// Common entry for both directions. A run in progress is cut off without its callback, which also
// takes its shake offsets off the targets before their positions are captured below. Negative
// times mean endless, and 0 is raised to 1.
void Transition::Start(bool reversed, std::function<void()> onComplete, int times, float delay) {
  if (_playing) Stop(false, false);
  // The id names this run. Code further up the stack compares it after calling out, to notice that
  // a callback stopped or restarted the transition.
  ++_playId;
  _reversed = reversed;
  _onComplete = std::move(onComplete);
  _timesLeft = times < 0 ? -1 : std::max(1, times);
  _delayLeft = std::max(0.0f, delay);
  _playing = true;
  _paused = false;
  _passStarted = false;
  // Coordinates left open take the value they have now.
  for (Item& it : _items) {
    if (it.type != ItemType::XY && it.type != ItemType::Size) continue;
    GObject* target = TargetOf(it);
    if (!target) continue;
    // Captured here, before any delay has passed, and kept for all passes of this run.
    Vec2 now = it.type == ItemType::XY ? target->XY() : target->Size();
    it.captured[0] = now.x;
    it.captured[1] = now.y;
  }
  // The ticker starts before the first pass because a timeline without length finishes inside
  // BeginPass, and Finish must find the ticker running to stop it.
  _ticker.Start(this, false, [this](float dt) { Tick(dt); });
  if (_delayLeft <= 0) BeginPass();
}

void Transition::BeginPass() {
  _passStarted = true;
  int id = _playId;
  // Starting from outside the timeline makes items on its very edge count as crossed: forwards the
  // step runs from -1 to 0, so an item at time 0 fires.
  float from = _reversed ? _total + 1 : -1;
  _time = _reversed ? _total : 0;
  // Values are applied before events fire, so a hook sees its targets as they are at that time.
  ApplyTracks(_time);
  Fire(from, _time, true);
  if (id != _playId || !_playing) return;
  // If such a timeline kept an endless count, BeginPass and EndPass would call each other without
  // end.
  if (_total <= 0) {
    _timesLeft = 1;  // a timeline without length plays once, however many times were asked
    EndPass();
  }
}

void Transition::Tick(float dt) {
  if (!_playing || _paused) return;
  int id = _playId;
  if (!_passStarted) {
    _delayLeft -= dt;
    if (_delayLeft > 0) return;
    // What the frame has left after the delay goes into the first pass: with 0.1 of delay left and
    // a step of 0.25, the playhead moves 0.15.
    dt = -_delayLeft;
    BeginPass();
    if (id != _playId || !_playing) return;
  }
  float from = _time;
  // Clamping puts the playhead exactly on the edge, so the final values are applied and items at
  // the edge fire before the pass ends.
  float to = _reversed ? std::max(0.0f, _time - dt) : std::min(_total, _time + dt);
  _time = to;
  ApplyTracks(to);
  Shakes(to);
  Fire(from, to, true);
  if (id != _playId || !_playing) return;
  if ((_reversed && to <= 0) || (!_reversed && to >= _total)) EndPass();
}

void Transition::EndPass() {
  RemoveShakes();
  // An endless run holds -1, which is not counted down and so never reaches 0.
  if (_timesLeft > 0) --_timesLeft;
  if (_timesLeft == 0) {
    Finish();
    return;
  }
  BeginPass();
}

void Transition::Finish() {
  ++_playId;
  _playing = false;
  _ticker.Stop();
  // The state is cleared and the callback moved out before it is called, so it may start this
  // transition again without its new callback being wiped.
  auto callback = std::move(_onComplete);
  _onComplete = nullptr;
  if (callback) callback();
}

// Ends a run early. With setToComplete the targets jump to the values at the end of the playing
// direction, without firing the events in between; otherwise they stay where they are, less any
// shake.
void Transition::Stop(bool setToComplete, bool processCallback) {
  if (!_playing) return;
  ++_playId;
  _playing = false;
  _ticker.Stop();
  float end = _reversed ? 0 : _total;
  if (setToComplete) {
    ApplyTracks(end);
    // Nested transitions end where they would.
    for (const Item& it : _items) {
      if (it.type != ItemType::Nested) continue;
      if (auto* comp = dynamic_cast<GComponent*>(TargetOf(it)))
        if (Transition* t = comp->GetTransition(it.text)) t->Stop(true, false);
    }
  }
  RemoveShakes();
  auto callback = std::move(_onComplete);
  _onComplete = nullptr;
  if (processCallback && callback) callback();
}

// Leaving the stage stops the run without its callback, and coming back starts it afresh with its
// delay. Transitions without autoplay are left as they are.
void Transition::OnOwnerStage(bool onStage) {
  if (!_autoPlay) return;
  if (onStage)
    Play(_autoPlayTimes, _autoPlayDelay);
  else
    Stop(false, false);
}

// [applying]

void Transition::ApplyTracks(float time) {
  // In each track the latest item that has begun decides the value, even if an earlier tween has
  // not finished. With items at 0 and 0.5, a playhead at 0.7 applies the second, 0.2 into it.
  // Playing forwards, a target is untouched until its first item begins.
  for (const Track& track : _tracks) {
    const Item* active = nullptr;
    for (size_t index : track.items) {
      if (_items[index].time <= time + 1e-6f) active = &_items[index];
      else break;
    }
    if (active) {
      ApplyValue(const_cast<Item&>(*active), time - active->time);
    } else if (_reversed) {
      // Played backwards past its first item: the first tween's start.
      Item& first = _items[track.items.front()];
      if (first.tween) ApplyValue(first, 0);
    }
  }
}

void Transition::ApplyValue(Item& item, float local) {
  GObject* target = TargetOf(item);
  if (!target || target->IsDisposed()) return;
  float v[4];
  if (item.tween) {
    float t = 1;
    if (item.duration > 0) {
      // Endless repeats are treated as a huge count, so the same arithmetic serves both cases.
      float plays = item.repeat < 0 ? 1e9f : static_cast<float>(item.repeat + 1);
      float p = std::min(local, item.duration * plays);
      int play = static_cast<int>(std::floor(p / item.duration));
      float within = p - static_cast<float>(play) * item.duration;
      // At the very end the division points to a play that does not exist. With a duration of 0.5
      // and one repeat, 1.0 gives play 2 and 0 within; stepping back to play 1 at its full length
      // holds the end value instead of jumping to the start.
      if (play > 0 && within <= 1e-6f && static_cast<float>(play) >= plays) {
        --play;
        within = item.duration;
      }
      t = Clamp01(within / item.duration);
      // The flip comes before easing, so the way back retraces the same curve.
      if (item.yoyo && play % 2 == 1) t = 1 - t;
    }
    float e = Evaluate(item.ease, t);
    for (int i = 0; i < 4; ++i) {
      // Only the first two components can be left open; an open one uses the captured value.
      float s = i < 2 && !item.startSet[i] ? item.captured[i] : item.start[i];
      float n = i < 2 && !item.endSet[i] ? item.captured[i] : item.end[i];
      v[i] = s + (n - s) * e;
    }
  } else {
    for (int i = 0; i < 4; ++i) v[i] = i < 2 && !item.endSet[i] ? item.captured[i] : item.end[i];
  }
  switch (item.type) {
    case ItemType::XY: target->SetXY({v[0], v[1]}); break;
    case ItemType::Size: target->SetSize({v[0], v[1]}); break;
    case ItemType::Scale: target->SetScale({v[0], v[1]}); break;
    case ItemType::Pivot: target->SetPivot({v[0], v[1]}, target->PivotAsAnchor()); break;
    case ItemType::Alpha: target->SetAlpha(v[0]); break;
    case ItemType::Rotation: target->SetRotation(v[0]); break;
    case ItemType::Color: target->SetColor({v[0], v[1], v[2], v[3]}); break;
    case ItemType::Visible: target->SetVisible(item.flag); break;
    default: break;
  }
}

void Transition::Shakes(float time) {
  for (Item& it : _items) {
    if (it.type != ItemType::Shake) continue;
    GObject* target = TargetOf(it);
    if (!target) continue;
    bool inside = time >= it.time && time < it.time + it.duration;
    Vec2 offset;
    if (inside && it.duration > 0) {
      // The shake fades evenly to nothing: an amplitude of 8 lasting 0.4 has a strength of 6 after
      // 0.1.
      float strength = it.amplitude * (1 - (time - it.time) / it.duration);
      offset = Vec2{GlobalRandom().Range(-1.0f, 1.0f), GlobalRandom().Range(-1.0f, 1.0f)} * strength;
    }
    if (offset != it.shakeOffset) {
      // The last offset is swapped for the new one so that offsets do not pile up: x at 103 with
      // an old offset of 3 and a new one of -1 becomes 99. Outside the shake's time the new offset
      // is zero, which puts the target back.
      target->SetXY(target->XY() - it.shakeOffset + offset);
      it.shakeOffset = offset;
    }
  }
}

// Needed whenever a pass ends or is cut off, since no later step would take off the last offset.
void Transition::RemoveShakes() {
  for (Item& it : _items) {
    if (it.type != ItemType::Shake || it.shakeOffset == Vec2{}) continue;
    if (GObject* target = TargetOf(it)) target->SetXY(target->XY() - it.shakeOffset);
    it.shakeOffset = {};
  }
}

void Transition::Fire(float from, float to, bool events) {
  int id = _playId;
  float lo = std::min(from, to), hi = std::max(from, to);
  // Forward: items in (from, to]; backward: items in [to, from).
  auto crossed = [&](float t) { return _reversed ? (t >= lo - 1e-6f && t < hi - 1e-6f) : (t > lo + 1e-6f && t <= hi + 1e-6f); };
  std::vector<size_t> order(_items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = _reversed ? order.size() - 1 - i : i;
  for (size_t index : order) {
    Item& it = _items[index];
    // Played backwards, the playhead meets an item's end first, so a tween at 0.2 lasting 0.5
    // fires its label at 0.7.
    float when = _reversed ? it.time + Span(it) : it.time;
    if (!crossed(when)) continue;
    if (events && it.type == ItemType::Nested) {
      if (auto* comp = dynamic_cast<GComponent*>(TargetOf(it))) {
        if (Transition* t = comp->GetTransition(it.text)) {
          if (_reversed)
            t->PlayReverse(std::function<void()>(), it.times);
          else
            t->Play(std::function<void()>(), it.times);
        } else {
          LogWarning("UI: no transition " + it.text + " to play", comp->Name());
        }
      }
    }
    if (events && it.type == ItemType::Sound && !it.text.empty()) Gui().PlaySound(it.text, it.start[0]);
    if (events && !it.label.empty()) {
      auto hook = _hooks.find(it.label);
      if (hook != _hooks.end()) {
        auto call = hook->second;  // the hook may replace itself
        call();
        // The hook may have stopped or restarted this transition; the remaining items belong to
        // the old run and must not fire.
        if (id != _playId || !_playing) return;
      }
    }
  }
}

}  // namespace engine
