// The pointer-to-cell mapping and the gates and retries of the touch input.
#include "board/touch_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/profile_services.h"
#include "engine/di/container.h"

namespace tessary {
namespace {

// The expected cells hold only while this equals GlobalConst::NodeWidth, which the controller
// uses.
constexpr float kNode = 1.27f;

struct Running : IGameRunState {
  bool started = true;
  bool IsGameStart() const override { return started; }
};

class TouchControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container.BindInstance<IGameRunState>(run);
    container.Bind<TouchController>();
    touch = container.Resolve<TouchController>();
    // No camera: screen points are game points. Tiles only in column 2.
    touch->AddTouchBegin([this](const TouchData& d) { return Press("begin", d); });
    touch->AddTouchFind([this](const TouchData& d) { return Press("find", d); });
    touch->AddTouchCorrect([this](const TouchData& d) { return Press("correct", d); });
    touch->AddTouchMove([this](const TouchData& d) { calls.push_back({"move", d.EndPosition}); });
    touch->AddTouchEnd([this](const TouchData& d) { calls.push_back({"end", d.EndPosition}); });
  }
  bool Press(const char* kind, const TouchData& d) {
    calls.push_back({kind, d.StartPosition});
    return d.StartPosition.x == 2 && d.StartPosition.y >= 0;
  }
  struct Call {
    std::string kind;
    engine::Vec2Int cell;
    // Lets EXPECT_EQ compare whole lists of calls, so order, kind and cell are checked at once.
    bool operator==(const Call&) const = default;
  };

  // Declared before the container that is given a reference to it, so it is destroyed after it.
  Running run;
  engine::Container container;
  TouchController* touch = nullptr;
  std::vector<Call> calls;
};

// Three rows reach up to 3 * 1.27 = 3.81. A press at 3.91 or -0.1 is outside and gives the error
// cell, while a drag or release there is clamped to the nearest row. Columns are clamped for both:
// x 99 gives column 3.
TEST_F(TouchControllerTest, PointsMapToCellsPressesWithinTheGridHeight) {
  touch->SetRow_Column(3, 4);
  struct Case {
    engine::Vec2 p;
    bool end;
    engine::Vec2Int cell;
  } cases[] = {
      {{0, 0}, false, {0, 0}},
      {{0.634f, 0.1f}, false, {0, 0}},
      {{0.636f, 0.1f}, false, {1, 0}},
      {{2 * kNode, 2.5f * kNode}, false, {2, 2}},
      {{1, -0.1f}, false, {-1, -1}},
      {{1, 3 * kNode + 0.1f}, false, {-1, -1}},
      {{1, 3 * kNode + 5}, true, {1, 2}},
      {{1, -3}, true, {1, 0}},
      {{-9, 1}, true, {0, 0}},
      {{99, 1}, true, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " end " << c.end);
    EXPECT_EQ(touch->ConvertStagePos(c.p, c.end), c.cell);
  }
}

TEST_F(TouchControllerTest, NothingIsCalledUnlessTheGameRunsAndInputStarted) {
  // One gate is closed at a time: here the game runs but SetRow_Column has not been called, and in
  // the second poll input is started but the game is not running.
  touch->Poll(true, false, true, {2 * kNode, 0.5f});
  run.started = true;
  touch->SetRow_Column(3, 4);
  run.started = false;
  touch->Poll(true, false, true, {2 * kNode, 0.5f});
  EXPECT_TRUE(calls.empty());
}

TEST_F(TouchControllerTest, ARefusedPressIsRetriedInTheNeighbourColumnThenFoundBySliding) {
  touch->SetRow_Column(3, 4);
  // Right half of column 1: begin refused, correct on column 2 accepted.
  touch->Poll(true, false, true, {1 * kNode + 0.3f, 0.5f});
  // x is 1.57, and (1.57 + 0.635) / 1.27 is about 1.74, so column 1. Its centre at 1.27 lies left
  // of the point, so the retry goes to column 2, and the accepted cell replaces the refused one in
  // Data().
  EXPECT_EQ(calls, (std::vector<Call>{{"begin", {1, 0}}, {"correct", {2, 0}}}));
  EXPECT_TRUE(touch->TouchOnNode());
  EXPECT_EQ(touch->Data().StartPosition, (engine::Vec2Int{2, 0}));
  // A height of 9 is far above the grid, but a drag is clamped and not refused, so it reports row
  // 2.
  touch->Poll(false, false, true, {3 * kNode, 9});
  touch->Poll(false, true, false, {3 * kNode, 9});
  EXPECT_EQ(calls.back(), (Call{"end", {3, 2}}));
  EXPECT_FALSE(touch->TouchOnNode());

  // On column 0's centre line: refused without retry; sliding onto column 2 finds it.
  calls.clear();
  touch->Poll(true, false, true, {0, 0.5f});
  EXPECT_EQ(calls, (std::vector<Call>{{"begin", {0, 0}}}));
  // No press was accepted, so a held pointer goes to the find callbacks and not to move.
  touch->Poll(false, false, true, {2 * kNode, 0.5f});
  EXPECT_EQ(calls.back(), (Call{"find", {2, 0}}));
  EXPECT_TRUE(touch->TouchOnNode());
  // Stop during the hold keeps the press; started again, the hold is a drag.
  touch->Stop();
  touch->Poll(false, false, true, {2 * kNode, 0.5f});
  // Still the begin and the find from before: the poll while stopped added nothing.
  EXPECT_EQ(calls.size(), 2u);
  touch->SetRow_Column(3, 4);
  touch->Poll(false, false, true, {2 * kNode, 0.5f});
  EXPECT_EQ(calls.back().kind, "move");
}

}  // namespace
}  // namespace tessary
