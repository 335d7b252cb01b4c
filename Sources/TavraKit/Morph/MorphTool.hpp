#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// What the converter does to a file other than converting it.
enum class MorphTool {
    resize, compress, rotate, crop, trim, snapshot, mute, louder, shiftTimes, copyText, readCode, removeBackground, hideFaces,
    stripInfo, edit, join, split, zip, appleArchive,
};

constexpr platform::EnumTable<MorphTool, 19> storedTexts(MorphTool)
{
    using enum MorphTool;
    return { "MorphTool",
        { { { resize, "resize" }, { compress, "compress" }, { rotate, "rotate" }, { crop, "crop" }, { trim, "trim" },
            { snapshot, "snapshot" }, { mute, "mute" }, { louder, "louder" }, { shiftTimes, "shiftTimes" }, { copyText, "copyText" },
            { readCode, "readCode" }, { removeBackground, "removeBackground" }, { hideFaces, "hideFaces" }, { stripInfo, "stripInfo" },
            { edit, "edit" }, { join, "join" }, { split, "split" }, { zip, "zip" }, { appleArchive, "appleArchive" } } } };
}

std::string_view title(MorphTool);
// A system symbol image name, drawn by the app.
std::string_view symbol(MorphTool);
// One output from all the selected files.
bool combinesFiles(MorphTool);

}
