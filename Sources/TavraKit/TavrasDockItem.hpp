#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavras {

// One tile of the Tavras Dock's row.
struct TavrasDockItem {
    struct Kind {
        enum class Case { pinned, widget, minimized, folder, file, link, finder, running, recent, divider, downloads, trash };

        Case kase = Case::finder;
        // The place in its input for pinned, minimized, folder, file and
        // link; the slot the row builder inserted a widget at.
        int index = 0;
        // A widget's id and kind.
        std::string id;
        std::string widgetKind;

        static Kind pinned(int index) { return { Case::pinned, index, {}, {} }; }
        static Kind widget(std::string id, std::string kind, int slot) { return { Case::widget, slot, std::move(id), std::move(kind) }; }
        static Kind minimized(int index) { return { Case::minimized, index, {}, {} }; }
        static Kind folder(int index) { return { Case::folder, index, {}, {} }; }
        static Kind file(int index) { return { Case::file, index, {}, {} }; }
        static Kind link(int index) { return { Case::link, index, {}, {} }; }
        static Kind of(Case kase) { return { kase, 0, {}, {} }; }

        bool operator==(Kind const&) const = default;
    };

    Kind kind;
    std::optional<std::string> bundleID;
    std::optional<std::string> path;
    std::optional<std::int32_t> pid;
    int span = 1;
    std::optional<std::string> title;

    // A span not given is 1, for a divider 0.
    static TavrasDockItem make(Kind kind, std::optional<std::string> bundleID = std::nullopt, std::optional<std::string> path = std::nullopt,
        std::optional<std::int32_t> pid = std::nullopt, std::optional<int> span = std::nullopt, std::optional<std::string> title = std::nullopt);

    bool isKept() const { return kind.kase == Kind::Case::pinned || kind.kase == Kind::Case::widget; }
    bool isApp() const;
    bool isRunning() const { return pid.has_value(); }
    bool isDivider() const { return kind.kase == Kind::Case::divider; }
    bool isDraggable() const;

    bool operator==(TavrasDockItem const&) const = default;
};

// A running app as the app hands it in.
struct TavrasDockRunningApp {
    std::optional<std::string> bundleID;
    std::optional<std::string> path;
    std::int32_t pid = 0;
    bool isHidden = false;

    bool operator==(TavrasDockRunningApp const&) const = default;
};

// A minimised window.
struct TavrasDockMinimizedWindow {
    std::int32_t pid = 0;
    std::string title;
    std::optional<std::string> appPath;

    bool operator==(TavrasDockMinimizedWindow const&) const = default;
};

}
