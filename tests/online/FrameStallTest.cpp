#include "online/AsyncRequest.h"
#include "online/EmptyRequest.h"
#include "online/EmptyResponse.h"
#include "online/LoopbackBackend.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>

namespace sp::test {
namespace {

struct ThreadSwitches {
    long voluntary = 0, involuntary = 0;
    static ThreadSwitches Now() {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return {u.ru_nvcsw, u.ru_nivcsw};
    }
};

// The backend drips a profile one byte every 100 ms; frames keep running meanwhile and none of
// them waits for the network. A frame during which the system preempted the thread (an
// involuntary switch) did not get its own time and is left out; a frame that blocks on the
// network is taken off the processor voluntarily, and the drip makes it happen in most frames.
TEST(FrameStall, ASlowBodyNeverStallsAFrame) {
    LoopbackWorld w;
    w.server->store().SaveProfile("slow-player", R"({"ps":{"ts":123}})", "now");
    backend::FaultRule slow;
    slow.path = "/user/v1/profile";
    slow.slowBodyIntervalMs = 100;
    w.server->faults().SetRules({slow});

    auto session = std::make_shared<SessionApi>("slow-player", "", w.server->RootAddress() + "/user/v1");
    AsyncRequest<EmptyRequest, EmptyResponse> profile("/profile", ApiMethodType::GET);
    profile.SetUserSession(session);
    auto started = std::chrono::steady_clock::now();
    auto call = profile.MakeApiCall();

    using Ms = std::chrono::duration<double, std::milli>;
    double worst = 0;
    int frames = 0, preempted = 0;
    while (!call.IsDone() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        w.transport->WaitForActivity(10); // the test thread waits for the sockets between frames
        ThreadSwitches before = ThreadSwitches::Now();
        auto t0 = std::chrono::steady_clock::now();
        w.Frame();
        double took = Ms(std::chrono::steady_clock::now() - t0).count();
        ThreadSwitches after = ThreadSwitches::Now();
        ++frames;
        bool preemptedNow = after.involuntary > before.involuntary;
        if (took > 2.0 && preemptedNow) {
            ++preempted;
            continue;
        }
        worst = std::max(worst, took);
    }
    ASSERT_TRUE(call.IsDone());
    EXPECT_TRUE(call.Result() && call.Result()->payload);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500))
        << "17 bytes, 100 ms apart";
    EXPECT_GE(frames, 17);
    EXPECT_LT(preempted, frames) << "some frames ran without the system taking the thread away";
    RecordProperty("worstFrameMs", std::to_string(worst));
    EXPECT_LE(worst, 2.0) << "worst frame " << worst << " ms over " << frames << " frames";
}

} // namespace
} // namespace sp::test
