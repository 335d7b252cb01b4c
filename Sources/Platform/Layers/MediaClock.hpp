#pragma once

#include <functional>

namespace tavras::platform {

// The one time base of layers, run loops and display links, in seconds.
// Live, it reads the monotonic clock; tests and offline rendering switch it
// to virtual time and move it themselves, so a frame at time t is the same
// on every run.
namespace MediaClock {

double now();

void useVirtualTime(double start = 0);
void useLiveTime();
bool isVirtual();

// Virtual time only; time never runs backwards (an earlier time is ignored).
void setVirtualTime(double t);
void advance(double seconds);

// Called after every change of virtual time (run loops wake on it).
// Returns an id for removeObserver.
int addObserver(std::function<void()> observer);
void removeObserver(int id);

}

// The stand-in's name for the current media time.
inline double currentMediaTime() { return MediaClock::now(); }

}
