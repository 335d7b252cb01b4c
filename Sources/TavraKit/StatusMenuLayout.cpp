/*
 * Builds the rows of either status menu as a list of sections, adding optional rows as the
 * context's flags ask. The app menu reads only isDeveloperBuild, the quick menu only the other two
 * flags.
 */
#include "TavraKit/StatusMenuLayout.hpp"

namespace tavras {

std::vector<std::vector<StatusMenuRow>> StatusMenuLayout::sections(StatusMenuKind kind, StatusMenuContext const& context)
{
    using enum StatusMenuRow;
    if (kind == StatusMenuKind::app) {
        std::vector<StatusMenuRow> help { checkForUpdates, reportProblem };
        if (context.isDeveloperBuild)
            help.push_back(developer);
        return { { openApp }, { thisMac }, help, { quit } };
    }
    std::vector<StatusMenuRow> now { nowShowing };
    if (context.isFocusRunning)
        now.push_back(focus);
    // Appended after the optional row so that focus, when present, sits directly below nowShowing.
    now.insert(now.end(), { countdowns, moments });
    std::vector<StatusMenuRow> look { scenes };
    if (context.hasCompanion)
        look.push_back(companion);
    look.push_back(pause);
    return { now, look, { quickToggles, tools }, { settings } };
}

}
