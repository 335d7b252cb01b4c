/*
 * Builds the pixel-art Trash on first use and hands out that same sprite afterwards. Both frames
 * are put together from one lid and one body, so the can itself stays still between them and just
 * the lid and the paper change.
 */
#include "TavraKit/TrashSprites.hpp"

namespace tavras::TrashSprites {

PixelSprite const& pixelBin()
{
    static PixelSprite const sprite = [] {
        std::vector<std::string> const lid {
            "......oooo......",
            ".....o....o.....",
            ".oooooooooooooo.",
            ".ollllllllllllo.",
            ".oooooooooooooo.",
        };
        // Nine rows of body, so that each frame is 16 rows tall: five
        // highlighted rows between the top and the three bottom rows.
        std::vector<std::string> body { "..obbdbbdbbdbo.." };
        for (int i = 0; i < 5; ++i)
            body.push_back("..olbdbbdbbdbo..");
        body.insert(body.end(), { "..obbdbbdbbdbo..", "..obbbbbbbbbbo..", "...oooooooooo..." });
        std::string const blank(16, '.');

        // A blank row, five lid rows, nine body rows and a blank row: 1 + 5 + 9 + 1 = 16.
        std::vector<std::string> empty { blank };
        empty.insert(empty.end(), lid.begin(), lid.end());
        empty.insert(empty.end(), body.begin(), body.end());
        empty.push_back(blank);

        // The lid starts one row higher than in the empty frame and the paper takes the row this
        // frees. The body therefore begins at row 6, counted from 0, in both frames.
        std::vector<std::string> full(lid);
        full.push_back("...pyp.ppy.pp...");
        full.insert(full.end(), body.begin(), body.end());
        full.push_back(blank);

        return PixelSprite {
            .name = "trash.pixelBin",
            .width = 16,
            .height = 16,
            .palette = {
                { "o", { 40, 44, 56, 255 } },
                { "l", { 200, 210, 225, 255 } },
                { "b", { 130, 145, 170, 255 } },
                { "d", { 95, 108, 130, 255 } },
                { "p", { 250, 250, 245, 255 } },
                { "y", { 215, 210, 190, 255 } },
            },
            .frames = { { "empty", empty }, { "full", full } },
            .animations = {},
        };
    }();
    return sprite;
}

}
