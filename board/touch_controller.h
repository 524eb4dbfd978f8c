#pragma once
// The primary pointer as grid cells for the play flow: one poll per frame, points converted
// through the game camera and mapped to cells, five callback lists (begin, find and correct
// answer whether a tile was pressed; move and end). It runs only while a level is in play
// and input was started (SetRow_Column) and not stopped.
//
// It reads from the container (Inject): CameraController, IGameRunState and engine::Input.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/lifecycle.h"

namespace engine {
class Container;
class Input;
}  // namespace engine

namespace tessary {

class CameraController;
class IGameRunState;

// Phases: 0 began (press or find), 1 moved, 3 ended, 4 cancelled.
struct TouchData {
  int32_t Phase = 4;
  engine::Vec2 RawStartPosition{-1, -1};
  engine::Vec2Int StartPosition{-1, -1};
  engine::Vec2 RawEndPosition{-1, -1};
  engine::Vec2Int EndPosition{-1, -1};
};

class TouchController : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
 public:
  using PressCallback = std::function<bool(const TouchData&)>;
  using MoveCallback = std::function<void(const TouchData&)>;
  using Token = int;

  static constexpr float halfWidth = 0.635f;
  static constexpr float halfHeight = 0.635f;

  void Inject(engine::Container& container);
  void Initialize() override {}
  void Tick() override;
  void Dispose() override {}

  // Callbacks are removed by the token their Add returned.
  Token AddTouchBegin(PressCallback cb) { return Add(_touchBegin, std::move(cb)); }
  Token AddTouchFind(PressCallback cb) { return Add(_touchFind, std::move(cb)); }
  Token AddTouchCorrect(PressCallback cb) { return Add(_touchCorrect, std::move(cb)); }
  Token AddTouchMove(MoveCallback cb) { return Add(_touchMove, std::move(cb)); }
  Token AddTouchEnd(MoveCallback cb) { return Add(_touchEnd, std::move(cb)); }
  void RemoveTouchBegin(Token t) { Remove(_touchBegin, t); }
  void RemoveTouchFind(Token t) { Remove(_touchFind, t); }
  void RemoveTouchCorrect(Token t) { Remove(_touchCorrect, t); }
  void RemoveTouchMove(Token t) { Remove(_touchMove, t); }
  void RemoveTouchEnd(Token t) { Remove(_touchEnd, t); }

  void SetRow_Column(int32_t rows, int32_t columns);
  void Stop();
  engine::Vec2Int ConvertStagePos(engine::Vec2 p, bool end) const;

  // The poll, with the pointer's state handed in (Tick reads it from engine::Input).
  void Poll(bool down, bool up, bool held, engine::Vec2 screen);

  const TouchData& Data() const { return _touchData; }
  bool TouchOnNode() const { return _touchOnNode; }
  bool Started() const { return _start; }

 private:
  template <class F>
  struct List {
    std::vector<std::pair<Token, F>> entries;
  };
  template <class F>
  Token Add(List<F>& list, F cb) {
    list.entries.emplace_back(++_nextToken, std::move(cb));
    return _nextToken;
  }
  template <class F>
  static void Remove(List<F>& list, Token t) {
    std::erase_if(list.entries, [t](const auto& e) { return e.first == t; });
  }
  static bool Call(const List<PressCallback>& list, const TouchData& data);
  static void Call(const List<MoveCallback>& list, const TouchData& data);
  void BeganOnNode(engine::Vec2 screen, const List<PressCallback>& list);
  void DragOrRelease(engine::Vec2 screen, int32_t phase, const List<MoveCallback>& list);

  CameraController* _cameraController = nullptr;
  IGameRunState* _gameManager = nullptr;
  engine::Input* _input = nullptr;
  TouchData _touchData;
  List<PressCallback> _touchBegin, _touchFind, _touchCorrect;
  List<MoveCallback> _touchMove, _touchEnd;
  bool _touchOnNode = false;
  int32_t _row = 0;
  int32_t _column = 0;
  bool _start = false;
  Token _nextToken = 0;
};

}  // namespace tessary
