#include "TavraRender/ClockThread.hpp"

namespace tavras {

ClockThread& ClockThread::shared()
{
    // Left running at exit: a beat may still be ticking on it.
    static auto* thread = new ClockThread;
    return *thread;
}

}
