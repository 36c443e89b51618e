// The threads that draw the bands of one picture together with the thread
// that asks for it. They start when a picture first asks for more than one
// and wait between pictures; after IdleRounds rounds in a row that want no
// help (a run of mouse moves, or a window made small) they end, and the
// next picture that wants them starts them again. The record stops and
// joins them when it goes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class SceneWorkers {
public:
    static constexpr int MaxThreads = 8;
    // The most that the machine's count gives: a fifth thread and more draw
    // a 4K picture little faster, and each holds memory of its own, under
    // Wine about a MiB.
    static constexpr int MachineThreads = 4;
    static constexpr int IdleRounds = 16;

    SceneWorkers() = default;
    ~SceneWorkers();
    SceneWorkers(const SceneWorkers&) = delete;
    SceneWorkers& operator=(const SceneWorkers&) = delete;

    // The threads a picture is drawn with: as many as the machine runs at
    // once, at most MachineThreads, one where it says nothing; or as many
    // as SetThreads asked for, at most MaxThreads (0: the machine's again).
    int Threads() const;
    void SetThreads(int count);

    // Runs work(context, k) for k = 0 .. count - 1 at once, k = 0 on the
    // calling thread, and returns when all have returned. Fewer run when
    // the system makes fewer threads; each k runs once either way, the
    // ones without a thread of their own on the calling thread.
    using Work = void (*)(void* context, int k);
    void Run(int count, Work work, void* context);

    // Threads of the record that serve it now, the calling thread not counted.
    int Running() const { return started_; }

private:
    void Serve(int index, std::uint64_t seen, std::uint64_t generation);
    int Start(int count);  // threads running afterwards, at most count - 1
    void LetGo();          // tells the running ones to end, without waiting

    std::thread threads_[MaxThreads - 1];
    int started_ = 0;
    int asked_ = 0;       // 0: the machine's
    int idleRounds_ = 0;  // rounds in a row that wanted no help

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::uint64_t round_ = 0;       // counts the calls of Run that woke the threads
    std::uint64_t generation_ = 0;  // counts the times they were let go
    int running_ = 0;               // threads of this round that have not finished
    int takers_ = 0;                // threads this round asks for
    bool stopping_ = false;
    Work work_ = nullptr;
    void* context_ = nullptr;
};
