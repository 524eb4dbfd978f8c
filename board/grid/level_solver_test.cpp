#include "board/grid/level_solver.h"

#include <gtest/gtest.h>

#include "board/grid/test_grids.h"

namespace tessary {
namespace {

using testing_grids::FromRows;

TEST(LevelSolverTest, FirstLevelIsSolvable) {
  EXPECT_TRUE(LevelSolver::CanSolve("0C0000P0000I0000NREDKKALB", "5,5", {"PINK", "BLACK", "RED"}));
}

TEST(LevelSolverTest, FindsTheOnlyOrderThatWorks) {
  // CA reads downwards only once the X between its letters has gone.
  auto steps = LevelSolver::Solve(FromRows({"C", "X", "A"}), {"CA", "X"});
  ASSERT_TRUE(steps);
  EXPECT_EQ(*steps, (std::vector<SolveStep>{{1, {0, 1, kDirRight}}, {0, {0, 1, kDirDown}}}));
}

TEST(LevelSolverTest, ClosingBringsColumnsTogether) {
  // After AXE leaves the middle column, the closing joins B and Y into a row.
  EXPECT_TRUE(LevelSolver::CanSolve(FromRows({"0A0", "0X0", "BEY"}), {"AXE", "BY"}));
  // Without that closing step the outer letters would stay apart: BY cannot be read first.
  EXPECT_FALSE(LevelSolver::CanSolve(FromRows({"0A0", "0X0", "BEY"}), {"BY"}));
}

TEST(LevelSolverTest, UnsolvableWhenAnswersShareTiles) {
  // Both read at the start, but either one takes the other's letters.
  EXPECT_FALSE(LevelSolver::CanSolve(FromRows({"ABCD"}), {"ABC", "BCD"}));
  // A word that never reads.
  EXPECT_FALSE(LevelSolver::CanSolve(FromRows({"CTA"}), {"CAT"}));
  // Malformed content and empty lists.
  EXPECT_FALSE(LevelSolver::CanSolve("ABC", "2,2", {"AB"}));
  EXPECT_FALSE(LevelSolver::CanSolve("ABCD", "x", {"AB"}));
  EXPECT_FALSE(LevelSolver::CanSolve(FromRows({"AB"}), {}));
  EXPECT_FALSE(LevelSolver::CanSolve(FromRows({"AB"}), {"AB", ""}));
}

TEST(LevelSolverTest, RepeatedAnswersNeedTheirOwnTiles) {
  EXPECT_TRUE(LevelSolver::CanSolve(FromRows({"AB", "AB"}), {"AB", "AB"}));
  EXPECT_FALSE(LevelSolver::CanSolve(FromRows({"00", "AB"}), {"AB", "AB"}));
}

TEST(LevelSolverTest, StartsFromTheSettledBoard) {
  // Letters floating in the content drop first, as the stage does when it is built.
  EXPECT_TRUE(LevelSolver::CanSolve(FromRows({"0B", "A0"}), {"AB"}));
}

TEST(LevelSolverTest, GivesUpAtTheStateLimit) {
  SolveOptions tight;
  tight.maxStates = 1;
  SolveResult result = LevelSolver::Check(FromRows({"C", "X", "A"}), {"CA", "X"}, tight);
  EXPECT_EQ(result.verdict, SolveVerdict::GaveUp);
  EXPECT_FALSE(LevelSolver::CanSolve(FromRows({"C", "X", "A"}), {"CA", "X"}, tight));
  EXPECT_EQ(LevelSolver::Check(FromRows({"ABCD"}), {"ABC", "BCD"}).verdict, SolveVerdict::Unsolvable);
  SolveResult solved = LevelSolver::Check(FromRows({"C", "X", "A"}), {"CA", "X"});
  EXPECT_EQ(solved.verdict, SolveVerdict::Solvable);
  EXPECT_EQ(solved.states, 2u);
}

}  // namespace
}  // namespace tessary
