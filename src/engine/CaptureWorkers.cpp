/*
 * Runs capture work on two sets of threads, started on first use. A band call puts a batch living
 * on the caller's stack into a shared queue; the caller and the workers claim its indices one at a
 * time under one mutex and run them outside it. Posted tasks go through a separate queue to a
 * single thread, which runs them in order. Both owners are function-local statics, and both finish
 * what is queued before their destructors' joins return.
 */
#include "engine/CaptureWorkers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Cores.h"

namespace engine {

namespace {

// Worker threads that help the caller through the bands of one picture.
// Started on first use; the caller runs bands too, so one core is enough.
class BandPool {
public:
    ~BandPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void Run(int count, const std::function<void(int)>& fn) {
        Batch batch{&fn, count};
        if (count > 1) {
            std::lock_guard lock(mutex_);
            // The caller is one of the Width() lanes, so counting starts at 1: a width of 8 starts
            // 7 threads, a width of 1 none.
            if (threads_.empty())
                for (int i = 1; i < CaptureWorkers::Width(); ++i) threads_.emplace_back([this] { Loop(); });
            queue_.push_back(&batch);
        }
        wake_.notify_all();
        for (;;) {
            int i;
            {
                std::lock_guard lock(mutex_);
                if (batch.next >= count) break;
                i = Claim(batch);
            }
            fn(i);
            std::lock_guard lock(mutex_);
            ++batch.done;
        }
        std::unique_lock lock(mutex_);
        // Workers may still be running claimed bands that point into this stack frame, so
        // returning before done reaches count would leave them a dangling batch.
        finished_.wait(lock, [&] { return batch.done == count; });
    }

private:
    struct Batch {
        const std::function<void(int)>* fn;
        int count;
        int next = 0;
        int done = 0;
    };

    // Needs mutex_ held. Claiming the last index takes the batch off the queue, so a queued batch
    // has a band left: with count 3, the third claim returns 2, sets next to 3 and erases it. A
    // batch of one was never queued, hence the check against end().
    int Claim(Batch& batch) {
        int i = batch.next++;
        if (batch.next == batch.count) {
            auto at = std::find(queue_.begin(), queue_.end(), &batch);
            if (at != queue_.end()) queue_.erase(at);
        }
        return i;
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Batch* batch = queue_.front();
            int i = Claim(*batch);
            lock.unlock();
            (*batch->fn)(i);
            lock.lock();
            // Counted under the lock, because the batch is gone once its caller sees the full
            // count. Several callers can wait on finished_, so all are woken.
            if (++batch->done == batch->count) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Batch*> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

BandPool& Pool() {
    static BandPool pool;
    return pool;
}

class CaptureThread {
public:
    // The band pool is made first so that it outlives this thread.
    CaptureThread() { Pool(); }

    ~CaptureThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Push(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return tasks_.empty() && !working_; });
    }

    bool Busy() {
        std::lock_guard lock(mutex_);
        return working_ || !tasks_.empty();
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
                // Set under the same lock as the pop, so WaitIdle cannot see an empty queue and
                // take a task about to run for finished.
                working_ = true;
            }
            task();
            task = nullptr;  // what it held goes before the thread reads as idle
            {
                std::lock_guard lock(mutex_);
                working_ = false;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

CaptureThread& Thread() {
    static CaptureThread thread;
    return thread;
}

}  // namespace

int CaptureWorkers::Width() {
    return std::clamp(UsableCores(), 1, 8);
}

void CaptureWorkers::RunBands(int count, const std::function<void(int)>& fn) {
    Pool().Run(count, fn);
}

void CaptureWorkers::Post(std::function<void()> task) {
    Thread().Push(std::move(task));
}

void CaptureWorkers::WaitIdle() {
    Thread().WaitIdle();
}

bool CaptureWorkers::Busy() {
    return Thread().Busy();
}

}  // namespace engine
