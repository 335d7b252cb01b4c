#pragma once

#include <string>

namespace tavras {

// Why a recorded shortcut clashes, with the message shown beside the
// recorder and whether the clash refuses the choice.
struct HotKeyConflict {
    enum class Kind { tavras, system, everyApp, sometimes, apps, otherApp };

    Kind kind = Kind::apps;
    // The action's title, what macOS or every app uses the combo for, or the
    // whole sentence of `sometimes`; empty for `apps` and `otherApp`.
    std::string payload;

    static HotKeyConflict tavras(std::string title) { return { Kind::tavras, std::move(title) }; }
    static HotKeyConflict system(std::string use) { return { Kind::system, std::move(use) }; }
    static HotKeyConflict everyApp(std::string command) { return { Kind::everyApp, std::move(command) }; }
    static HotKeyConflict sometimes(std::string sentence) { return { Kind::sometimes, std::move(sentence) }; }
    static HotKeyConflict apps() { return { Kind::apps, {} }; }
    // Found by the app when another app holds the combo.
    static HotKeyConflict otherApp() { return { Kind::otherApp, {} }; }

    std::string message() const;
    bool blocks() const;

    bool operator==(HotKeyConflict const&) const = default;
};

}
