#pragma once

#include <functional>
#include <string>

namespace tavras::platform {

// The system-wide notification centre, within one process here: the host
// posts, plug-ins observe. Observers are called on the main run loop.
namespace DistributedNotificationCenter {

int addObserver(std::string name, std::function<void(std::string const& name)> observer);
void removeObserver(int id);
void post(std::string const& name);

}

}
