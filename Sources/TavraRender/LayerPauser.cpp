/*
 * Freezes a layer's local time and later restarts it from the same value.
 */
#include "TavraRender/LayerPauser.hpp"

#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"

namespace tavras {

void LayerPauser::pause(platform::Layer& layer)
{
    if (isPaused)
        return;
    isPaused = true;
    double t = layer.convertTime(platform::currentMediaTime(), nullptr);
    layer.setSpeed(0);
    layer.setTimeOffset(t);
}

void LayerPauser::resume(platform::Layer& layer, float speed)
{
    if (!isPaused)
        return;
    isPaused = false;
    double off = layer.timeOffset();
    layer.setSpeed(speed);
    layer.setTimeOffset(0);
    layer.setBeginTime(0);
    double now = layer.convertTime(platform::currentMediaTime(), nullptr);
    // Local time runs `speed` times as fast as the parent's: with parent time 100, speed 2 and
    // offset 40, the begin time is (200 - 40) / 2 = 80, and (100 - 80) * 2 = 40.
    layer.setBeginTime((now - off) / speed);
}

}
