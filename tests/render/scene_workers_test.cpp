// The band threads: each piece of work runs once, on its own thread where
// there is one, the threads follow what is asked, and they end after a run
// of rounds that want no help and come back for the next that does.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "render/scene_workers.h"

namespace {

struct Tally {
    std::atomic<int> calls[SceneWorkers::MaxThreads + 4];
    std::mutex mutex;
    std::set<std::thread::id> threads;
};

void Count(void* context, int k) {
    Tally& tally = *static_cast<Tally*>(context);
    ++tally.calls[k];
    const std::lock_guard<std::mutex> lock(tally.mutex);
    tally.threads.insert(std::this_thread::get_id());
}

TEST(SceneWorkers, RunEachPieceOnceOnThreadsOfTheirOwn) {
    SceneWorkers workers;
    EXPECT_GE(workers.Threads(), 1);
    EXPECT_LE(workers.Threads(), SceneWorkers::MachineThreads);
    workers.SetThreads(100);
    EXPECT_EQ(workers.Threads(), SceneWorkers::MaxThreads);
    workers.SetThreads(3);
    EXPECT_EQ(workers.Threads(), 3);
    workers.SetThreads(0);  // the machine's again
    EXPECT_LE(workers.Threads(), SceneWorkers::MachineThreads);

    for (const int count : {1, 4, SceneWorkers::MaxThreads, 2, SceneWorkers::MaxThreads + 3}) {
        SCOPED_TRACE(count);
        for (int round = 0; round < 20; ++round) {
            Tally tally{};
            workers.Run(count, Count, &tally);
            for (int k = 0; k < count; ++k) ASSERT_EQ(tally.calls[k], 1) << "piece " << k;
            // Beyond the threads there are, pieces run on the calling thread.
            const int own = count < SceneWorkers::MaxThreads ? count : SceneWorkers::MaxThreads;
            EXPECT_EQ(static_cast<int>(tally.threads.size()), own);
            EXPECT_TRUE(tally.threads.count(std::this_thread::get_id()) == 1);
        }
    }
}

TEST(SceneWorkers, EndAfterRoundsWithoutHelpAndComeBack) {
    SceneWorkers workers;
    Tally tally{};
    workers.Run(4, Count, &tally);
    EXPECT_EQ(workers.Running(), 3);
    for (int k = 0; k < SceneWorkers::IdleRounds - 1; ++k) workers.Run(1, Count, &tally);
    EXPECT_EQ(workers.Running(), 3);  // not yet
    workers.Run(1, Count, &tally);
    EXPECT_EQ(workers.Running(), 0);
    for (int round = 0; round < 3; ++round) {
        Tally again{};
        workers.Run(5, Count, &again);
        EXPECT_EQ(workers.Running(), 4);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(again.calls[k], 1);
        for (int k = 0; k < SceneWorkers::IdleRounds; ++k) workers.Run(1, Count, &again);
        EXPECT_EQ(workers.Running(), 0);
    }
}

}  // namespace
