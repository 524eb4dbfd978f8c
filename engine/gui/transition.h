#pragma once
// A transition: a component's timeline of tweens and set-at-once changes of its children
// (position, size, scale, pivot, alpha, rotation, colour, visibility, shakes, nested
// transitions, sounds) with labels. It plays forwards or backwards, a number of times,
// after a delay; hooks run when the playhead crosses a label. Time comes from the
// toolkit's tween steps (engine::UITweens().Step), like every toolkit tween.
//
//   t->Play([this] { OnShown(); });
//   t->SetHook("hit", [this] { Shake(); });
//   t->Stop(true, false);  // jump to the end, no completion callback
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/gui/gui_ticker.h"
#include "engine/tween/ease.h"

namespace engine {

class GComponent;
class GObject;

class Transition {
 public:
  Transition(GComponent* owner, std::string name);
  ~Transition();
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  const std::string& Name() const { return _name; }
  GComponent* Owner() const { return _owner; }

  // Plays times times (-1: without end) after delay seconds; onComplete runs after the
  // last. Playing again while it plays starts over (the earlier completion is dropped).
  void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  void Play(int times, float delay, std::function<void()> onComplete = {});
  // The same timeline from its end to its start.
  void PlayReverse(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  // setToComplete: jump every item to where the play would end; processCallback: run the
  // completion callback.
  void Stop(bool setToComplete = true, bool processCallback = false);
  bool Playing() const { return _playing; }
  void SetPaused(bool paused) { _paused = paused; }
  bool Paused() const { return _paused; }
  bool Reversed() const { return _reversed; }

  // Runs callback whenever the playhead crosses the label; an empty callback removes it.
  void SetHook(std::string_view label, std::function<void()> callback);
  void ClearHooks() { _hooks.clear(); }
  // The time of a label, or nothing when there is no such label.
  std::optional<float> GetLabelTime(std::string_view label) const;
  // The end of the last item, seconds.
  float TotalDuration() const { return _total; }
  // Current playhead, seconds from the start.
  float Time() const { return _time; }

  // [toolkit internals]
  // Reads the package description's items; children are found among the owner's.
  void Setup(const nlohmann::json& desc);
  // Called as the owner goes onto or off the root (auto-play).
  void OnOwnerStage(bool onStage);

 private:
  enum class ItemType { XY, Size, Scale, Pivot, Alpha, Rotation, Color, Visible, Shake, Nested, Sound, Mark };
  struct Item {
    float time = 0;
    std::string targetId;
    ItemType type = ItemType::Mark;
    std::string label;
    bool tween = false;
    float duration = 0;
    Ease ease = kDefaultEase;
    int repeat = 0;
    bool yoyo = false;
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    bool startSet[2] = {true, true};  // xy/size: false keeps the value at play start
    bool endSet[2] = {true, true};
    bool flag = false;        // visible
    std::string text;         // nested transition name, sound path
    int times = 1;            // nested
    float amplitude = 0;      // shake
    float captured[2] = {0, 0};
    Vec2 shakeOffset;
  };
  struct Track {  // the tween and set items of one target and property, by time
    std::vector<size_t> items;
  };

  GObject* TargetOf(const Item& item) const;
  float Span(const Item& item) const;
  void Start(bool reversed, std::function<void()> onComplete, int times, float delay);
  void BeginPass();
  void Tick(float dt);
  void ApplyTracks(float time);
  void ApplyValue(Item& item, float local);
  void Fire(float from, float to, bool events);
  void Shakes(float time);
  void RemoveShakes();
  void EndPass();
  void Finish();

  GComponent* _owner;
  std::string _name;
  std::vector<Item> _items;
  std::vector<Track> _tracks;
  std::map<std::string, std::function<void()>, std::less<>> _hooks;
  float _total = 0;
  bool _autoPlay = false;
  int _autoPlayTimes = 1;
  float _autoPlayDelay = 0;

  bool _playing = false;
  bool _paused = false;
  bool _reversed = false;
  int _timesLeft = 0;
  float _delayLeft = 0;
  float _time = 0;
  bool _passStarted = false;
  int _playId = 0;  // changes at every play and stop, so callbacks that replay are noticed
  std::function<void()> _onComplete;
  detail::GuiTicker _ticker;
};

}  // namespace engine
