/*
 * Checks how a login item switch combines the list held by the system with changes still under
 * way. `toggle` flips what is shown and returns a numbered wish, which `finished` takes back with
 * the outcome. The number lets a late, older result update the system list without hiding a newer
 * wish.
 */
#include "TavraKit/LoginItemStates.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {
std::string const mail = "/Applications/Mail.app";
}

TEST(LoginItemStates, SwitchShowsTheNewestWishUntilItEnds)
{
    LoginItemStates states;
    auto const first = states.toggle(mail);
    EXPECT_EQ(first, (LoginItemStates::Wish { true, 0 }));
    EXPECT_TRUE(states.opensAtLogin(mail));
    // The trailing slash is dropped, so this flips the same app back.
    auto const second = states.toggle(mail + "/");
    EXPECT_EQ(second, (LoginItemStates::Wish { false, 1 }));
    EXPECT_FALSE(states.opensAtLogin(mail));

    // The older change ends: the system now has the app, the newer wish still shows.
    states.finished(mail, first, true);
    EXPECT_FALSE(states.opensAtLogin(mail));
    // The newer one fails: back to what the system has.
    states.finished(mail + "/", second, false);
    EXPECT_TRUE(states.opensAtLogin(mail));
}

TEST(LoginItemStates, SystemListAndNormalisedPaths)
{
    LoginItemStates states;
    states.read({ mail + "/", "/" });
    EXPECT_TRUE(states.opensAtLogin(mail));
    EXPECT_TRUE(states.opensAtLogin("/"));
    auto const wish = states.toggle(mail);
    EXPECT_FALSE(wish.opensAtLogin);
    states.read({});
    EXPECT_FALSE(states.opensAtLogin(mail));
    EXPECT_FALSE(states.opensAtLogin("/"));
    states.finished(mail, wish, true);
    EXPECT_FALSE(states.opensAtLogin(mail));
    // The comparison object has also made and ended one wish, so both have handed out equally many
    // and hold no apps.
    EXPECT_EQ(states, [] {
        LoginItemStates empty;
        auto const w = empty.toggle("/x");
        empty.finished("/x", w, false);
        return empty;
    }());
}
