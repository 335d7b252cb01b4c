/*
 * Tracks a drag and the wheel key as a small state machine and returns what the caller must do to
 * the wheel. Phase and keyWasDown carry over between events, and dragEnded() resets both.
 */
#include "TavraKit/Morph/ConverterWheelGesture.hpp"

namespace tavras {

ConverterWheelGesture::Change ConverterWheelGesture::dragStarted(bool keyDown, bool othersDown)
{
    if (keyDown && !othersDown) {
        phase = Phase::open;
        // The held key is recorded as seen, so its next key event does not close the wheel again.
        keyWasDown = true;
        return Change::open;
    }
    bool const wasOpen = phase == Phase::open;
    phase = Phase::dragging;
    keyWasDown = keyDown;
    return wasOpen ? Change::close : Change::none;
}

ConverterWheelGesture::Change ConverterWheelGesture::keys(bool keyDown, bool othersDown)
{
    bool const freshPress = keyDown && !othersDown && !keyWasDown;
    // Recorded even when other keys are down, so releasing those while the wheel key stays held is
    // no fresh press.
    keyWasDown = keyDown;
    if (!freshPress)
        return Change::none;
    switch (phase) {
    case Phase::idle:
        return Change::none;
    case Phase::dragging:
        phase = Phase::open;
        return Change::open;
    case Phase::open:
        phase = Phase::dragging;
        return Change::close;
    }
    return Change::none;
}

ConverterWheelGesture::Change ConverterWheelGesture::dismissed()
{
    if (phase != Phase::open)
        return Change::none;
    phase = Phase::dragging;
    return Change::close;
}

ConverterWheelGesture::Change ConverterWheelGesture::dragEnded()
{
    bool const wasOpen = phase == Phase::open;
    *this = {};
    return wasOpen ? Change::close : Change::none;
}

}
