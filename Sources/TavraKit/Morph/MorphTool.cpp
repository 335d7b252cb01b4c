/*
 * Maps tools to their titles and symbol names, and tells which of them merge a selection. The text
 * views point at string literals, so they stay valid for the whole run and callers need not copy
 * them.
 */
#include "TavraKit/Morph/MorphTool.hpp"

namespace tavras {

// Separate from the stored texts in the header's table: snapshot is stored as "snapshot" but
// titled "Still Frame".
std::string_view title(MorphTool tool)
{
    using enum MorphTool;
    switch (tool) {
    case resize: return "Resize";
    case compress: return "Compress";
    case rotate: return "Rotate";
    case crop: return "Crop";
    case trim: return "Trim";
    case snapshot: return "Still Frame";
    case mute: return "Remove Sound";
    case louder: return "Even Out Volume";
    case shiftTimes: return "Shift Timing";
    case copyText: return "Copy Text";
    case readCode: return "Read QR Code";
    case removeBackground: return "Remove Background";
    case hideFaces: return "Blur Faces";
    case stripInfo: return "Remove Private Info";
    case edit: return "Edit";
    case join: return "Join into One";
    case split: return "Split Pages";
    case zip: return "Zip";
    case appleArchive: return "Apple Archive";
    }
    // Reached only by a value without a case. Leaving out a default lets compilers that check enum
    // switches warn when a new tool is not listed.
    return {};
}

// System symbols are looked up by exact name, so a misspelt one finds no image.
std::string_view symbol(MorphTool tool)
{
    using enum MorphTool;
    switch (tool) {
    case resize: return "arrow.up.left.and.arrow.down.right";
    case compress: return "arrow.down.right.and.arrow.up.left";
    case rotate: return "rotate.right";
    case crop: return "crop";
    case trim: return "timeline.selection";
    case snapshot: return "camera";
    case mute: return "speaker.slash";
    case louder: return "speaker.wave.3";
    case shiftTimes: return "clock.arrow.circlepath";
    case copyText: return "text.viewfinder";
    case readCode: return "qrcode.viewfinder";
    case removeBackground: return "person.crop.rectangle";
    case hideFaces: return "eye.slash";
    case stripInfo: return "location.slash";
    case edit: return "slider.horizontal.3";
    case join: return "rectangle.stack.badge.plus";
    case split: return "square.split.2x1";
    case zip: return "doc.zipper";
    case appleArchive: return "archivebox";
    }
    return {};
}

bool combinesFiles(MorphTool tool)
{
    // A new tool that merges files must be added here, as anything unlisted counts as working file
    // by file.
    return tool == MorphTool::join || tool == MorphTool::zip || tool == MorphTool::appleArchive;
}

}
