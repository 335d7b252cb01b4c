/*
 * Decides where a click leads. A moment's own target comes first; without one,
 * `MomentDestination::of` gives the usual place for its kind, which is what an ongoing moment gets
 * in every case. These functions only describe the place and open nothing themselves.
 */
#include "TavraKit/Moments/MomentDestination.hpp"

#include "TavraKit/Moments/Moment.hpp"
#include "TavraKit/Moments/OngoingMoment.hpp"

#include "Platform/Files.hpp"

namespace tavras {

MomentDestination::System MomentDestination::System::live()
{
    // The home folder is looked up when the function is called, not when the `System` is made, so
    // a caller can pass another function to get a different folder.
    return { [] { return platform::homeFolder(); } };
}

MomentDestination MomentDestination::of(MomentKind kind, System const& system)
{
    switch (kind) {
    case MomentKind::focus:
        return ofPage(AppPage::focus);
    case MomentKind::countdown:
        return ofPage(AppPage::moments);
    case MomentKind::download:
        // The moment's kind doesn't say which file arrived, so this leads to the folder; a `file`
        // target leads to the file itself.
        return revealFile((system.homeFolder() / "Downloads").string());
    case MomentKind::battery:
        return systemSettings(SystemSettingsPane::battery);
    case MomentKind::music:
        return player();
    case MomentKind::drop:
        return systemSettings(SystemSettingsPane::bluetooth);
    case MomentKind::disk:
        return systemSettings(SystemSettingsPane::storage);
    case MomentKind::menuBar:
        return tavras();
    }
    // Reached only by a value outside the enum, since each named kind returns above.
    return tavras();
}

MomentDestination Moment::destination(MomentDestination::System const& system) const
{
    if (!target)
        return MomentDestination::of(kind, system);
    switch (target->kind) {
    case Target::Kind::file:
        return MomentDestination::revealFile(target->path);
    case Target::Kind::shelf:
        return MomentDestination::shelf();
    case Target::Kind::openTavras:
    case Target::Kind::menuBarFull:
        return MomentDestination::tavras();
    }
    return MomentDestination::tavras();
}

MomentDestination OngoingMoment::destination(MomentDestination::System const& system) const
{
    return MomentDestination::of(kind, system);
}

}
