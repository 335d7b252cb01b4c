/*
 * Checks how network counters become traffic figures: an interface name gives a role, two samples
 * give the bytes moved between them, and one sample tells whether received bytes are being counted
 * at all. The roles matter in the other two steps, since physical and tunnel interfaces are
 * treated differently there.
 */
#include "TavraKit/Widgets/NetworkTraffic.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(NetworkTraffic, RolesOfInterfaceNames)
{
    using R = NetworkTraffic::Role;
    struct Case {
        std::string name;
        R role;
    };
    // A physical name is "en" followed by digits alone, so "en" and "en1a" are ignored. The
    // Arabic-Indic digit U+0663 counts as a digit too.
    Case const cases[] = {
        { "en0", R::physical }, { "en12", R::physical }, { "en\u0663", R::physical }, { "en", R::ignored }, { "en1a", R::ignored },
        { "enx", R::ignored }, { "utun3", R::tunnel }, { "ipsec0", R::tunnel }, { "ppp0", R::tunnel }, { "tun1", R::tunnel },
        { "tap0", R::tunnel }, { "lo0", R::ignored }, { "bridge0", R::ignored }, { "awdl0", R::ignored }, { "llw0", R::ignored },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetworkTraffic::role(c.name), c.role);
    }
}

TEST(NetworkTraffic, BytesMoved)
{
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    struct Case {
        std::string what;
        InterfaceSample earlier, later;
        Pair moved;
    };
    // Each direction is worked out on its own. Physical interfaces are summed, and the larger of
    // the physical and tunnel sides wins, so 1000/10 beside 900/50 gives 1000/50. A counter that
    // fell, as from 500 to 20, adds 0, and an interface missing from the earlier sample adds
    // nothing yet.
    Case const cases[] = {
        { "empty earlier", {}, { { "en0", { 100, 100 } } }, { 0, 0 } },
        { "larger side, not the sum", { { "en0", { 0, 0 } }, { "utun3", { 0, 0 } } }, { { "en0", { 1000, 10 } }, { "utun3", { 900, 50 } } }, { 1000, 50 } },
        { "only a tunnel", { { "en0", { 5, 5 } }, { "utun0", { 0, 0 } } }, { { "en0", { 5, 5 } }, { "utun0", { 70, 80 } } }, { 70, 80 } },
        { "restarted direction", { { "en0", { 500, 100 } } }, { { "en0", { 20, 300 } } }, { 0, 200 } },
        { "new interface waits", { { "en0", { 0, 0 } } }, { { "en0", { 10, 10 } }, { "en1", { 999, 999 } } }, { 10, 10 } },
        { "ignored", { { "lo0", { 0, 0 } }, { "en0", { 0, 0 } } }, { { "lo0", { 999, 999 } }, { "en0", { 1, 2 } } }, { 1, 2 } },
        { "physical sums", { { "en0", { 0, 0 } }, { "en1", { 0, 0 } } }, { { "en0", { 1, 2 } }, { "en1", { 10, 20 } } }, { 11, 22 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NetworkTraffic::bytesMoved(c.earlier, c.later), c.moved);
    }
}

TEST(NetworkTraffic, ReceivedReported)
{
    // The answer turns false only when a physical interface has received 0 and sent more than
    // 1,000,000; a tunnel with the same counts does not matter.
    EXPECT_TRUE(NetworkTraffic::receivedIsReported({}));
    EXPECT_TRUE(NetworkTraffic::receivedIsReported({ { "en0", { 0, 1'000'000 } } }));
    EXPECT_FALSE(NetworkTraffic::receivedIsReported({ { "en0", { 0, 1'000'001 } } }));
    EXPECT_TRUE(NetworkTraffic::receivedIsReported({ { "utun0", { 0, 5'000'000 } } }));
    EXPECT_FALSE(NetworkTraffic::receivedIsReported({ { "en1", { 7, 9 } }, { "en0", { 0, 5'000'000 } } }));
}
