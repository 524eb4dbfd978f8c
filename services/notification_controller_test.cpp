/*
 * Checks which reminders are pending after a start at a given local time, and when the
 * daily-challenge cancel stops waiting. StartAt fixes the wall clock, plants a reminder from an
 * earlier run and starts the scene; Pending turns what is left into sortable text for comparison.
 * The expected ids depend on the planted reminder taking id 1, so this run's gift gets 2 and its
 * challenge 3.
 */
#include "services/notification_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/services_test_support.h"

namespace tessary {
namespace {

using testing_services::ServiceScene;
using testing_services::ServiceTest;

// Shared set-up for the tests below; noti points into the current scene and has to be fetched
// again by StartAt after a scene is reset.
class NotificationTest : public ServiceTest {
 protected:
  // Starts the services at a local time of 2024-03-10 with the local zone `offset` seconds east.
  ServiceScene& StartAt(int hour, int minute, int64_t offset = 0, bool notiOn = true, int32_t storedId = 0) {
    engine::Wall().SetUtcOffset(offset);
    // The clock takes UTC, so the offset is subtracted: 09:00 local with 7200 seconds east is set
    // as 07:00 UTC.
    engine::Wall().SetFixed((engine::DateTime::Make(2024, 3, 10, hour, minute).ToUnixSeconds() - offset) * 1000);
    auto& s = Make([](engine::Container& c) { c.Bind<NotificationController>(); });
    // The switch and the stored id must be in place before Start, because scheduling reads the one
    // and replaces the other.
    s.profile->SetChangeNoti(notiOn);
    s.profile->SetNotification1800ID(storedId);
    s.notifications.Initialize();
    // If the start failed to cancel this one, Pending would list it with the kind "other".
    s.notifications.ScheduleAfter({"old", "an earlier run's", "", ""}, 3600);
    s.Start();
    noti = s.Get<NotificationController>();
    return s;
  }
  // "local ISO time body-kind" of each pending notification, in fire order.
  std::vector<std::string> Pending(int64_t offset = 0) const {
    std::vector<std::string> out;
    for (const auto& n : scene->notifications.Pending()) {
      EXPECT_EQ(n.content.title, "Tessary");
      EXPECT_EQ(n.content.channel, "NOTIFICATION_CHANNEL_1200");
      EXPECT_EQ(n.content.smallIcon, "@mipmap/app_icon");
      const char* kind = n.content.body == NotificationController::kDailyGiftBody        ? "gift"
                         : n.content.body == NotificationController::kDailyChallengeBody ? "challenge"
                         : n.content.body == NotificationController::kReturnBody         ? "return"
                                                                                          : "other";
      out.push_back(engine::DateTime::FromUnixSeconds(n.fireAtUnixSeconds + offset).ToIso() + " " + kind);
    }
    return out;
  }

  NotificationController* noti = nullptr;
};

// One start time with the reminders, stored id and wait expected from it.
struct StartCase {
  const char* name;
  int hour, minute;
  int64_t offset;
  bool notiOn;
  std::vector<std::string> pending;
  int32_t storedId;
  bool cancelWaits;
};

// The stored id 77 plays an older run's, so each case also shows it being replaced. At 18:30 the
// challenge is no longer pending, yet its id 3 is stored and the cancel still waits.
TEST_F(NotificationTest, AStartCancelsEverythingAndSchedulesTheRemindersForItsTimeOfDay) {
  const std::vector<std::string> later = {"2024-03-11T12:00:00 gift", "2024-03-13T12:00:00 return",
                                          "2024-03-15T12:00:00 return", "2024-03-17T12:00:00 return"};
  std::vector<std::string> morning = later;
  morning.insert(morning.begin(), "2024-03-10T18:00:00 challenge");
  const std::vector<StartCase> cases = {
      {"09:00", 9, 0, 0, true, morning, 3, true},
      {"09:00 two hours east of UTC", 9, 0, 7200, true, morning, 3, true},
      {"18:30: the challenge time is past", 18, 30, 0, true, later, 3, true},
      {"19:55: no challenge reminder", 19, 55, 0, true, later, 0, false},
      {"switched off", 9, 0, 0, false, {}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = StartAt(c.hour, c.minute, c.offset, c.notiOn, 77);
    EXPECT_EQ(Pending(c.offset), c.pending);
    EXPECT_EQ(s.profile->Notification1800ID(), c.storedId);
    EXPECT_EQ(noti->CancelPending(), c.cancelWaits);
    // Drops the scene with its notifications, so ids begin at 1 again and 3 holds for the next
    // case.
    scene.reset();
  }
}

TEST_F(NotificationTest, TheChallengeCancelWaitsUntil1950AndEndsWithTheScene) {
  auto& s = StartAt(18, 30);
  // From 18:30 the wait is 4800 seconds: 79 frames of 60 seconds leave one minute, and the next
  // frame ends it.
  s.Frames(79, 60.0f);  // 19:49
  EXPECT_TRUE(noti->CancelPending());
  s.Frames(1, 60.0f);
  EXPECT_FALSE(noti->CancelPending());

  scene.reset();
  auto& again = StartAt(9, 0);
  ASSERT_TRUE(noti->CancelPending());
  again.Dispose();
  EXPECT_FALSE(noti->CancelPending());
}

TEST_F(NotificationTest, AStaleStoredIdCancelsNothingOfThisRun) {
  // The first reminder of this run gets id 2 (the earlier run's left id 1); the stored id
  // of an older run is 2 as well.
  auto& s = StartAt(19, 55, 0, true, 2);
  const auto before = s.notifications.Pending();
  // The late start has set the stored id to 0, so this returns before cancelling; with 2 still
  // stored it would remove the gift.
  noti->Cancel1800Notification();
  s.Frames(3);
  EXPECT_EQ(s.notifications.Pending().size(), before.size());
  EXPECT_EQ(Pending(), (std::vector<std::string>{"2024-03-11T12:00:00 gift", "2024-03-13T12:00:00 return",
                                                 "2024-03-15T12:00:00 return", "2024-03-17T12:00:00 return"}));
}

TEST_F(NotificationTest, ASecondStartOnOneDayReplacesTheFirstStartsSet) {
  auto& s = StartAt(9, 0);
  noti->InitNotifications();
  // Gift, challenge and three returns; without the cancel in between there would be ten.
  EXPECT_EQ(s.notifications.Pending().size(), 5u);
  // The first set used ids 2 to 6, so the second gift is 7 and the second challenge 8.
  EXPECT_EQ(s.profile->Notification1800ID(), 8);  // ids are never reused
}

}  // namespace
}  // namespace tessary
