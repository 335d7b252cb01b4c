#pragma once

#include <functional>

namespace tavras {

// What a scene backdrop view offers the screen saver.
class SceneBackdrop {
public:
    virtual ~SceneBackdrop() = default;

    virtual void setEffects(bool visible, bool animating) = 0;
    // Runs `ready` once the scene is composed.
    virtual void whenReady(std::function<void()> ready) = 0;
    virtual void tearDown() { }
};

}
