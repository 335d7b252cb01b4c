// Written by tools/content/homes_toys.py: the pictures held in code, in the shared palette.

#include "TavraKit/PetToyArt.hpp"

namespace tavras::PetToyArt {

// Back layer of the dog house: 28 rows of 38 characters, one character per art pixel and top row
// first. dogHouseFront() repeats the same grid with the doorway cut out, so a change to the roof,
// the walls or the size has to be made in both, or the two layers no longer line up around the
// napping pet.
std::vector<std::string> const& dogHouse()
{
    // A function-local static is built on the first call and then kept, so callers can hold the
    // returned reference without copying the rows.
    static std::vector<std::string> const rows {
        "...............ooooooo................",
        "..............oTTTTTTTo...............",
        ".............oTTTTTTTTTo..............",
        "...........ootTTTtTTTtTToo............",
        "..........oTTTTTTTTTTTTTTTo...........",
        "........ooTTTTTTTTTTTTTTTTToo.........",
        ".......oTTtTTTtTTTtTTTtTTTtTTo........",
        ".....ooTTTTTTTTTTTTTTTTTTTTTTToo......",
        "....oTTTTTTTTTTTTTTTTTTTTTTTTTTTo.....",
        "..ooTTTtTTTtTTTtTTTtTTTtTTTtTTTtToo...",
        ".oTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo..",
        "oTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo.",
        "uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuo",
        "oooooYYYYYYYllllllllllllllYYYYYYYoooo.",
        "..oddwwwwwkwwkw1k11k11kwwkwwwwwwwcco..",
        "..oddwwwwwwww111111111111wwwwwwwwcco..",
        "..oddWWWWWWW11111111111111WWWWWWWcco..",
        "..oddwwwwww1111111111111111wwwwwwcco..",
        "..oddwwwww111111111111111111wwwwwcco..",
        "..oddWWWWW111111111111111111WWWWWcco..",
        "..oddwwww11111111111111111111wwwwcco..",
        "..oddwwww11111111111111111111wwwwcco..",
        "..oddWWWW11111111111111111111WWWWcco..",
        "..oddwwww11111111111111111111wwwwcco..",
        "..oddwwww11111111111111111111wwwwcco..",
        "..oddWWWW11111111111111111111WWWWcco..",
        "..oddwwww11111111111111111111wwwwcco..",
        "..oddddddnnnnnnnnnnnnnnnnnnnnddddddo..",
    };
    return rows;
}

// Front layer of the dog house, drawn over the pet. It is dogHouse() with the cells marked 1 and
// the n cells of the bottom row turned into dots, so the pet shows through the opening while the
// walls and roof cover whatever sticks out past it.
std::vector<std::string> const& dogHouseFront()
{
    // The opening begins in the fifteenth row, where the k cells stay as part of the front. Below
    // that it widens from 12 cells to 20, leaving four wall cells on either side of it at its
    // widest. The dots must keep their places, since removing one would shift the rest of its row
    // to the left.
    static std::vector<std::string> const rows {
        "...............ooooooo................",
        "..............oTTTTTTTo...............",
        ".............oTTTTTTTTTo..............",
        "...........ootTTTtTTTtTToo............",
        "..........oTTTTTTTTTTTTTTTo...........",
        "........ooTTTTTTTTTTTTTTTTToo.........",
        ".......oTTtTTTtTTTtTTTtTTTtTTo........",
        ".....ooTTTTTTTTTTTTTTTTTTTTTTToo......",
        "....oTTTTTTTTTTTTTTTTTTTTTTTTTTTo.....",
        "..ooTTTtTTTtTTTtTTTtTTTtTTTtTTTtToo...",
        ".oTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo..",
        "oTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTo.",
        "uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuo",
        "oooooYYYYYYYllllllllllllllYYYYYYYoooo.",
        "..oddwwwwwkwwkw.k..k..kwwkwwwwwwwcco..",
        "..oddwwwwwwww............wwwwwwwwcco..",
        "..oddWWWWWWW..............WWWWWWWcco..",
        "..oddwwwwww................wwwwwwcco..",
        "..oddwwwww..................wwwwwcco..",
        "..oddWWWWW..................WWWWWcco..",
        "..oddwwww....................wwwwcco..",
        "..oddwwww....................wwwwcco..",
        "..oddWWWW....................WWWWcco..",
        "..oddwwww....................wwwwcco..",
        "..oddwwww....................wwwwcco..",
        "..oddWWWW....................WWWWcco..",
        "..oddwwww....................wwwwcco..",
        "..odddddd....................ddddddo..",
    };
    return rows;
}

// Back layer of the nest, 27 rows of 32 characters, including the branch and trunk it rests on.
// The two empty rows at the top belong to the size and are repeated in nestFront(), so dropping
// them from one layer alone would move that layer against the other.
std::vector<std::string> const& nest()
{
    static std::vector<std::string> const rows {
        "................................",
        "................................",
        "..........................oo....",
        ".........................ollo...",
        ".....oo.ooooooooooooooo.olLllo..",
        "...oo22ok22kk22kk22kk22oollllo..",
        "..o222k222k222n222n222k22llqlo..",
        ".okkknnnnnnnnnnnnnnnnnnnnkllo...",
        ".okkknnnbbbbbbbbbbbbbbnnnkkko...",
        "..o22b22b22b22b22b22b22b22bo....",
        ".obbb2bb2bb2bb2bb2bb2bb2bb2bo...",
        ".obbbd22d22d22d22d22d22d22b22o..",
        "..oddddddddddddddddddddddddoo...",
        "..oaaaoddddddddddddddddoooooo...",
        ".oaaaaaooooo2dd222ooooo..oAAAo..",
        "..oaaaooo..o2dd222o.....oAAAAAo.",
        "...oooAAAo.o2dd222o.....ooAAAo..",
        ".....oAAAooo2dd222o...ooa2ooo...",
        "......ooo22o2dd222o..o2aaao.....",
        ".........oo22dd222ooo22oao......",
        "...........o2dd222o22oo.o.......",
        "...........o2dd2222oo...........",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
    };
    return rows;
}

// Front layer of the nest. From the tenth row down it equals nest(), so the rim, the branch and
// the trunk cover the lower part of the pet. Above that the far side of the nest is left out,
// which lets the pet appear to sit inside.
std::vector<std::string> const& nestFront()
{
    // In rows five to eight the first 24 columns are dots and the leaves to the right stay. The
    // ninth row also keeps its 14 b cells, in columns 8 to 21 counted from zero, exactly where the
    // back layer has them.
    static std::vector<std::string> const rows {
        "................................",
        "................................",
        "..........................oo....",
        ".........................ollo...",
        "........................olLllo..",
        "........................ollllo..",
        "........................2llqlo..",
        "........................nkllo...",
        "........bbbbbbbbbbbbbb..nkkko...",
        "..o22b22b22b22b22b22b22b22bo....",
        ".obbb2bb2bb2bb2bb2bb2bb2bb2bo...",
        ".obbbd22d22d22d22d22d22d22b22o..",
        "..oddddddddddddddddddddddddoo...",
        "..oaaaoddddddddddddddddoooooo...",
        ".oaaaaaooooo2dd222ooooo..oAAAo..",
        "..oaaaooo..o2dd222o.....oAAAAAo.",
        "...oooAAAo.o2dd222o.....ooAAAo..",
        ".....oAAAooo2dd222o...ooa2ooo...",
        "......ooo22o2dd222o..o2aaao.....",
        ".........oo22dd222ooo22oao......",
        "...........o2dd222o22oo.o.......",
        "...........o2dd2222oo...........",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
        "...........o2dd222o.............",
    };
    return rows;
}

// The outer list holds frames and the inner one the rows of a frame. The yarn has a single frame,
// so it is a still picture, yet it keeps the nested form that handDrawnToy() takes.
std::vector<std::vector<std::string>> const& yarnFrames()
{
    // Eight rows of nine characters. The last row ends in two r cells outside the round outline,
    // which is why the picture is one column wider than it is high.
    static std::vector<std::vector<std::string>> const frames {
        {
            "..ooooo..",
            ".orpprpo.",
            "orprrpppo",
            "oprrrpppo",
            "oprrprppo",
            "orpprprpo",
            ".oppprpr.",
            "..ooooorr",
        },
    };
    return frames;
}

// Two frames in playing order: the whole bubble, then eight loose cells where it burst. Swapping
// them would show the burst first.
std::vector<std::vector<std::string>> const& bubbleFrames()
{
    // Both frames are 8 by 8, although the second is nearly empty. Its blank rows and columns keep
    // the scattered cells placed around the centre of the bubble.
    static std::vector<std::vector<std::string>> const frames {
        {
            "...oo...",
            ".oo==oo.",
            ".oLL=yo.",
            "o=L===yo",
            "o=====yo",
            ".oy==yo.",
            ".ooyyoo.",
            "...oo...",
        },
        {
            "...y....",
            ".y....y.",
            "........",
            "y.......",
            ".......y",
            "........",
            ".y....y.",
            "...y....",
        },
    };
    return frames;
}

}
