#pragma once

#include <functional>

namespace engine {

// The threads a capture uses away from the main thread: one capture thread on
// which captures are drawn, encoded and written one after another, in the
// order asked, and a few band workers that help whichever thread asks through
// the bands of one picture (the asking thread runs bands too).
class CaptureWorkers {
public:
    // Bands that can run at once: the cores this process may use, at most 8.
    static int Width();
    // Runs fn(0) .. fn(count - 1) on the band workers and the calling thread;
    // returns when all are done.
    static void RunBands(int count, const std::function<void(int)>& fn);
    // Runs task on the capture thread.
    static void Post(std::function<void()> task);
    // Blocks until every posted task has run (shutdown, tests).
    static void WaitIdle();
    static bool Busy();
};

}  // namespace engine
