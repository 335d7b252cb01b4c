#pragma once

namespace tavras {

// Turns drag and modifier-key events into opening and closing the
// converter wheel: each fresh press of the wheel key alone toggles it
// during a drag; a held key counts as one press.
struct ConverterWheelGesture {
    enum class Phase { idle, dragging, open };
    enum class Change { none, open, close };

    Phase phase = Phase::idle;
    bool keyWasDown = false;

    Change dragStarted(bool keyDown, bool othersDown);
    Change keys(bool keyDown, bool othersDown);
    // The open wheel went away while the drag goes on.
    Change dismissed();
    // Dropped or cancelled.
    Change dragEnded();

    bool operator==(ConverterWheelGesture const&) const = default;
};

}
