#pragma once

#include "TavraKit/AppPage.hpp"
#include "TavraKit/Moments/MomentKind.hpp"
#include "TavraKit/SystemSettingsPane.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace tavras {

// Where a click on a moment leads; the app opens it.
struct MomentDestination {
    enum class Kind { revealFile, page, systemSettings, shelf, tavras, player };

    // The machine's facts a destination needs.
    struct System {
        std::function<std::filesystem::path()> homeFolder;
        static System live();
    };

    Kind kind = Kind::tavras;
    // The file or folder shown in the file browser, for `revealFile`.
    std::string path;
    AppPage page = AppPage::scenes;
    SystemSettingsPane pane = SystemSettingsPane::battery;

    static MomentDestination revealFile(std::string path) { return { Kind::revealFile, std::move(path), AppPage::scenes, SystemSettingsPane::battery }; }
    static MomentDestination ofPage(AppPage page) { return { Kind::page, {}, page, SystemSettingsPane::battery }; }
    static MomentDestination systemSettings(SystemSettingsPane pane) { return { Kind::systemSettings, {}, AppPage::scenes, pane }; }
    static MomentDestination shelf() { return only(Kind::shelf); }
    static MomentDestination tavras() { return only(Kind::tavras); }
    static MomentDestination player() { return only(Kind::player); }

    // The usual place of a kind of moment.
    static MomentDestination of(MomentKind kind, System const& system = System::live());

    bool operator==(MomentDestination const&) const = default;

private:
    static MomentDestination only(Kind kind) { return { kind, {}, AppPage::scenes, SystemSettingsPane::battery }; }
};

}
