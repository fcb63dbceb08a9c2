#pragma once

namespace corvella {

// Whether anybody still waits for an import screen's run. Stopping the wait never cancels the request: each
// start and each stop moves the generation on, and a run that finds another generation than its own (or no
// screen) announces its result instead of showing it.
struct ImportWait
{
    int generation = 0;
    // The user waits (the primary button is busy, the wait row shows).
    bool waiting = false;
    // A request runs, whether or not anybody waits for it.
    bool inFlight = false;
    bool stoppedWaiting = false;

    // A new run: gives its generation.
    int start()
    {
        waiting = true;
        inFlight = true;
        stoppedWaiting = false;
        return ++generation;
    }
    // The wait row's Cancel.
    void stop()
    {
        ++generation;
        waiting = false;
        stoppedWaiting = true;
    }
    // The request ended, however.
    void end()
    {
        inFlight = false;
        stoppedWaiting = false;
    }
    bool isCurrent(int run) const { return generation == run; }
    bool locked() const { return waiting || inFlight; }
};

} // namespace corvella
