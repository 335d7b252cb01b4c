/*
 * These tests feed a list of risen Dock tiles and a clock into one attention object and check
 * which kind of request it reports for an app. Each timeline row is one sighting, so state carries
 * from row to row and the times must rise. Apps are matched by path, and activation or clearing
 * ends a request early. The static rules about launch bounces and quick second looks are checked
 * apart, as plain functions of their arguments.
 */
#include "TavraKit/DockAttention.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Kind = DockAttention::Kind;

namespace {

std::string const mail = "/Applications/Mail.app";

struct Look {
    double at;
    bool dockUp;
    std::vector<std::string> risen;
    std::optional<Kind> mail;
};

// Starts a fresh object for each timeline. Mail is the only app that rises here, so the object
// must be empty exactly when Mail has no request.
void play(char const* name, std::vector<Look> const& looks, std::set<std::string> const& launching = {})
{
    SCOPED_TRACE(name);
    DockAttention attention;
    for (auto const& look : looks) {
        SCOPED_TRACE(look.at);
        attention.saw(look.dockUp, look.risen, launching, look.at);
        EXPECT_EQ(attention.kind(mail), look.mail);
        EXPECT_EQ(attention.isEmpty(), !look.mail);
    }
}

}

// The turn to critical comes 1.5 after the first sighting: 10.0 to 11.4 is too short, 11.5 is
// enough. Without new sightings an informational request ends 4 later, at 14.0, while a critical
// one stays until the Dock goes down.
TEST(DockAttention, Timelines)
{
    using enum DockAttention::Kind;
    play("risen long enough turns critical",
        { { 10.0, true, { mail }, informational }, { 11.4, true, { mail }, informational }, { 11.5, true, { mail }, critical },
            { 20.0, true, {}, critical }, { 60.0, true, {}, critical }, { 61.0, false, {}, std::nullopt } });
    play("informational ages out",
        { { 10.0, true, { mail }, informational }, { 13.9, true, {}, informational }, { 14.0, true, {}, std::nullopt } });
    play("informational survives the Dock going down",
        { { 10.0, true, { mail }, informational }, { 11.0, false, {}, informational } });
    play("seen again after ageing out starts afresh",
        { { 10.0, true, { mail }, informational }, { 14.0, true, {}, std::nullopt }, { 14.8, true, { mail }, informational },
            { 16.2, true, { mail }, informational }, { 16.3, true, { mail }, critical } });
    play("one request for both spellings",
        { { 10.0, true, { mail + "/", "/Applications/./Mail.app" }, informational }, { 11.5, true, { mail + "/" }, critical } });
    play("a launch bounce is no request", { { 10.0, true, { mail }, std::nullopt }, { 12.0, true, { mail }, std::nullopt } }, { mail + "/" });
}

TEST(DockAttention, ActivationAndClearing)
{
    DockAttention attention;
    attention.saw(true, { mail, "/Applications/Chat.app" }, {}, 1.0);
    // Activating no app must leave both requests in place.
    attention.activated(std::nullopt);
    EXPECT_EQ(attention.kind(mail), Kind::informational);
    EXPECT_EQ(attention.kind(std::nullopt), std::nullopt);
    attention.activated(mail + "/");
    EXPECT_EQ(attention.kind(mail), std::nullopt);
    EXPECT_EQ(attention.kind("/Applications/Chat.app"), Kind::informational);
    attention.clear();
    EXPECT_TRUE(attention.isEmpty());
    EXPECT_EQ(attention, DockAttention());
}

TEST(DockAttention, LaunchBouncesAndQuickLooks)
{
    EXPECT_TRUE(DockAttention::mayBeLaunchBounce(false, std::nullopt));
    EXPECT_TRUE(DockAttention::mayBeLaunchBounce(false, 100.0));
    EXPECT_TRUE(DockAttention::mayBeLaunchBounce(true, 2.9));
    // The limit is exclusive: 2.9 may still be a bounce, 3.0 may not.
    EXPECT_FALSE(DockAttention::mayBeLaunchBounce(true, 3.0));
    EXPECT_FALSE(DockAttention::mayBeLaunchBounce(true, std::nullopt));

    // Each row below spoils one condition of this one; 1.5 is already too late.
    EXPECT_TRUE(DockAttention::looksAgainSoon(true, 0, false, 1.4));
    EXPECT_FALSE(DockAttention::looksAgainSoon(false, 0, false, 0.2));
    EXPECT_FALSE(DockAttention::looksAgainSoon(true, 1, false, 0.2));
    EXPECT_FALSE(DockAttention::looksAgainSoon(true, 0, true, 0.2));
    EXPECT_FALSE(DockAttention::looksAgainSoon(true, 0, false, 1.5));
}
