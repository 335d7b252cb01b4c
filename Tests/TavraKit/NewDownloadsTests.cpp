/*
 * Covers spotting finished downloads by comparing two listings of file names. Each call takes the
 * names known so far and the names present now, and returns the finished ones plus the set to pass
 * as known to the next call. The caller carries that state from call to call, which the last test
 * does against a folder on disk.
 */
#include "TavraKit/NewDownloads.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace tavras;
using Names = std::set<std::string>;

TEST(NewDownloads, Partial)
{
    // The endings match in any letter case, while the two whole names cover files that are not
    // downloads at all.
    for (auto const* name : { ".DS_Store", "Icon\r", "a.zip.crdownload", "Movie.PART", "x.download", "y.partial", "z.Tmp" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(NewDownloads::isPartial(name));
    }
    // Near misses: an ending needs its dot, so "part" and "tmp" pass as ordinary names, and it
    // must close the name, so "report.parts" does too.
    for (auto const* name : { "Icon", "Icon\r\r", "a.zip", "part", "report.parts", "tmp" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(NewDownloads::isPartial(name));
    }
}

TEST(NewDownloads, Finished)
{
    struct Case {
        char const* name;
        Names known, current;
        std::vector<std::string> finished;
        Names kept;
    };
    // A name that sits beside its own placeholder is neither finished nor kept. With b.pdf and
    // b.pdf.part present, only b.pdf.part is kept, so once the placeholder goes, b.pdf is still
    // unknown and gets reported. Keeping b.pdf early would lose that report.
    for (auto const& c : std::vector<Case> {
             { "still downloading", {}, { "a.zip.crdownload" }, {}, { "a.zip.crdownload" } },
             { "renamed when done", { "a.zip.crdownload" }, { "a.zip" }, { "a.zip" }, { "a.zip" } },
             { "beside its placeholder", {}, { "b.pdf", "b.pdf.part" }, {}, { "b.pdf.part" } },
             { "placeholder gone", { "b.pdf.part" }, { "b.pdf" }, { "b.pdf" }, { "b.pdf" } },
             { "placeholder in capitals", {}, { "c.pdf", "c.pdf.PART" }, {}, { "c.pdf.PART" } },
             { "hidden and icon files", {}, { ".DS_Store", "Icon\r" }, {}, { ".DS_Store", "Icon\r" } },
             { "sorted, upper case first", {}, { "b.zip", "a.zip", "B.zip" }, { "B.zip", "a.zip", "b.zip" }, { "B.zip", "a.zip", "b.zip" } },
             { "known names are not new", { "a.zip" }, { "a.zip", "n.txt" }, { "n.txt" }, { "a.zip", "n.txt" } },
             { "gone then back", { "a.zip" }, {}, {}, {} },
         }) {
        SCOPED_TRACE(c.name);
        auto const result = NewDownloads::finished(c.known, c.current);
        EXPECT_EQ(result.finished, c.finished);
        EXPECT_EQ(result.known, c.kept);
    }
    // Reappearing after a call that did not see it, it is new again.
    EXPECT_EQ(NewDownloads::finished({}, { "a.zip" }).finished, std::vector<std::string> { "a.zip" });
}

TEST(NewDownloads, FollowsARealFolder)
{
    test::TemporaryFolder folder;
    // Lists the folder afresh on every call; the set makes the unspecified order of
    // directory_iterator irrelevant.
    auto names = [&] {
        Names result;
        for (auto const& entry : std::filesystem::directory_iterator(folder.path()))
            result.insert(entry.path().filename().string());
        return result;
    };
    // The unnamed stream closes at the end of the statement, so the file is there before the first
    // listing.
    std::ofstream(folder.path() / "song.mp3.crdownload") << "half";
    std::ofstream(folder.path() / ".DS_Store") << "x";
    auto first = NewDownloads::finished({}, names());
    EXPECT_TRUE(first.finished.empty());
    std::filesystem::rename(folder.path() / "song.mp3.crdownload", folder.path() / "song.mp3");
    // Passing on first.known makes this a continuation: song.mp3 was not in it, so it counts as
    // new, and the call after this one stays empty.
    auto second = NewDownloads::finished(first.known, names());
    EXPECT_EQ(second.finished, std::vector<std::string> { "song.mp3" });
    EXPECT_TRUE(NewDownloads::finished(second.known, names()).finished.empty());
}
