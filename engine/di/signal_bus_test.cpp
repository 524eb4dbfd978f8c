/*
 * Pins down the delivery rules of SignalBus by running real handlers and comparing the exact order
 * of their calls. The fixture declares Ping and Pong and collects handler names in one list and
 * record addresses in another. The tests go from plain delivery through nested firing and changes
 * made in mid-delivery to the ways of ending a subscription, and then to misuse, where LogCapture
 * shows which cases log an error and which stay silent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/di/signal_bus_installer.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct Ping {
  int value = 0;
};
struct Pong {
  std::string text;
};
// Left out of the fixture's declarations on purpose, to exercise the error paths.
struct Undeclared {};

class SignalBusTest : public ::testing::Test {
 protected:
  SignalBusTest() {
    bus.DeclareSignal<Ping>();
    bus.DeclareSignal<Pong>();
  }
  // A handler that records its name and the address of the record it saw.
  auto Recorder(std::string name) {
    // The name is copied into the handler, since the parameter is gone by the time a signal is
    // fired.
    return [this, name](Ping& ping) {
      calls.push_back(name);
      seen.push_back(&ping);
    };
  }

  SignalBus bus;
  std::vector<std::string> calls;
  std::vector<const Ping*> seen;
};

TEST_F(SignalBusTest, DeliversTheSameRecordInSubscriptionOrder) {
  bus.Subscribe<Ping>(Recorder("a"));
  bus.Subscribe<Ping>(Recorder("b"));
  bus.Subscribe<Ping>([this](const Ping&) { calls.push_back("const"); });
  // Takes no argument, so Subscribe wraps it in a callable that drops the record.
  bus.Subscribe<Ping>([this] { calls.push_back("bare"); });
  Ping ping{3};
  bus.Fire(ping);
  EXPECT_THAT(calls, ElementsAre("a", "b", "const", "bare"));
  // Only the two recorders store an address; both must have seen the caller's own object, not a
  // copy.
  EXPECT_THAT(seen, ElementsAre(&ping, &ping));
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 4u);

  // A handler may change the record; later handlers and the firer see the change.
  bus.Subscribe<Pong>([](Pong& pong) { pong.text += "1"; });
  bus.Subscribe<Pong>([](Pong& pong) { pong.text += "2"; });
  Pong pong;
  bus.Fire(pong);
  EXPECT_EQ(pong.text, "12");
  // A temporary binds to the rvalue overload of Fire, which passes it on as an lvalue so handlers
  // can still take Pong&.
  bus.Fire(Pong{"temporary"});
}

TEST_F(SignalBusTest, NestedFiringIsDeliveredInsideTheOuterOne) {
  bus.Subscribe<Ping>([this](Ping& ping) {
    calls.push_back("ping1:" + std::to_string(ping.value));
    bus.Fire(Pong{"x"});
    if (ping.value == 0) bus.Fire(Ping{1});  // the same type, re-entrant
  });
  bus.Subscribe<Pong>([this](Pong& pong) { calls.push_back("pong:" + pong.text); });
  bus.Subscribe<Ping>([this](Ping& ping) { calls.push_back("ping2:" + std::to_string(ping.value)); });
  bus.Fire(Ping{0});
  // Depth first: the handler for value 0 fires Pong and then Ping{1}, which runs through both Ping
  // handlers before the outer firing reaches its second one. Hence "ping2:1" comes before
  // "ping2:0".
  EXPECT_THAT(calls, ElementsAre("ping1:0", "pong:x", "ping1:1", "pong:x", "ping2:1", "ping2:0"));
}

TEST_F(SignalBusTest, UnsubscribedDuringDeliveryIsNotCalledAfterwards) {
  SignalToken second;
  SignalToken third;
  // The tokens are captured by reference because first and third get their values only after this
  // handler has been made; they are read when it runs.
  SignalToken first = bus.Subscribe<Ping>([&](Ping&) {
    calls.push_back("first");
    bus.Unsubscribe(third);   // not reached yet: skipped
    bus.Unsubscribe(first);   // itself: finishes this call
  });
  second = bus.Subscribe<Ping>(Recorder("second"));
  third = bus.Subscribe<Ping>(Recorder("third"));
  bus.Fire(Ping{});
  EXPECT_THAT(calls, ElementsAre("first", "second"));
  // Both removals only marked their entries during the firing; the entries are erased when it
  // ends, leaving "second".
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
  calls.clear();
  bus.Fire(Ping{});
  EXPECT_THAT(calls, ElementsAre("second"));
}

TEST_F(SignalBusTest, SubscribedDuringDeliveryWaitsForTheNextFiring) {
  bool added = false;
  bus.Subscribe<Ping>([&](Ping& ping) {
    calls.push_back("outer" + std::to_string(ping.value));
    if (!added) {
      added = true;
      bus.Subscribe<Ping>(Recorder("late" + std::to_string(ping.value)));
      bus.Fire(Ping{1});  // began after the subscription: includes it
    }
  });
  bus.Subscribe<Ping>(Recorder("tail"));
  bus.Fire(Ping{0});
  // The outer firing fixed its count at two handlers, so it calls "outer0" and later the last
  // "tail". The nested one began with three and calls "outer1", "tail" and "late0" in between.
  EXPECT_THAT(calls, ElementsAre("outer0", "outer1", "tail", "late0", "tail"));
  calls.clear();
  bus.Fire(Ping{2});
  EXPECT_THAT(calls, ElementsAre("outer2", "tail", "late0"));
}

TEST_F(SignalBusTest, ResubscribingDuringDeliveryMovesTheHandlerToTheEnd) {
  SignalToken token = bus.Subscribe<Ping>(Recorder("a"));
  bool moved = false;
  bus.Subscribe<Ping>([&](Ping&) {
    calls.push_back("b");
    if (moved) return;
    moved = true;
    bus.Unsubscribe(token);
    token = bus.Subscribe<Ping>(Recorder("a"));
  });
  bus.Subscribe<Ping>(Recorder("c"));
  bus.Fire(Ping{});
  // The new "a" lies beyond the count taken at the start, so this firing does not call it a second
  // time.
  EXPECT_THAT(calls, ElementsAre("a", "b", "c"));
  calls.clear();
  bus.Fire(Ping{});
  // A new subscription gets a new id at the end of the list; the old place is not kept.
  EXPECT_THAT(calls, ElementsAre("b", "c", "a"));
}

TEST_F(SignalBusTest, UnsubscribeRequiresASubscriptionTryUnsubscribeDoesNot) {
  SignalToken token = bus.Subscribe<Ping>(Recorder("a"));
  LogCapture capture;
  EXPECT_TRUE(bus.TryUnsubscribe(token));
  EXPECT_FALSE(bus.TryUnsubscribe(token));
  EXPECT_FALSE(bus.TryUnsubscribe(SignalToken()));
  EXPECT_TRUE(capture.Records().empty());

  bus.Unsubscribe(token);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "not subscribed"));
  // The slot stays declared after its handler has gone, so the error can still name the signal
  // type.
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "Ping"));

  // A token of another bus names nothing here.
  SignalBus other;
  other.DeclareSignal<Ping>();
  SignalToken foreign = other.Subscribe<Ping>(Recorder("foreign"));
  bus.Subscribe<Ping>(Recorder("mine"));
  // The token carries the address of the other bus's state, so it is turned down before any slot
  // is searched.
  EXPECT_FALSE(bus.TryUnsubscribe(foreign));
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
  EXPECT_EQ(other.SubscriberCount<Ping>(), 1u);
}

// Two instances and two methods let the tests show that a subscription is identified by the pair,
// not by either half.
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void OnPing(Ping&) { calls->push_back(name + ".OnPing"); }
  void OnPingBare() { calls->push_back(name + ".OnPingBare"); }
};

TEST_F(SignalBusTest, OwnerAndMethodForm) {
  Listener one{&calls, "one"};
  Listener two{&calls, "two"};
  bus.Subscribe<Ping>(&one, &Listener::OnPing);
  bus.Subscribe<Ping>(&two, &Listener::OnPing);
  bus.Subscribe<Ping>(&one, &Listener::OnPingBare);
  bus.Fire(Ping{});
  EXPECT_THAT(calls, ElementsAre("one.OnPing", "two.OnPing", "one.OnPingBare"));

  calls.clear();
  bus.Unsubscribe<Ping>(&one, &Listener::OnPing);
  bus.Fire(Ping{});
  // Only the exact pair was ended: the same method on "two" and the other method on "one" stay
  // subscribed.
  EXPECT_THAT(calls, ElementsAre("two.OnPing", "one.OnPingBare"));

  LogCapture capture;
  EXPECT_FALSE(bus.TryUnsubscribe<Ping>(&one, &Listener::OnPing));
  EXPECT_TRUE(capture.Records().empty());
  bus.Unsubscribe<Ping>(&one, &Listener::OnPing);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "not subscribed"));
}

TEST_F(SignalBusTest, ScopedTokenUnsubscribesWhenDestroyed) {
  {
    ScopedSignalToken scoped = bus.SubscribeScoped<Ping>(Recorder("scoped"));
    ScopedSignalToken moved = std::move(scoped);
    // Reading the moved-from token is well defined here, as the move constructor leaves it with an
    // empty token.
    EXPECT_FALSE(scoped.IsValid());
    bus.Fire(Ping{});
  }
  // The block's end destroyed the owning token, so this firing adds nothing and "scoped" appears
  // once.
  bus.Fire(Ping{});
  EXPECT_THAT(calls, ElementsAre("scoped"));

  ScopedSignalToken reset = bus.SubscribeScoped<Ping>(Recorder("reset"));
  reset.Reset();
  ScopedSignalToken released = bus.SubscribeScoped<Ping>(Recorder("released"));
  SignalToken plain = released.Release();
  calls.clear();
  bus.Fire(Ping{});
  EXPECT_THAT(calls, ElementsAre("released"));
  // True shows that the subscription outlived Release; from then on only the plain token can end
  // it.
  EXPECT_TRUE(bus.TryUnsubscribe(plain));
}

TEST(SignalBus, ScopedTokenMayOutliveTheBus) {
  ScopedSignalToken token;
  {
    SignalBus bus;
    bus.DeclareSignal<Ping>();
    // Move-assigned into a token that lives outside the block, so it is still valid when the bus
    // is destroyed.
    token = bus.SubscribeScoped<Ping>([](Ping&) {});
    EXPECT_TRUE(token.IsValid());
  }
  token.Reset();  // the bus is gone: nothing to do, nothing touched
}

TEST_F(SignalBusTest, ScopedTokenDestroyedDuringDelivery) {
  auto scoped = std::make_unique<ScopedSignalToken>(bus.SubscribeScoped<Ping>(Recorder("victim")));
  // Destroys the token of a handler already called in this firing. Its entry is only marked, so
  // the loop's positions hold and "after" is still reached; the second firing finds the victim
  // gone and the pointer already null.
  bus.Subscribe<Ping>([&](Ping&) { scoped.reset(); });
  bus.Subscribe<Ping>(Recorder("after"));
  bus.Fire(Ping{});
  bus.Fire(Ping{});
  EXPECT_THAT(calls, ElementsAre("victim", "after", "after"));
}

TEST_F(SignalBusTest, UndeclaredAndSubscriberlessFiring) {
  LogCapture capture;
  bus.Fire(Pong{});  // declared, no subscriber: nothing, no error
  EXPECT_TRUE(capture.Records().empty());

  bus.Fire(Undeclared{});
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "undeclared signal"));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "Undeclared"));

  // Emptied between cases, so that an earlier error line cannot satisfy the next check.
  capture.Clear();
  SignalToken token = bus.Subscribe<Undeclared>([] {});
  EXPECT_FALSE(token.IsValid());
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "undeclared signal"));

  capture.Clear();
  bus.DeclareSignal<Ping>();
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "declared twice"));

  capture.Clear();
  // An empty std::function has the right signature and compiles; it is refused at run time, before
  // an id is used up.
  EXPECT_FALSE(bus.Subscribe<Ping>(std::function<void(Ping&)>()).IsValid());
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "empty handler"));
  EXPECT_EQ(bus.SubscriberCount<Undeclared>(), 0u);
}

TEST(SignalBusInstaller, BindsOneBusMadeAtStart) {
  Container container;
  container.Install<SignalBusInstaller>();
  SignalBus* bus = container.Resolve<SignalBus>();
  ASSERT_NE(bus, nullptr);
  auto child = container.CreateChild();
  // A child container finds the parent's bus, so signals fired through either reach the same
  // subscribers.
  EXPECT_EQ(child->Resolve<SignalBus>(), bus);
}

}  // namespace
