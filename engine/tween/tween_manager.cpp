/*
 * Plays tweens and sequences held in a pool of slots addressed by index and generation. Step walks
 * the top-level entries, and Advance sends each to GotoTween or to StepSequence, which drives
 * nested tweens through PlayPass and Rewind. An entry that reaches its end goes to KillEntry,
 * which releases the slot and runs the kill callbacks. User code may kill or make tweens while it
 * is called, so the playing code checks Find again afterwards, and Busy scopes keep released slots
 * from being recycled until the outermost one ends.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

// Index
// [SECTION] Entries
// [SECTION] Handles
// [SECTION] Making tweens
// [SECTION] Playing tweens
// [SECTION] Playing sequences
// [SECTION] Killing

namespace engine {

// [SECTION] Entries

namespace {
// Lets float frame deltas that add up to a duration reach it.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// One element of a sequence's timeline: a nested tween or a callback.
struct TweenManager::Child {
  // A plain index is enough, since a nested tween is released only together with its sequence.
  int32_t entry = -1;  // the nested tween; -1 for a callback
  std::function<void()> callback;
  float start = 0;    // seconds on the timeline
  // An endless tween counts as one loop, which keeps the timeline finite. A delay of 0.25 and two
  // loops of 0.5 give 1.25.
  float length = 0;   // the tween's delay plus all its loops
  // Forward passes skip the element while this is set. Rewind and backward passes clear it, so
  // that a later loop plays it again.
  bool done = false;  // reached its end in the current pass
};

// One slot, used for a tween or a sequence as isSequence says. Entries are allocated one by one,
// so an Entry& stays valid when a callback makes tweens and _entries grows.
struct TweenManager::Entry {
  // Never 0, which is the generation of a default handle.
  uint32_t generation = 1;
  bool alive = false;
  bool isSequence = false;
  // Settings.
  float duration = 0;  // one loop; a sequence: its timeline's length
  // Tweens compare elapsed with this; sequences count delayLeft down instead.
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseFunction customEase;
  bool unscaled = false;
  TweenId id;
  const void* owner = nullptr;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::unique_ptr<detail::TweenTarget> target;
  // State.
  double elapsed = 0;  // a tween: seconds since it began to be stepped, delay included
  // Stays set when a sequence rewinds the tween, so the start value is captured and onStart runs
  // once, not once per loop of the sequence.
  bool started = false;
  bool captured = false;
  // Set before onComplete runs and cleared when a sequence plays the tween again.
  bool completed = false;
  bool killing = false;
  int32_t parent = -1;  // the sequence playing this tween
  // A sequence.
  std::vector<Child> children;
  // Each call that adds an element or an interval updates it. After AppendInterval it is the
  // interval's start, so Join then runs alongside the pause.
  float lastStart = 0;  // where Join inserts
  float delayLeft = 0;
  int loop = 0;      // current loop
  // Counts up in backward yoyo loops too; PlayPass mirrors it onto the timeline.
  double local = 0;  // seconds into the current loop
  double played = 0;
};

// Callbacks and steps run inside a Busy scope; slots are recycled when the last one ends.
class TweenManager::Busy {
 public:
  // Scopes nest: a Kill called from a callback during Step opens an inner one, and only the end of
  // the outer one flushes.
  explicit Busy(TweenManager& m) : _m(m) { ++_m._busy; }
  ~Busy() {
    if (--_m._busy == 0) _m.Flush();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenManager& _m;
};

TweenManager::TweenManager() = default;

// Holding _busy at 1 keeps a scope opened by the destructor of a captured object from reaching 0
// and starting Flush while _entries is being cleared.
TweenManager::~TweenManager() {
  // Nothing is called back: the manager is going away with everything in it.
  _busy = 1;
  _entries.clear();
}

TweenManager& Tweens() {
  static TweenManager* manager = new TweenManager();  // never destroyed: owners may outlive main()
  return *manager;
}

TweenManager& UITweens() {
  static TweenManager* manager = new TweenManager();  // as above
  return *manager;
}

// Null for a stale handle: Release raises the generation, so a slot that was reused no longer
// matches old handles.
TweenManager::Entry* TweenManager::Find(uint32_t index, uint32_t generation) {
  if (index >= _entries.size()) return nullptr;
  Entry* e = _entries[index].get();
  return e->alive && e->generation == generation ? e : nullptr;
}

const TweenManager::Entry* TweenManager::Find(uint32_t index, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->Find(index, generation);
}

bool detail::IsTweenActive(const TweenManager* manager, uint32_t index, uint32_t generation) {
  if (!manager) return false;
  const TweenManager::Entry* e = manager->Find(index, generation);
  // A completed entry may still be alive, for instance while its onComplete runs or while its
  // sequence plays on.
  return e && !e->completed;
}

// A recycled slot was reset by Flush except for its generation, so both branches give an entry
// with default settings.
uint32_t TweenManager::Allocate() {
  uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(_entries.size());
    _entries.push_back(std::make_unique<Entry>());
  }
  _entries[index]->alive = true;
  _active.push_back(index);
  return index;
}

void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
  _active.reserve(tweens + sequences);
  _entries.reserve(tweens + sequences);
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (uint32_t index : _active) {
    const Entry& e = *_entries[index];
    // A tween that joined a sequence stays in _active until the next Flush, so nested ones are
    // filtered out here and in the queries below.
    n += (e.alive && e.parent < 0) ? 1 : 0;
  }
  return n;
}

bool TweenManager::IsTweening(const TweenId& id) const {
  if (id.IsEmpty()) return false;
  for (uint32_t index : _active) {
    const Entry& e = *_entries[index];
    if (e.alive && e.parent < 0 && e.id == id) return true;
  }
  return false;
}

bool TweenManager::IsOwnerTweening(const void* owner) const {
  if (!owner) return false;
  for (uint32_t index : _active) {
    const Entry& e = *_entries[index];
    if (e.alive && e.parent < 0 && e.owner == owner) return true;
  }
  return false;
}

// Recycles the slots released since the last flush. It repeats because destroying an entry can
// destroy captured objects that kill further tweens, and these add to _released again.
void TweenManager::Flush() {
  if (_flushing) return;  // destructors of callbacks may kill more: the loop below takes them
  _flushing = true;
  do {
    // Drop dead and nested entries from the top-level list before any slot is reused.
    std::erase_if(_active, [this](uint32_t index) {
      const Entry& e = *_entries[index];
      return !e.alive || e.parent >= 0;
    });
    std::vector<uint32_t> released;
    // Taken out by swap, because _released may grow while the loop runs.
    released.swap(_released);
    for (uint32_t index : released) {
      Entry old = std::move(*_entries[index]);
      Entry& fresh = *_entries[index];
      fresh = Entry();
      // The generation survives the reset; starting again at 1 could make an old handle match the
      // slot's next tween.
      fresh.generation = old.generation;
      _freeSlots.push_back(index);
      // `old` goes here, running the destructors of whatever its callbacks captured.
    }
  } while (!_released.empty());
  _flushing = false;
}

// [SECTION] Handles

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) {
    e->ease = ease;
    // A custom curve takes precedence over ease when played, so choosing a preset has to clear it.
    e->customEase = nullptr;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetEase(EaseFunction curve) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->customEase = std::move(curve);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!e) return self();
  if (e->started || e->parent >= 0) {
    LogWarning("Tween delay changed after it started or joined a sequence; ignored");
    return self();
  }
  e->delay = std::max(0.0f, seconds);
  // The countdown was set when the entry was made and must follow the new delay.
  e->delayLeft = e->delay;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!e) return self();
  if (e->parent >= 0) {
    LogWarning("Tween loops changed after it joined a sequence; ignored");
    return self();
  }
  // Any negative count means endless and 0 becomes one loop.
  e->loops = loops < 0 ? -1 : std::max(1, loops);
  e->loopType = type;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetId(TweenId id) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->id = std::move(id);
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetOwner(const void* owner) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->owner = owner;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetUnscaled(bool unscaled) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->onStart = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
  if (auto* e = _manager ? _manager->Find(_index, _generation) : nullptr) e->onKill = std::move(callback);
  return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!e) return;
  if (e->parent >= 0) {
    LogWarning("A tween inside a sequence is killed with its sequence; ignored");
    return;
  }
  // Kept open through the call, so the entry's memory is not reset while KillEntry and its
  // callbacks still use it.
  TweenManager::Busy busy(*_manager);
  _manager->KillEntry(_index, complete);
}

template <class Self>
void TweenControls<Self>::Complete() {
  Kill(true);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
  return detail::IsTweenActive(_manager, _index, _generation);
}

template <class Self>
bool TweenControls<Self>::IsStarted() const {
  const auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  return e && e->started;
}

template <class Self>
float TweenControls<Self>::Duration() const {
  const auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  return e ? e->duration : 0;
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
  const auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!e) return 0;
  if (e->isSequence) return static_cast<float>(e->played);
  // A tween's elapsed includes its delay: 0.7 s with a delay of 0.5 reports 0.2. During the delay
  // it reports 0.
  return static_cast<float>(std::max(0.0, e->elapsed - e->delay));
}

template <class Self>
const TweenId& TweenControls<Self>::Id() const {
  // Gives stale handles something that outlives the call, as a reference is returned.
  static const TweenId none;
  const auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  return e ? e->id : none;
}

// The member templates are defined only here, so both handle types are instantiated here for the
// other translation units.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween& Tween::SetRelative(bool relative) {
  auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!e) return *this;
  if (e->captured) {
    LogWarning("Tween made relative after it started; ignored");
    return *this;
  }
  e->target->SetRelative(relative);
  return *this;
}

Tween& Tween::From(bool relative) {
  auto* e = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!e) return *this;
  if (e->captured) {
    LogWarning("Tween turned into a From tween after it started; ignored");
    return *this;
  }
  // Turning the tween round reads and writes the value through user code, which may kill tweens.
  TweenManager::Busy busy(*_manager);
  if (!e->target->MakeFrom(relative)) LogWarning("Only tweens with a getter can play From; ignored");
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  // A negative time asks AddChild for the current end of the timeline; this is why Insert clamps
  // its time to 0.
  if (_manager) _manager->AddChild(_index, _generation, tween, -1, false);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = _manager ? _manager->Find(_index, _generation) : nullptr) {
    _manager->AddChild(_index, _generation, tween, s->lastStart, false);
  }
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  if (_manager) _manager->AddChild(_index, _generation, tween, std::max(0.0f, time), false);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (_manager) _manager->AddChild(_index, _generation, tween, 0, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* s = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!s || s->started) return *this;
  // Set before the duration grows, so it is the start of the gap and not its end.
  s->lastStart = s->duration;
  s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!s || s->started) return *this;
  seconds = std::max(0.0f, seconds);
  for (auto& c : s->children) c.start += seconds;
  s->duration += seconds;
  s->lastStart = 0;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto* s = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!s) return *this;
  return InsertCallback(s->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  auto* s = _manager ? _manager->Find(_index, _generation) : nullptr;
  if (!s) return *this;
  if (s->started) {
    LogWarning("Callback added to a sequence that already started; ignored");
    return *this;
  }
  TweenManager::Child c;
  c.callback = std::move(callback);
  c.start = std::max(0.0f, time);
  s->children.push_back(std::move(c));
  s->lastStart = std::max(0.0f, time);
  // A callback has no length, but one placed past the end extends the timeline to its time. At 3 s
  // on a 2 s timeline the duration becomes 3.
  s->duration = std::max(s->duration, s->lastStart);
  return *this;
}

void TweenManager::AddChild(uint32_t sequence, uint32_t sequenceGeneration, const Tween& tween, float time,
                            bool prepend) {
  Entry* s = Find(sequence, sequenceGeneration);
  if (!s) return;
  if (s->started) {
    LogWarning("Tween added to a sequence that already started; ignored");
    return;
  }
  Entry* t = tween._manager == this ? Find(tween._index, tween._generation) : nullptr;
  // The elapsed test also rejects a tween that has been stepped but is still waiting in its delay.
  if (!t || t->isSequence || t->parent >= 0 || t->started || t->elapsed > 0) {
    LogWarning("Only a fresh tween, not yet started nor in a sequence, can join a sequence; ignored");
    return;
  }
  Child c;
  c.entry = static_cast<int32_t>(tween._index);
  // Fixed here for good, which is why delay and loop changes are refused once parent is set.
  c.length = t->delay + t->duration * static_cast<float>(t->loops < 0 ? 1 : t->loops);
  if (prepend) {
    for (auto& other : s->children) other.start += c.length;
    s->duration += c.length;
    c.start = 0;
  } else {
    c.start = time < 0 ? s->duration : time;
    // An element that fits inside the timeline leaves the duration alone: 0.5 s inserted at 0.25
    // ends at 0.75 and does not change a length of 2.
    s->duration = std::max(s->duration, c.start + c.length);
  }
  s->lastStart = c.start;
  // From now on Step, the kills and the queries pass over the tween, and only the sequence moves
  // it.
  t->parent = static_cast<int32_t>(sequence);
  s->children.push_back(std::move(c));
}

// [SECTION] Making tweens

void TweenManager::Apply(Entry& e, const TweenSettings& settings) {
  e.delay = std::max(0.0f, settings.delay);
  e.delayLeft = e.delay;
  e.ease = settings.ease;
  e.customEase = settings.customEase;
  e.loops = settings.loops < 0 ? -1 : std::max(1, settings.loops);
  e.loopType = settings.loopType;
  e.unscaled = settings.unscaled;
  e.id = settings.id;
  e.owner = settings.owner;
  e.onStart = settings.onStart;
  e.onUpdate = settings.onUpdate;
  e.onComplete = settings.onComplete;
  e.onKill = settings.onKill;
}

Tween TweenManager::MakeTween(std::unique_ptr<detail::TweenTarget> target, float duration,
                              const TweenSettings& settings) {
  uint32_t index = Allocate();
  Entry& e = *_entries[index];
  Apply(e, settings);
  e.duration = std::max(0.0f, duration);
  e.target = std::move(target);
  if (settings.relative) e.target->SetRelative(true);
  return Tween(this, index, e.generation);
}

Tween TweenManager::Path(Getter<Vec3> getter, Setter<Vec3> setter, std::vector<Vec3> wayPoints,
                         float duration, PathType type, int resolution, const TweenSettings& settings) {
  if (!getter || !setter) {
    LogError("Path tween made without a getter or a setter; skipped");
    return {};
  }
  return MakeTween(std::make_unique<detail::PathTarget>(std::move(getter), std::move(setter),
                                                        std::move(wayPoints), type, resolution),
                   duration, settings);
}

// A tween of zero length that completes at the first step to reach the delay. The arguments
// override the delay and onComplete of the settings.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, const TweenSettings& settings) {
  TweenSettings s = settings;
  s.delay = delay;
  s.onComplete = std::move(callback);
  return MakeTween(std::make_unique<detail::NoTarget>(), 0, s);
}

Sequence TweenManager::NewSequence(const TweenSettings& settings) {
  uint32_t index = Allocate();
  Entry& e = *_entries[index];
  Apply(e, settings);
  e.isSequence = true;
  return Sequence(this, index, e.generation);
}

// [SECTION] Playing tweens

bool TweenManager::Invoke(uint32_t index, uint32_t generation, const std::function<void()>& callback) {
  if (callback) {
    std::function<void()> call = callback;  // the handle may replace the callback while it runs
    call();
  }
  // False means that the callback killed its own tween or sequence, and the caller must stop
  // playing it.
  return Find(index, generation) != nullptr;
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
  Busy busy(*this);
  size_t count = _active.size();  // tweens made during the step wait for the next one
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = _active[i];
    const Entry& e = *_entries[index];
    if (!e.alive || e.parent >= 0) continue;
    // The clock is chosen for top-level entries only; nested tweens follow their sequence's time.
    Advance(index, e.unscaled ? unscaledDeltaTime : deltaTime);
  }
}

void TweenManager::Advance(uint32_t index, float dt) {
  Entry& e = *_entries[index];
  uint32_t generation = e.generation;
  bool done;
  if (e.isSequence) {
    done = StepSequence(index, dt, false);
  } else {
    e.elapsed += dt;
    done = GotoTween(index, e.elapsed, true);
  }
  if (done && Find(index, generation)) KillEntry(index, false);
}

// Plays a tween to `time` (seconds from its start, delay included) and answers whether
// it reached its end. toLoopEnd jumps to the end (of the current loop when endless).
bool TweenManager::GotoTween(uint32_t index, double time, bool callbacks, bool toLoopEnd) {
  Entry& e = *_entries[index];
  uint32_t generation = e.generation;
  if (time < e.delay && !toLoopEnd) {
    // Puts the start value back. A tween that never started has captured nothing to restore.
    if (e.started && e.captured) {  // rewound by its sequence to before its delay
      e.target->Apply(e.customEase ? e.customEase(0) : Evaluate(e.ease, 0), 0);
    }
    return false;
  }
  if (!e.started) {
    e.started = true;
    if (!e.captured) {
      e.captured = true;
      e.target->Capture();
      // Capture may run user code, which could have killed the tween.
      if (!Find(index, generation)) return false;
    }
    if (callbacks && !Invoke(index, generation, e.onStart)) return false;
  }
  // A nested endless tween plays one loop, matching the length AddChild reserved for it.
  int loops = e.loops < 0 && e.parent >= 0 ? 1 : e.loops;
  double p = std::max(0.0, time - e.delay);
  double d = e.duration;
  bool done;
  int loop;
  float t;
  // With no duration there is nothing to divide by, so it goes straight to the end of its last
  // loop. Two yoyo loops give loop 1, and t is flipped to 0 below. An endless one completes at
  // once.
  if (d <= 0) {
    done = true;
    loop = loops > 0 ? loops - 1 : 0;
    t = 1;
  } else {
    double total = loops < 0 ? std::numeric_limits<double>::infinity() : d * loops;
    // An endless tween of 1 s at 2.3 s goes to (2 + 1) × 1 = 3 s, the end of its third loop.
    if (toLoopEnd) p = loops < 0 ? (std::floor(p / d) + 1) * d : total;
    done = toLoopEnd || p >= total - kTimeEpsilon;
    // Snaps away the tolerance, so that the final value is exactly the end of the curve.
    if (done && loops > 0 && !toLoopEnd) p = total;
    if (p > total) p = total;
    loop = static_cast<int>(std::floor(p / d));
    double local = p - loop * d;
    // At 3 s of three 1 s loops the floor gives loop 3, local 0; this turns it into loop 2, local
    // 1, hence t = 1. A boundary between loops is left alone and starts the next one at t = 0.
    if (done && loop > 0 && local <= 1e-9) {  // the end of the last loop, not the start of another
      --loop;
      local = d;
    }
    t = static_cast<float>(local / d);
  }
  // Odd loops run backward: with t = 0.2 in the second loop, the curve is read at 0.8.
  if (e.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  float eased = e.customEase ? e.customEase(t) : Evaluate(e.ease, t);
  int increment = e.loopType == LoopType::Incremental && e.target->Incremental() ? loop : 0;
  e.target->Apply(eased, increment);
  if (!Find(index, generation)) return false;
  if (callbacks && !Invoke(index, generation, e.onUpdate)) return false;
  if (done && !e.completed) {
    // Set first, so the handle already answers "not active" inside its own onComplete.
    e.completed = true;
    if (callbacks && !Invoke(index, generation, e.onComplete)) return false;
  }
  return done;
}

// [SECTION] Playing sequences

// Advances a sequence by dt (toEnd: to its end, or the end of the current loop when
// endless) and answers whether it reached its end.
bool TweenManager::StepSequence(uint32_t index, float dt, bool toEnd) {
  Entry& s = *_entries[index];
  uint32_t generation = s.generation;
  double remaining = dt;
  if (!s.started) {
    if (!toEnd) {
      s.delayLeft -= dt;
      if (s.delayLeft > 0) return false;
      // Time beyond the delay goes into the first loop: 0.1 s left and a step of 0.25 play 0.15 s.
      remaining = -s.delayLeft;
    }
    s.delayLeft = 0;
    // Set before onStart, so callbacks cannot add elements. PlayPass holds references into
    // children while callbacks run and relies on this.
    s.started = true;
    if (!Invoke(index, generation, s.onStart)) return false;
  }
  float length = s.duration;
  bool done = false;
  // An empty timeline, or one with callbacks at 0 only, is played once whatever its loop count.
  if (length <= 0) {
    PlayPass(index, 0, 0, true, true);
    if (!Find(index, generation)) return false;
    done = true;
  } else {
    if (toEnd) {
      // Adds the time still to play: with three loops of 1 s, at 0.25 in the second, (3 - 1) × 1 -
      // 0.25 = 1.75, which brings 1.25 to 3.
      s.played += s.loops < 0 ? length - s.local : (s.loops - s.loop) * static_cast<double>(length) - s.local;
      remaining = std::numeric_limits<double>::infinity();  // every pass runs to its loop's end
    } else {
      s.played += remaining;
      if (s.loops < 0 && remaining > 4.0 * length) {
        // Spares a very long step from playing each loop. With a length of 1, 5.3 becomes 1.3:
        // both cross an odd number of loop ends, so the direction comes out the same.
        remaining = std::fmod(remaining, 2.0 * length);  // keeps the yoyo direction
      }
    }
    for (;;) {
      bool forward = !(s.loopType == LoopType::Yoyo && s.loop % 2 == 1);
      double toLoopEnd = length - s.local;
      // A step that falls short of the loop's end by no more than the tolerance counts as reaching
      // it.
      if (remaining < toLoopEnd - kTimeEpsilon) {
        double next = s.local + remaining;
        PlayPass(index, s.local, next, forward, true);
        if (!Find(index, generation)) return false;
        s.local = next;
        break;
      }
      // Each loop is played right to its end before the next begins, so a long step does not skip
      // the callbacks near the end.
      PlayPass(index, s.local, length, forward, true);
      if (!Find(index, generation)) return false;
      remaining = std::max(0.0, remaining - toLoopEnd);
      s.local = length;
      if (toEnd && s.loops < 0) {
        done = true;
        break;
      }
      if (s.loops > 0 && s.loop + 1 >= s.loops) {
        done = true;
        break;
      }
      ++s.loop;
      s.local = 0;
      // A yoyo loop continues from where the last one stopped; its backward passes clear the done
      // flags themselves.
      if (s.loopType != LoopType::Yoyo) {
        Rewind(index);
        if (!Find(index, generation)) return false;
      }
    }
  }
  // Once per step, however many loops the step crossed.
  if (!Invoke(index, generation, s.onUpdate)) return false;
  if (done && !s.completed) {
    s.completed = true;
    if (!Invoke(index, generation, s.onComplete)) return false;
  }
  return done;
}

// Plays the sequence's local time from `from` to `to` in the loop's direction.
void TweenManager::PlayPass(uint32_t sequence, double from, double to, bool forward, bool callbacks) {
  Entry& s = *_entries[sequence];
  uint32_t generation = s.generation;
  double length = s.duration;
  if (forward) {
    for (size_t i = 0; i < s.children.size(); ++i) {
      Child& c = s.children[i];
      // Elements are visited in the order they were added, not sorted by start time. One already
      // finished in this pass gets no further updates.
      if (c.done || c.start > to + kTimeEpsilon) continue;
      if (c.entry < 0) {
        // Marked before the call, so it fires once in the pass.
        c.done = true;
        if (callbacks && !Invoke(sequence, generation, c.callback)) return;
        continue;
      }
      bool finished = GotoTween(static_cast<uint32_t>(c.entry), to - c.start, callbacks);
      if (!Find(sequence, generation)) return;
      if (finished) c.done = true;
    }
    return;
  }
  // Backwards: timeline times run from length - from down to length - to.
  double high = length - from;
  double low = length - to;
  for (size_t i = s.children.size(); i-- > 0;) {
    Child& c = s.children[i];
    if (c.entry < 0) {
      if (c.start >= low) c.done = false;  // fires again on the next forward pass
      continue;
    }
    // One that starts after the window is already back at its start, and one that ends before it
    // has not been reached yet.
    if (c.start > high || c.start + c.length < low) continue;
    Entry& child = *_entries[static_cast<uint32_t>(c.entry)];
    // Entered from its end, so it has to play again on the next forward pass.
    if (low < c.start + c.length) {
      c.done = false;
      child.completed = false;
    }
    // Clamped to 0 when the window passes the tween's start, which leaves it on its start value.
    GotoTween(static_cast<uint32_t>(c.entry), std::max(0.0, low - c.start), false);
    if (!Find(sequence, generation)) return;
  }
}

// Back to the start of the timeline for the next loop, last element first.
void TweenManager::Rewind(uint32_t sequence) {
  Entry& s = *_entries[sequence];
  uint32_t generation = s.generation;
  // The order matters for tweens chained on one value. For 0 to 10 and then 10 to 4, the second
  // puts back 10 and the first then 0; the other way round would leave 10.
  for (size_t i = s.children.size(); i-- > 0;) {
    Child& c = s.children[i];
    c.done = false;
    if (c.entry < 0) continue;
    Entry& child = *_entries[static_cast<uint32_t>(c.entry)];
    child.completed = false;
    if (!child.started) continue;
    GotoTween(static_cast<uint32_t>(c.entry), 0, false);
    // A tween with neither delay nor duration completes even at time 0, so the flag is cleared
    // again.
    child.completed = false;
    if (!Find(sequence, generation)) return;
  }
}

// [SECTION] Killing

void TweenManager::CompleteEntry(uint32_t index) {
  Entry& e = *_entries[index];
  if (e.completed) return;
  if (e.isSequence) {
    // The step length does not matter here, since going to the end replaces the remaining time.
    StepSequence(index, 0, true);
  } else {
    GotoTween(index, e.elapsed, true, true);
  }
}

// Makes every handle to the slot stale at once, but leaves its contents in place until Flush. The
// generation skips 0 when it wraps.
void TweenManager::Release(uint32_t index) {
  Entry& e = *_entries[index];
  e.alive = false;
  if (++e.generation == 0) e.generation = 1;
  _released.push_back(index);
}

// Ends an entry, whether it was killed or ran out, so onKill also follows a normal completion. The
// caller must hold a Busy scope, because the entry is still used after user code has run.
void TweenManager::KillEntry(uint32_t index, bool complete) {
  Entry& e = *_entries[index];
  if (!e.alive || e.killing) return;
  uint32_t generation = e.generation;
  e.killing = true;  // callbacks run from here on cannot kill or complete it again
  if (complete && !e.completed) {
    CompleteEntry(index);
    if (!Find(index, generation)) return;
  }
  // The callbacks are gathered first and run after all the releases, so inside them the handles of
  // the sequence and its tweens are already stale. Those of nested tweens run before the
  // sequence's own.
  std::function<void()> onKill = e.onKill;
  std::vector<std::function<void()>> childKills;
  for (const Child& c : e.children) {
    if (c.entry < 0) continue;
    Entry& child = *_entries[static_cast<uint32_t>(c.entry)];
    if (!child.alive) continue;
    if (child.onKill) childKills.push_back(child.onKill);
    Release(static_cast<uint32_t>(c.entry));
  }
  Release(index);
  for (auto& call : childKills) call();
  if (onKill) onKill();
}

// Kills the top-level entries that pred accepts and returns how many; tweens inside a killed
// sequence are not counted.
template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  Busy busy(*this);
  int killed = 0;
  // Tweens made by the callbacks of this kill lie beyond the count and survive it.
  size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = _active[i];
    Entry& e = *_entries[index];
    if (!e.alive || e.killing || e.parent >= 0 || !pred(e)) continue;
    KillEntry(index, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
  if (id.IsEmpty()) return 0;
  return KillWhere([&](const Entry& e) { return e.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const Entry&) { return true; }, complete);
}

int TweenManager::KillAllExcept(std::initializer_list<TweenId> keep, bool complete) {
  return KillWhere(
      [&](const Entry& e) {
        // Empty ids in keep are ignored. Otherwise one of them would equal the id of every unnamed
        // tween and spare them all.
        return std::none_of(keep.begin(), keep.end(),
                            [&](const TweenId& id) { return !id.IsEmpty() && e.id == id; });
      },
      complete);
}

int TweenManager::KillOwner(const void* owner, bool complete) {
  // Null is the owner of tweens that were given none, so it must not match them.
  if (!owner) return 0;
  return KillWhere([&](const Entry& e) { return e.owner == owner; }, complete);
}

int TweenManager::Complete(const TweenId& id) { return Kill(id, true); }

}  // namespace engine
