/*
 * Keeps one process-wide flag in an atomic, so threads can read and set it without a lock.
 */
#include "Platform/Accessibility.hpp"

#include <atomic>

namespace tavras::platform::Workspace {

namespace {
std::atomic<bool> reduceMotion { false };
}

bool accessibilityDisplayShouldReduceMotion()
{
    return reduceMotion.load();
}

void setAccessibilityDisplayShouldReduceMotion(bool reduce)
{
    reduceMotion.store(reduce);
}

}
