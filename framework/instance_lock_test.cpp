/*
 * Checks that a folder has one holder at a time, that folders do not affect each other, and that
 * failures give the right reason.
 */
#include "framework/instance_lock.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(InstanceLock, OneHolderPerFolderUntilItIsGone) {
  testing_support::TempDir dir("instance-lock");
  testing_support::TempDir other("instance-lock-other");
  {
    tessary::InstanceLock first(dir.Path());
    ASSERT_TRUE(first.Held()) << first.Error();
    // Refused even within one process, because flock treats each separate open of the file as its
    // own holder.
    tessary::InstanceLock second(dir.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Error(), "another copy of the game is running on the data folder " + dir.Path().string());
    EXPECT_TRUE(tessary::InstanceLock(other.Path()).Held());
  }
  // Leaving the block destroyed first, which closed its descriptor and freed the lock.
  EXPECT_TRUE(tessary::InstanceLock(dir.Path()).Held());
  // A folder that is not there: the reason, not a false claim of another game.
  tessary::InstanceLock missing(dir / "missing");
  EXPECT_FALSE(missing.Held());
  EXPECT_NE(missing.Error().find("cannot use the lock file"), std::string::npos) << missing.Error();
}

}  // namespace
