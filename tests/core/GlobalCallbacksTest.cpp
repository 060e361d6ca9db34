#include "core/GlobalCallbacks.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace sp::test {
namespace {

// The tests use events that nothing in the game raises, so that no game code listens.
auto& Empty = GlobalCallbacks::LevelupDlg;
auto& WithInt = GlobalCallbacks::AchievementProgressDlg;
auto& Other = GlobalCallbacks::AchievementCompletedDlg;

std::vector<std::string> calls;

struct Listener {
    std::string name;
    void A() { calls.push_back(name + ".A"); }
    void B() { calls.push_back(name + ".B"); }
    void Value(int v) { calls.push_back(name + "=" + std::to_string(v)); }
    void UnregisterSelf(int v) {
        calls.push_back(name + " leaves " + std::to_string(v));
        WithInt.Unregister(this, &Listener::UnregisterSelf);
    }
    void AddLate(int v) {
        calls.push_back(name + " adds " + std::to_string(v));
        WithInt.Register(this, &Listener::Value);
    }
    void RaiseOther(int v) {
        calls.push_back(name + " raises");
        Other.NotifyAction(v * 10);
        calls.push_back(name + " raised");
    }
    void Flag(bool on) { calls.push_back(name + (on ? " on" : " off")); }
    void Throw(int) { throw std::runtime_error("listener failed"); }
};

size_t Occurrences(RemovableDelegate* d) {
    return static_cast<size_t>(
        std::count(CallbacksHolder::allDelegates.begin(), CallbacksHolder::allDelegates.end(), d));
}

class GlobalCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    TestWorld w; // resets the hub before and after
    Listener x{"x"}, y{"y"};
};

TEST_F(GlobalCallbacksTest, ListenersRunInOrderAndUnregisterTakesTheLastEqualOne) {
    Empty.Register(&x, &Listener::A);
    Empty.Register(&x, &Listener::B);
    Empty.Register(&x, &Listener::A);
    Empty.NotifyAction();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "x.B", "x.A"}));
    Empty.Unregister(&x, &Listener::A);
    calls.clear();
    Empty.NotifyAction();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "x.B"}));
    // A callback is its owner and its member: y's A is not x's A, and x's B is not x's A.
    Empty.Unregister(&y, &Listener::A);
    Empty.Unregister(&x, &Listener::B);
    calls.clear();
    Empty.NotifyAction();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A"}));
}

TEST_F(GlobalCallbacksTest, DispatchWorksOnASnapshotOfTheListeners) {
    WithInt.Register(&x, &Listener::UnregisterSelf);
    WithInt.Register(&y, &Listener::AddLate);
    WithInt.NotifyAction(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x leaves 1", "y adds 1"})); // y.Value not yet
    calls.clear();
    WithInt.NotifyAction(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"y adds 2", "y=2"})); // x is gone
}

TEST_F(GlobalCallbacksTest, ACallbackRemovedDuringTheDispatchIsStillCalledInIt) {
    struct Remover {
        Listener* victim;
        void Run(int) { WithInt.Unregister(victim, &Listener::Value); }
    } remover{&y};
    WithInt.Register(&remover, &Remover::Run);
    WithInt.Register(&y, &Listener::Value);
    WithInt.NotifyAction(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"y=3"}));
    calls.clear();
    WithInt.NotifyAction(4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalCallbacksTest, AnEventRaisedInsideAListenerIsDispatchedAtOnce) {
    WithInt.Register(&x, &Listener::RaiseOther);
    WithInt.Register(&x, &Listener::Value);
    Other.Register(&y, &Listener::Value);
    WithInt.NotifyAction(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"x raises", "y=50", "x raised", "x=5"}));
}

TEST_F(GlobalCallbacksTest, AThrowingListenerStopsTheDispatchAndTheFailureReachesTheRaiser) {
    WithInt.Register(&x, &Listener::Value);
    WithInt.Register(&x, &Listener::Throw);
    WithInt.Register(&y, &Listener::Value);
    EXPECT_THROW(WithInt.NotifyAction(6), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"x=6"}));
    // The listeners stay registered.
    EXPECT_EQ(WithInt.ListenerCount(), 3u);
}

TEST_F(GlobalCallbacksTest, RaisingAnEventWithoutListenersDoesNothing) {
    Empty.NotifyAction();
    WithInt.NotifyAction(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(CallbacksHolder::allDelegates.empty());
}

TEST_F(GlobalCallbacksTest, TheHolderKnowsExactlyTheEventsWithListeners) {
    WithInt.Register(&x, &Listener::Value);
    WithInt.Register(&y, &Listener::Value);
    Empty.Register(&x, &Listener::A);
    EXPECT_EQ(CallbacksHolder::allDelegates, (std::vector<RemovableDelegate*>{&WithInt, &Empty}));
    WithInt.Unregister(&x, &Listener::Value);
    EXPECT_EQ(Occurrences(&WithInt), 1u);
    WithInt.Unregister(&y, &Listener::Value);
    EXPECT_EQ(Occurrences(&WithInt), 0u);
    EXPECT_TRUE(WithInt.delegateCallback.empty()); // no list any more
}

TEST_F(GlobalCallbacksTest, UnregisterAllThroughTheHubClearsEveryEventAndTheyWorkAfterwards) {
    WithInt.Register(&x, &Listener::Value);
    Empty.Register(&x, &Listener::A);
    Other.Register(&y, &Listener::Value);
    GlobalCallbacks::UnregisterAll();
    EXPECT_TRUE(CallbacksHolder::allDelegates.empty());
    EXPECT_EQ(WithInt.ListenerCount() + Empty.ListenerCount() + Other.ListenerCount(), 0u);
    WithInt.NotifyAction(1);
    Empty.NotifyAction();
    EXPECT_TRUE(calls.empty());
    WithInt.Register(&y, &Listener::Value);
    WithInt.NotifyAction(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"y=2"}));
    EXPECT_EQ(Occurrences(&WithInt), 1u);
}

TEST_F(GlobalCallbacksTest, AnEventsOwnUnregisterAllLeavesItInTheHolderUntilTheHolderClears) {
    WithInt.Register(&x, &Listener::Value);
    WithInt.UnregisterAll();
    EXPECT_EQ(WithInt.ListenerCount(), 0u);
    EXPECT_EQ(Occurrences(&WithInt), 1u);
    WithInt.Register(&x, &Listener::Value); // the list was absent: added a second time
    EXPECT_EQ(Occurrences(&WithInt), 2u);
    CallbacksHolder::UnregisterDelegate(&WithInt);
    EXPECT_EQ(Occurrences(&WithInt), 1u);
    CallbacksHolder::UnregisterAllDelegates();
    EXPECT_EQ(Occurrences(&WithInt), 0u);
    EXPECT_EQ(WithInt.ListenerCount(), 0u);
}

TEST_F(GlobalCallbacksTest, UnregisteringFromAnAbsentListDiffersBetweenTheTwoKinds) {
    // With a payload: nothing at all happens.
    WithInt.Register(&x, &Listener::Value);
    WithInt.UnregisterAll();
    WithInt.Unregister(&x, &Listener::Value);
    EXPECT_EQ(Occurrences(&WithInt), 1u);
    // Without one, the event also leaves the holder.
    Empty.Register(&x, &Listener::A);
    Empty.UnregisterAll();
    Empty.Unregister(&x, &Listener::A);
    EXPECT_EQ(Occurrences(&Empty), 0u);
}

TEST(GlobalCallbacks, ListenersOfAnEarlierWorldAreGone) {
    Listener z{"z"};
    {
        TestWorld w;
        GlobalCallbacks::CoverScratchAreaDlg.Register(&z, &Listener::Flag);
    }
    TestWorld w;
    EXPECT_EQ(GlobalCallbacks::CoverScratchAreaDlg.ListenerCount(), 0u);
    EXPECT_TRUE(CallbacksHolder::allDelegates.empty());
}

} // namespace
} // namespace sp::test
