/*
 * Checks how CrashSummary::parse turns a two-part crash report, a JSON header line followed by a
 * JSON body, into a short summary. Two helpers build the input text and the tests compare the
 * parsed fields. Text that isn't two JSON objects gives no summary at all, while a missing or
 * mistyped field inside valid objects only leaves that part empty or replaced by a placeholder.
 */
#include "TavraKit/Diagnostics/CrashSummary.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

std::string ips(std::string const& header, std::string const& body)
{
    return header + "\n" + body;
}

// Frame i gets symbol fi and offset i, so a shortened or reordered list shows at once in the
// expected text.
std::string frames(int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"imageIndex":0,"symbol":"f)") + std::to_string(i) + R"(","symbolLocation":)" + std::to_string(i) + "}";
    return "[" + list + "]";
}

}

TEST(CrashSummary, RefusesTextsNotOfTwoObjects)
{
    // In turn: no second part, a cut-off body, an array as header, an array as body, an empty
    // header line, and extra text after the header object.
    for (std::string const& text : { std::string("{}"), ips("{}", "{"), ips("[]", "{}"), ips("{}", "[]"), ips("", "{}"), ips("{} x", "{}") }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CrashSummary::parse(text), std::nullopt);
    }
}

TEST(CrashSummary, ReadsHeaderExceptionAndCrashedThread)
{
    auto const header = R"j({"timestamp":"2025-03-01 09:30:00.00 +0100","app_version":"2.1","os_version":"macOS 15.3 (24D60)","bug_type":"309"})j";
    auto const images = R"("usedImages":[{"name":"Tavras"},{"name":"libsystem_c.dylib"},{"size":3}])";
    auto const summary = CrashSummary::parse(ips(header, std::string("{") + images + R"(,
        "exception":{"type":"EXC_BAD_ACCESS","signal":"SIGSEGV"},
        "faultingThread":1,
        "threads":[{"frames":[{"imageIndex":0,"symbol":"wrong"}]},
                   {"frames":[{"imageIndex":1,"symbol":"abort","symbolLocation":12},
                              {"imageIndex":0,"symbol":"main"},
                              {"imageIndex":2,"symbol":"x","symbolLocation":1.5},
                              {"imageIndex":7},
                              {"symbol":3},
                              {"imageIndex":-1,"symbol":"y","symbolLocation":-4}]}]})"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary, (CrashSummary {
                            .date = "2025-03-01 09:30:00.00 +0100",
                            .appVersion = "2.1",
                            .osVersion = "macOS 15.3 (24D60)",
                            .exception = "EXC_BAD_ACCESS (SIGSEGV)",
                            .frames = { "libsystem_c.dylib  abort + 12", "Tavras  main", "???  x", "???  (no symbol)", "???  (no symbol)", "???  y + -4" },
                        }));
}

TEST(CrashSummary, FindsTheCrashedThreadAndKeepsTwelveFrames)
{
    struct Case {
        char const* name;
        std::string body;
        std::vector<std::string> frames;
    };
    // The triggered thread comes last, after an empty one and one with frame a, so only the flag
    // can lead to frame b.
    auto const triggeredLast = R"("threads":[{},{"frames":[{"symbol":"a"}]},{"triggered":true,"frames":[{"symbol":"b"}]}])";
    // A faultingThread that is out of range, negative or written as 1.0 falls back to the
    // triggered thread, and only a literal true counts as triggered. One bad element, such as the
    // 3 among the threads, empties the frame list without failing the parse.
    for (auto const& c : std::vector<Case> {
             { "faulting thread beyond the list", std::string(R"({"faultingThread":5,)") + triggeredLast + "}", { "???  b" } },
             { "negative faulting thread", std::string(R"({"faultingThread":-1,)") + triggeredLast + "}", { "???  b" } },
             { "faulting thread not an integer", std::string(R"({"faultingThread":1.0,)") + triggeredLast + "}", { "???  b" } },
             { "triggered only when true", R"({"threads":[{"triggered":1,"frames":[{"symbol":"a"}]},{"triggered":"true"}]})", {} },
             { "no threads", R"({"exception":{"signal":"SIGABRT"}})", {} },
             { "threads not a list of objects", R"({"faultingThread":0,"threads":[{"frames":[{"symbol":"a"}]},3]})", {} },
             { "frames not a list of objects", R"({"faultingThread":0,"threads":[{"frames":{"symbol":"a"}}]})", {} },
             { "forty frames", std::string(R"({"usedImages":[{"name":"T"}],"faultingThread":0,"threads":[{"frames":)") + frames(40) + "}]}",
                 { "T  f0 + 0", "T  f1 + 1", "T  f2 + 2", "T  f3 + 3", "T  f4 + 4", "T  f5 + 5", "T  f6 + 6", "T  f7 + 7", "T  f8 + 8", "T  f9 + 9", "T  f10 + 10", "T  f11 + 11" } },
         }) {
        SCOPED_TRACE(c.name);
        // The version is a number here, not a string, so it must read as absent while the rest
        // still parses.
        auto const summary = CrashSummary::parse(ips(R"({"app_version":7})", c.body));
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->frames, c.frames);
        EXPECT_EQ(summary->appVersion, std::nullopt);
    }
}

TEST(CrashSummary, NamesTheExceptionFromWhatItHas)
{
    struct Case {
        char const* body;
        std::optional<std::string> exception;
    };
    // A missing type becomes unknown, a signal that isn't a string is left out, and an exception
    // that isn't an object counts as none.
    for (auto const& c : std::vector<Case> {
             { R"({"exception":{"type":"EXC_CRASH","signal":"SIGABRT"}})", "EXC_CRASH (SIGABRT)" },
             { R"({"exception":{"signal":"SIGSEGV"}})", "unknown (SIGSEGV)" },
             { R"({"exception":{"type":"EXC_BREAKPOINT","signal":5}})", "EXC_BREAKPOINT" },
             { R"({"exception":{}})", "unknown" },
             { R"({"exception":"EXC_CRASH"})", std::nullopt },
             { R"({})", std::nullopt },
         }) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(CrashSummary::parse(ips("{}", c.body))->exception, c.exception);
    }
}
