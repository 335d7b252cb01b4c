#include "TavraKit/Diagnostics/ReportHistory.hpp"

#include "Platform/Files.hpp"
#include "Platform/InternetDate.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "TestSupport/UnreadableFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavras;
using ReportServer::Attachment;
using ReportServer::Receipt;
using ReportServer::SentCopy;

namespace {

platform::Date at(char const* text)
{
    return *platform::internetDate(text);
}

mode_t modeOf(std::filesystem::path const& path)
{
    struct stat facts {};
    ::stat(path.c_str(), &facts);
    return facts.st_mode & 07777;
}

class ReportHistoryTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    ReportHistory history { folder.path() / "Reports" / "history.json" };

    std::string stored() const { return platform::readFile(history.file).value_or("(none)"); }
};

}

TEST_F(ReportHistoryTest, WritesReceiptsNewestFirstWithISODates)
{
    EXPECT_TRUE(history.load().empty());
    EXPECT_TRUE(history.screenshots("1").empty());
    history.add({ .number = "A/1", .token = "t1", .sent = at("2025-03-04T05:06:07Z") });
    history.add({ .number = "B2", .token = "t2", .sent = platform::Date { at("2025-03-05T00:00:00Z").secondsSinceReferenceDate + 0.75 },
        .sentCopy = SentCopy { "2.1", "15.3", "Mac15,3", "a/b", 2 } });
    EXPECT_EQ(stored(),
        R"([{"number":"B2","token":"t2","sent":"2025-03-05T00:00:00Z","sentCopy":{"appVersion":"2.1","osVersion":"15.3","macModel":"Mac15,3","note":"a\/b","screenshots":2}},)"
        R"({"number":"A\/1","token":"t1","sent":"2025-03-04T05:06:07Z"}])");
    EXPECT_EQ(modeOf(history.file), 0600u);

    // The same number again replaces the earlier receipt and moves to the front.
    history.add({ .number = "A/1", .token = "t3", .sent = at("2025-03-06T00:00:00Z") });
    auto const receipts = history.load();
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0], (Receipt { .number = "A/1", .token = "t3", .sent = at("2025-03-06T00:00:00Z") }));
    EXPECT_EQ(receipts[1].number, "B2");
    EXPECT_EQ(receipts[1].sent, at("2025-03-05T00:00:00Z"));
}

// A note may hold any bytes (pasted log lines, file names): the history
// still loads whole, the note with U+FFFD where it was not UTF-8.
TEST_F(ReportHistoryTest, ANoteThatIsNotUTF8KeepsEveryReceipt)
{
    history.add({ .number = "A1", .token = "t1", .sent = at("2025-03-04T05:06:07Z") });
    history.add({ .number = "B2", .token = "t2", .sent = at("2025-03-05T00:00:00Z"), .sentCopy = SentCopy { "2.1", "15.3", "Mac15,3", "/tmp/caf\xE9.log", 0 } });
    auto const receipts = history.load();
    ASSERT_EQ(receipts.size(), 2u);
    ASSERT_TRUE(receipts[0].sentCopy);
    EXPECT_EQ(receipts[0].sentCopy->note, "/tmp/caf\xEF\xBF\xBD.log");
    EXPECT_EQ(receipts[1].number, "A1");
}

TEST_F(ReportHistoryTest, UnreadableFilesReadAsEmpty)
{
    for (std::string const text : {
             R"([{"number":"1","token":"t","sent":1}])",
             R"([{"number":"1","sent":"2025-03-04T05:06:07Z"}])",
             R"([{"number":"1","token":"t","sent":"2025-03-04T05:06:07.5Z"}])",
             R"([{"number":"1","token":"t","sent":"2025-03-04T05:06:07Z","sentCopy":{"note":"x"}}])",
             R"({"number":"1"})",
             "[",
         }) {
        SCOPED_TRACE(text);
        platform::writeAtomically(history.file, text);
        EXPECT_TRUE(history.load().empty());
    }
}

// Four receipts on disk that cannot be read: a change fails with the cause
// and leaves the file byte for byte, where an add used to keep only the new
// receipt. A mark fails before it removes the report's screenshots.
TEST_F(ReportHistoryTest, AHistoryThatCannotBeReadIsNeverWrittenOver)
{
    for (char const* number : { "1", "2", "3", "4" })
        history.add({ .number = number, .token = "t", .sent = at("2025-03-04T05:06:07Z") });
    auto const four = stored();
    struct Change {
        char const* name;
        std::function<void(ReportHistory const&)> apply;
    };
    Change const changes[] = {
        { "add", [](ReportHistory const& h) { h.add({ .number = "5", .token = "t", .sent = at("2025-03-05T00:00:00Z") }); } },
        { "markDeleted", [](ReportHistory const& h) { h.markDeleted("2", at("2025-03-06T00:00:00Z")); } },
    };
    for (auto const& how : test::unreadableFiles) {
        for (auto const& change : changes) {
            SCOPED_TRACE(std::string(how.name) + ", " + change.name);
            test::TemporaryFolder caseFolder;
            ReportHistory const unreadable { caseFolder.path() / "Reports" / "history.json" };
            unreadable.keepScreenshots({ { "png-bytes", "image/png" } }, "2");
            test::makeUnreadable(how, caseFolder.path(), unreadable.file, four);
            auto const answer = test::asOneWhoCannotRead(how, [&] { return test::causeOf([&] { change.apply(unreadable); }); });
            EXPECT_EQ(answer.status, how.cause) << answer.output;
            EXPECT_NE(answer.output.find("Cannot read " + unreadable.file.string()), std::string::npos) << answer.output;
            EXPECT_TRUE(test::untouched(how, unreadable.file, four));
            EXPECT_EQ(unreadable.screenshots("2").size(), 1u);
            std::vector<std::string> beside;
            for (auto const& entry : std::filesystem::directory_iterator(unreadable.file.parent_path()))
                beside.push_back(entry.path().filename().string());
            std::ranges::sort(beside);
            EXPECT_EQ(beside, (std::vector<std::string> { "Sent report screenshots", "history.json" }));
        }
    }
}

TEST_F(ReportHistoryTest, MarkingDeletedDropsTheCopyAndTheScreenshots)
{
    history.markDeleted("none", at("2025-01-01T00:00:00Z"));
    EXPECT_EQ(stored(), "[]");

    history.add({ .number = "7F-2A/9", .token = "t", .sent = at("2025-03-04T05:06:07Z"), .sentCopy = SentCopy { "1", "2", "3", "n", 1 } });
    history.add({ .number = "other", .token = "u", .sent = at("2025-03-04T05:06:07Z"), .sentCopy = SentCopy { "1", "2", "3", "n", 0 } });
    history.keepScreenshots({ { "png-bytes", "image/png" }, { "jpeg-bytes", "image/jpeg" } }, "7F-2A/9");
    auto const shots = folder.path() / "Reports" / "Sent report screenshots";
    EXPECT_EQ(history.screenshotFolder("7F-2A/9"), shots / "7F-2A9");
    EXPECT_EQ(history.screenshots("7F-2A/9"), (std::vector<std::filesystem::path> { shots / "7F-2A9" / "1.png", shots / "7F-2A9" / "2.jpg" }));
    EXPECT_EQ(platform::readFile(shots / "7F-2A9" / "2.jpg"), "jpeg-bytes");
    EXPECT_EQ(modeOf(shots), 0700u);
    EXPECT_EQ(modeOf(shots / "7F-2A9"), 0700u);
    EXPECT_EQ(modeOf(shots / "7F-2A9" / "1.png"), 0600u);

    history.markDeleted("7F-2A/9", at("2025-04-01T10:00:00Z"));
    EXPECT_FALSE(std::filesystem::exists(shots / "7F-2A9"));
    auto const receipts = history.load();
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[1], (Receipt { .number = "7F-2A/9", .token = "t", .sent = at("2025-03-04T05:06:07Z"), .deletedAt = at("2025-04-01T10:00:00Z") }));
    EXPECT_TRUE(receipts[0].sentCopy);
    EXPECT_NE(stored().find(R"("deletedAt":"2025-04-01T10:00:00Z")"), std::string::npos);
}

TEST_F(ReportHistoryTest, ScreenshotFoldersAndOrder)
{
    EXPECT_EQ(history.screenshotFolder("!/.."), folder.path() / "Reports" / "Sent report screenshots" / "unknown");
    EXPECT_EQ(history.screenshotFolder("\u00e9t\u00e9-\u0663"), folder.path() / "Reports" / "Sent report screenshots" / "\u00e9t\u00e9-\u0663");
    history.keepScreenshots({}, "empty");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Reports"));

    auto const report = history.screenshotFolder("R1");
    for (auto const* name : { "1.png", "10.png", "2.jpg", "note.txt", "3.PNG" })
        platform::writeAtomically(report / name, "x");
    EXPECT_EQ(history.screenshots("R1"), (std::vector<std::filesystem::path> { report / "1.png", report / "2.jpg", report / "10.png" }));
}

// A child process adds receipts without pause and is killed at random
// moments; every time, the history loads whole.
TEST_F(ReportHistoryTest, KilledWhileAddingLeavesAHistoryThatLoads)
{
    history.add({ .number = "first", .token = "t", .sent = at("2025-03-04T05:06:07Z") });
    std::size_t seen = 1;
    int round = 0;
    test::killWhileWriting(
        25,
        [&](std::uint64_t n) {
            history.add({ .number = std::to_string(round) + "-" + std::to_string(n % 400), .token = std::string(300, 'k'), .sent = at("2025-03-04T05:06:07Z") });
        },
        [&] {
            auto const receipts = history.load();
            ASSERT_GE(receipts.size(), seen);
            EXPECT_EQ(receipts.back().number, "first");
            seen = receipts.size();
            ++round;
        });
    for (auto const& entry : std::filesystem::directory_iterator(history.file.parent_path()))
        EXPECT_TRUE(entry.path() == history.file || entry.path().extension() == ".tmp") << entry.path();
}
