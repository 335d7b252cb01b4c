/*
 * Reads and writes the launcher's settings key by key, each with its own fallback. On reading, old
 * grid defaults are replaced before the values are clamped, and a flag then records that this was
 * done.
 */
#include "TavraKit/Tools/LauncherSettings.hpp"

#include "TavraKit/Tools/KeyNames.hpp"

#include "Platform/Json.hpp"

#include <algorithm>

namespace tavras {

HotKeyCombo LauncherSettings::defaultHotKey()
{
    return { KeyNames::code("A").value_or(0), { HotKeyCombo::Modifiers::control, HotKeyCombo::Modifiers::option }, std::nullopt };
}

LauncherSettings LauncherSettings::decode(platform::Decoder const& d)
{
    d.requireObject();
    LauncherSettings s;
    s.hotKeyEnabled = d.tolerant<bool>("hotKeyEnabled").value_or(false);
    s.hotKey = d.tolerant<HotKeyCombo>("hotKey").value_or(defaultHotKey());
    // A missing count stays unset, which means automatic; encoding in turn leaves the key out.
    s.columns = d.tolerant<int>("columns");
    s.rows = d.tolerant<int>("rows");
    s.iconSize = d.tolerant<double>("iconSize").value_or(128);
    // Without the flag, a stored 7, 5 or 72 is taken for an old default rather than a choice.
    if (!d.tolerant<bool>("gridDefaultsMoved").value_or(false)) {
        if (s.columns == 7)
            s.columns.reset();
        if (s.rows == 5)
            s.rows.reset();
        if (s.iconSize == 72)
            s.iconSize = 128;
    }
    // A stored 2 becomes 4 and 12 becomes 10; an unset count is not touched.
    if (s.columns)
        s.columns = std::clamp(*s.columns, columnRange.lower, columnRange.upper);
    if (s.rows)
        s.rows = std::clamp(*s.rows, rowRange.lower, rowRange.upper);
    // std::clamp keeps a NaN; the stored form cannot hold one, so nothing slips past.
    s.iconSize = std::clamp(s.iconSize, minIconSize, maxIconSize);
    // Once this is stored, someone who picks 7 columns keeps them at the next reading.
    s.gridDefaultsMoved = true;
    s.layout = d.tolerant<LauncherLayout>("layout").value_or(LauncherLayout {});
    return s;
}

void LauncherSettings::encode(platform::Encoder& e) const
{
    e.set("hotKeyEnabled", hotKeyEnabled);
    e.set("hotKey", hotKey);
    e.setIfPresent("columns", columns);
    e.setIfPresent("rows", rows);
    e.set("iconSize", iconSize);
    e.set("gridDefaultsMoved", gridDefaultsMoved);
    e.set("layout", layout);
}

}
