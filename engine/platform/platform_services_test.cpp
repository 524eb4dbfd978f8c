// Attribution, store, notifications and device: the scripted forms' switches and the
// desktop forms' files and preferences.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/attribution.h"
#include "engine/platform/desktop_notifications.h"
#include "engine/platform/desktop_store.h"
#include "engine/platform/device_info.h"
#include "engine/store/preferences.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// One row of the attribution table; an empty expected list means that no report may come at all.
struct AttributionCase {
  const char* name;
  ScriptedAttributionSettings settings;
  float pollSeconds;
  std::vector<std::string> expected;  // networks reported, over 10 polls
};

// Each row polls once before Start and ten times after it. Start is called again after each of
// those polls, so a report given twice would show up as an extra name in the list.
TEST(Attribution, ReportsAtMostOnceARunByItsSwitch) {
  // Polls of 1 s add up to 10 s after Start: a delay of 5 falls inside them, a delay of 50 does
  // not.
  const std::vector<AttributionCase> cases = {
      {"organic", {}, 1, {"Organic"}},
      {"non-organic", {.result = ScriptedAttributionSettings::Result::NonOrganic}, 1, {"media_source"}},
      {"never", {.result = ScriptedAttributionSettings::Result::Never}, 1, {}},
      {"late, in time", {.delaySeconds = 5}, 1, {"Organic"}},
      {"late, beyond the polls", {.delaySeconds = 50}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedAttribution attribution(c.settings);
    std::vector<std::string> reported;
    attribution.SetListener([&](const AttributionInfo& info) { reported.push_back(info.network); });
    attribution.Poll(c.pollSeconds);  // not started: nothing
    attribution.Start();
    for (int i = 0; i < 10; ++i) {
      attribution.Poll(c.pollSeconds);
      attribution.Start();  // a second start reports nothing more
    }
    EXPECT_EQ(reported, c.expected);
  }
  DesktopAttribution desktop;
  std::vector<AttributionInfo> got;
  desktop.SetListener([&](const AttributionInfo& info) { got.push_back(info); });
  desktop.Start();
  // The first poll delivers the report even with zero seconds; the second one shows that it is not
  // repeated.
  desktop.Poll(0);
  desktop.Poll(0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].network, "Organic");
  // The three strings joined are empty only if each of them is.
  EXPECT_EQ(got[0].campaign + got[0].adgroup + got[0].createive, "");
}

// One purchase and what the listener hears in each frame; an empty string stands for a frame
// without a result.
struct StoreCase {
  const char* name;
  ScriptedStoreSettings settings;
  std::string product;
  std::vector<std::string> expected;  // "product:outcome" per frame of 1 s, over 3 frames
};

std::string OutcomeName(PurchaseOutcome o) {
  return o == PurchaseOutcome::Bought ? "bought" : o == PurchaseOutcome::Cancelled ? "cancelled" : "failed";
}

// Each row makes one purchase and polls three times. Checking all three frames pins down both when
// the result comes and that no second one follows.
TEST(Store, APurchaseGivesExactlyOneLaterResult) {
  // With a delay of 2 and frames of 1 s the result falls in the second frame. In the row with
  // reportProduct, coins_1 is bought but the result names coins_2; "nothing" was never added to
  // the store, so buying it fails.
  const std::vector<StoreCase> cases = {
      {"bought", {}, "coins_1", {"coins_1:bought", "", ""}},
      {"cancelled", {.outcome = PurchaseOutcome::Cancelled}, "coins_1", {"coins_1:cancelled", "", ""}},
      {"failed", {.outcome = PurchaseOutcome::Failed}, "coins_1", {"coins_1:failed", "", ""}},
      {"slow", {.delaySeconds = 2}, "coins_1", {"", "coins_1:bought", ""}},
      {"another product", {.reportProduct = "coins_2"}, "coins_1", {"coins_2:bought", "", ""}},
      {"unknown product", {}, "nothing", {"nothing:failed", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedStore store(c.settings);
    store.AddProduct("coins_1", "$0.99");
    store.AddProduct("coins_2", "$1.99");
    std::string frame;
    // Results are appended, so two in one frame would run together and fail the comparison.
    store.SetListener([&](const PurchaseResult& r) {
      frame += r.productId + ":" + OutcomeName(r.outcome);
      // Compares two truth values: a transaction id must be there when the outcome is Bought and
      // must be missing otherwise.
      EXPECT_EQ(r.transactionId.empty(), r.outcome != PurchaseOutcome::Bought);
    });
    store.Purchase(c.product);
    EXPECT_TRUE(frame.empty());  // never inside the call
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
      // Cleared before the poll, so each entry holds only what that poll delivered.
      frame.clear();
      store.Poll(1);
      frames.push_back(frame);
    }
    EXPECT_EQ(frames, c.expected);
  }
}

// Covers prices first, then two overlapping purchases of the same product, told apart by their
// outcomes.
TEST(Store, PricesMayBeUnknownAndASecondPurchaseWhileOneIsOpenFails) {
  ScriptedStore store({.delaySeconds = 5});
  store.AddProduct("coins_1", "$0.99");
  EXPECT_EQ(store.Price("coins_1"), "$0.99");
  EXPECT_EQ(store.Currency("coins_1"), "USD");
  EXPECT_EQ(store.Price("other"), std::nullopt);
  EXPECT_EQ(store.Currency("other"), std::nullopt);
  // Switched on after a price was read, to show that the setting hides the price of a known
  // product too.
  store.Settings().noPrices = true;
  EXPECT_EQ(store.Price("coins_1"), std::nullopt);

  std::vector<std::string> results;
  store.SetListener(
      [&](const PurchaseResult& r) { results.push_back(r.productId + ":" + OutcomeName(r.outcome)); });
  store.Purchase("coins_1");
  // The first purchase is still open here, so this one is refused.
  store.Purchase("coins_1");
  // The refusal does not wait for the 5 s delay: it arrives at this poll, while the first purchase
  // has 4 s left.
  store.Poll(1);
  EXPECT_EQ(results, (std::vector<std::string>{"coins_1:failed"}));
  // 1 + 4 s reach the delay of 5, so the first purchase completes, unharmed by the refused one.
  store.Poll(4);
  EXPECT_EQ(results, (std::vector<std::string>{"coins_1:failed", "coins_1:bought"}));
  EXPECT_FALSE(store.PurchaseOpen());
}

// Holds the shared wall clock at a given time for one test, with offset 0 so that local and UTC
// times read the same. The destructor restores real time even when an ASSERT leaves the test
// early. Declare it first, so that it outlives the objects that read the clock. The text must be a
// valid ISO time, as the parse result is used unchecked.
struct ClockAt {
  explicit ClockAt(const char* iso) {
    Wall().SetFixed(*ParseIsoTime(iso));
    Wall().SetUtcOffset(0);
  }
  ~ClockAt() { Wall().UseRealTime(); }
};

const NotificationContent kContent{"Tessary", "Daily gift is ready!", "NOTIFICATION_CHANNEL_1200",
                                   "@mipmap/app_icon"};

// Plays two runs on one folder. The inner scope ends the first run before its file is read, and a
// second object then loads the same file.
TEST(DesktopNotifications, TheScheduleFileKeepsIdsUniqueAndDropsPastTimes) {
  ClockAt clock("2026-03-10T09:00:00Z");
  testing_support::TempDir dir("notifications");
  std::string gift, challenge, past;
  {
    DesktopNotifications notes(dir.Path(), true);
    notes.Initialize();
    EXPECT_TRUE(notes.IsInitialized());
    // Scheduled first but due last, so the order in the file can only come from sorting by time.
    gift = notes.ScheduleAfter(kContent, 27 * 3600);                             // tomorrow 12:00
    challenge = notes.ScheduleAt(kContent, DateTime::Make(2026, 3, 10, 18, 0));  // today 18:00
    past = notes.ScheduleAt(kContent, DateTime::Make(2026, 3, 10, 8, 0));        // already past: dropped
    notes.Cancel("999");                                                         // unknown: nothing
  }
  // The dropped notification still took "3", although only two entries are pending.
  EXPECT_EQ(std::vector<std::string>({gift, challenge, past}), std::vector<std::string>({"1", "2", "3"}));
  auto doc = nlohmann::json::parse(*ReadFile(dir / DesktopNotifications::kFileName));
  ASSERT_EQ(doc["pending"].size(), 2u);
  EXPECT_EQ(doc["pending"][0]["id"], "2");  // fire order
  EXPECT_EQ(doc["pending"][0]["fireAtLocal"], "2026-03-10T18:00:00");
  EXPECT_EQ(doc["pending"][1]["fireAtLocal"], "2026-03-11T12:00:00");
  EXPECT_EQ(doc["pending"][1]["channel"], "NOTIFICATION_CHANNEL_1200");

  // The next run: cancelling everything still never gives an id again.
  DesktopNotifications again(dir.Path(), true);
  again.Initialize();
  EXPECT_EQ(again.Pending().size(), 2u);
  // Empties the list but not the counter: ids 1 to 3 are spent, so the next one is "4".
  again.CancelAll();
  EXPECT_EQ(again.ScheduleAfter(kContent, 60), "4");
  EXPECT_EQ(again.Pending().size(), 1u);

  // Due while running: shown (headless: logged only) and gone from the file.
  Wall().Advance(61);
  // The clock has moved 61 s, just past the 60 s asked for above.
  again.Poll();
  EXPECT_TRUE(again.Pending().empty());
  doc = nlohmann::json::parse(*ReadFile(dir / DesktopNotifications::kFileName));
  EXPECT_TRUE(doc["pending"].empty());
  // Id 4 was the last one given, and the file keeps the counter although nothing is pending.
  EXPECT_EQ(doc["nextId"], 5);
}

// Loads two bad files in turn: one that is not JSON, and one whose entries are partly unusable.
TEST(DesktopNotifications, AMalformedFileOrOneMissedWhileClosedIsDroppedSafely) {
  ClockAt clock("2026-03-10T09:00:00Z");
  testing_support::TempDir dir("notifications-bad");
  const auto file = dir / DesktopNotifications::kFileName;
  ASSERT_TRUE(WriteFileAtomic(file, "{not json"));
  DesktopNotifications broken(dir.Path(), true);
  broken.Initialize();
  EXPECT_TRUE(broken.Pending().empty());
  // Nothing could be read, so the counter starts afresh at 1.
  EXPECT_EQ(broken.ScheduleAfter(kContent, 60), "1");

  // Here nextId lies behind the ids in the list, and only "9" has a time after the fixed clock.
  ASSERT_TRUE(WriteFileAtomic(file, R"({"nextId": 3, "pending": [
      {"id": "7", "fireAt": 1}, {"id": "8"}, {"id": "9", "fireAt": 4102444800}]})"));
  DesktopNotifications missed(dir.Path(), true);
  missed.Initialize();
  // An ASSERT, since the next line reads the first element.
  ASSERT_EQ(missed.Pending().size(), 1u);  // 7 fell due while closed, 8 has no time
  EXPECT_EQ(missed.Pending()[0].id, "9");
  // Id 9 lifts the counter from 3 to 10.
  EXPECT_EQ(missed.ScheduleAfter(kContent, 60), "10");  // beyond every id seen
}

// Follows one notification from due to opened, while a second one, an hour away, must stay
// pending.
TEST(ScriptedNotifications, DueOnesAreRecordedAndOpenedOnesReportedOnPoll) {
  ClockAt clock("2026-03-10T19:40:00Z");
  ScriptedNotifications notes;
  notes.Initialize();
  const std::string id = notes.ScheduleAt(kContent, DateTime::Make(2026, 3, 10, 19, 45));
  notes.ScheduleAfter(kContent, 3600);
  // 300 s take 19:40 to exactly 19:45, so this also checks that a time equal to now counts as due.
  Wall().Advance(300);
  notes.Poll();
  ASSERT_EQ(notes.Shown().size(), 1u);
  EXPECT_EQ(notes.Shown()[0].id, id);
  std::vector<std::string> opened;
  notes.SetOpenedListener([&](const ScheduledNotification& n) { opened.push_back(n.id); });
  // Opening only queues the event; the listener hears of it at the next Poll, as the two checks
  // below show.
  notes.Open(notes.Shown()[0]);
  EXPECT_TRUE(opened.empty());
  notes.Poll();
  EXPECT_EQ(opened, std::vector<std::string>{id});
}

TEST(Device, TheInstallIdIsRandomKeptInPreferencesAndNoOtherIdIsGiven) {
  testing_support::TempDir dir("device");
  std::string first;
  {
    store::Preferences prefs(dir / "prefs.db");
    DesktopDevice device(prefs, true);
    first = device.InstallId();
    EXPECT_EQ(first.size(), 32u);
    // npos means that no character outside lowercase hex was found.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(device.AdvertisingId(), "");
    EXPECT_EQ(device.AndroidId(), "");
    EXPECT_EQ(device.DeviceName(), "Desktop");
    // The first and the last space are the same one, so there is at most one.
    EXPECT_EQ(device.SystemVersion().find(' '),
              device.SystemVersion().rfind(' '));  // system and release only
  }
  // The scope above has closed the first preferences, so the id read here must come from the file.
  store::Preferences prefs(dir / "prefs.db");
  EXPECT_EQ(DesktopDevice(prefs, true).InstallId(), first);
  // A stored value that is not a valid id must be replaced, and the new one written back.
  prefs.SetString(DesktopDevice::kInstallIdKey, "not an id");
  const std::string replaced = DesktopDevice(prefs, true).InstallId();
  EXPECT_NE(replaced, first);
  EXPECT_EQ(prefs.GetString(DesktopDevice::kInstallIdKey), replaced);
}

// Only addresses with a lowercase https scheme, a host and no white space may pass; the rows break
// these rules one at a time or use another scheme.
TEST(Device, OnlyPlainHttpsAddressesAreOpened) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.org/app?id=1", true}, {"http://example.org", false}, {"file:///etc/passwd", false},
      {"HTTPS://example.org", false},         {"https://", false},           {"https:///path", false},
      {"https://a.org/x y", false},           {"https://a.org/\n", false},   {"javascript:alert(1)", false},
  };
  ScriptedDevice device;
  std::vector<std::string> expected;
  for (const auto& [url, ok] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(device.OpenUrl(url), ok);
    if (ok) expected.push_back(url);
  }
  // Refused addresses must leave no trace, so the record holds just the accepted ones, in order.
  EXPECT_EQ(device.Opened(), expected);
}

}  // namespace
}  // namespace engine
