#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/DockProcess.hpp"

#include <optional>

namespace tavras {

// A Dock restart owed for icons by the Dock run that was up when they
// changed.
struct DockIconDebt {
    enum class Step { paid, restart, wait };

    DockProcess dock;

    // A missing Dock (one in the middle of a restart) is waited for, not
    // taken as payment.
    Step step(std::optional<DockProcess> const& running, bool watched) const;

    static DockIconDebt decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DockIconDebt const&) const = default;
};

}
