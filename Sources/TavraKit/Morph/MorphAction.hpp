#pragma once

#include "TavraKit/Morph/MorphFormat.hpp"
#include "TavraKit/Morph/MorphTool.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// A conversion to a format, or a tool; identified by "to.<format>" or "tool.<tool>".
struct MorphAction {
    enum class Kind { convert, tool };

    Kind kind = Kind::convert;
    MorphFormat format = MorphFormat::png;
    MorphTool tool = MorphTool::resize;

    static MorphAction convert(MorphFormat format) { return { Kind::convert, format, MorphTool::resize }; }
    static MorphAction of(MorphTool tool) { return { Kind::tool, MorphFormat::png, tool }; }

    std::string id() const;
    // Exact and case-sensitive.
    static std::optional<MorphAction> fromID(std::string_view id);
    std::string_view title() const;
    std::optional<MorphTool> toolCase() const;
    bool isTool() const { return kind == Kind::tool; }

    // Only the payload of the case counts.
    bool operator==(MorphAction const& other) const
    {
        return kind == other.kind && (kind == Kind::convert ? format == other.format : tool == other.tool);
    }
};

}
