#pragma once

namespace tavras {

namespace platform {
class Layer;
}

// Stops a layer tree's time where it is and lets it go on later, at a chosen
// speed, from that very moment. Keep one pauser beside each paused tree.
struct LayerPauser {
    bool isPaused = false;

    void pause(platform::Layer& layer);
    // `speed` must be positive.
    void resume(platform::Layer& layer, float speed);

    bool operator==(LayerPauser const&) const = default;
};

}
