/*
 * Follows the now-playing widget from layout to action: where its buttons sit on cards and dock
 * tiles, which control a click reaches, how times and covers are shown, where opening the player
 * leads, and when the progress needs redrawing. Button positions are corners with a side length,
 * and the click tests use those same rectangles. Most checks are tables of exact numbers, so a
 * change in spacing shows up here first.
 */
#include "TavraKit/Widgets/NowPlayingFace.hpp"
#include "TavraKit/Widgets/NowPlayingLayout.hpp"
#include "TavraKit/Widgets/NowPlayingOpen.hpp"
#include "TavraKit/Widgets/NowPlayingState.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using C = NowPlayingControl;

TEST(NowPlayingLayout, CardButtons)
{
    struct Case {
        WidgetSize size;
        std::vector<double> xs;
        double y, side;
    };
    // The small card has room for one button, the others for three. The gaps follow the size: 38
    // from one x to the next on the medium card, 62 on the two larger ones.
    Case const cases[] = {
        { WidgetSize::small, { 41 }, 41, 40 },
        { WidgetSize::medium, { 184, 222, 260 }, 94, 28 },
        { WidgetSize::large, { 64, 126, 188 }, 252, 36 },
        { WidgetSize::extraLarge, { 230, 292, 354 }, 252, 36 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::rawValue(c.size));
        auto const buttons = NowPlayingLayout::buttons(NowPlayingLayout::controls(c.size), c.size, true);
        ASSERT_EQ(buttons.size(), c.xs.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].x, c.xs[i]);
            EXPECT_EQ(buttons[i].y, c.y);
            EXPECT_EQ(buttons[i].side, c.side);
        }
        // Half the count, rounded down, finds play/pause in both layouts: index 0 of one, index 1
        // of three. It shows the pause symbol because the last argument above says music is
        // playing.
        EXPECT_EQ(buttons[buttons.size() / 2].symbol, "pause.fill");
    }
    EXPECT_TRUE(NowPlayingLayout::buttons({}, WidgetSize::large, true).empty());
    auto const three = NowPlayingLayout::buttons(NowPlayingLayout::controls(true), WidgetSize::large, false);
    EXPECT_EQ(three[0].symbol, "backward.fill");
    EXPECT_EQ(three[1].symbol, "play.fill");
    EXPECT_EQ(three[2].symbol, "forward.fill");
    // One control in a larger card is centred on its own.
    EXPECT_EQ(NowPlayingLayout::buttons({ C::playPause }, WidgetSize::large, false)[0].x, 126);
    // On the medium card a lone control takes the rightmost of the three places, 260, rather than
    // the middle one at 222.
    EXPECT_EQ(NowPlayingLayout::buttons({ C::playPause }, WidgetSize::medium, false)[0].x, 260);
}

TEST(NowPlayingLayout, TileButtons)
{
    struct Case {
        DockRect rect;
        std::vector<std::pair<double, double>> centres;
        double side;
    };
    // A button is half the tile's shorter side. Three appear once the longer side reaches two and
    // a half times the shorter: 149 by 60 still gets one, 150 by 60 gets three. In a tall tile the
    // first control has the highest y, and the rectangle's own x of 10 is carried into the
    // centres.
    Case const cases[] = {
        { { 0, 0, 60, 60 }, { { 30, 30 } }, 30 },
        { { 10, 0, 160, 60 }, { { 45, 30 }, { 90, 30 }, { 135, 30 } }, 30 },
        { { 0, 0, 60, 149 }, { { 30, 74.5 } }, 30 },
        { { 0, 0, 60, 150 }, { { 30, 120 }, { 30, 75 }, { 30, 30 } }, 30 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.rect.width);
        auto const buttons = NowPlayingLayout::tileButtons(c.rect, false);
        ASSERT_EQ(buttons.size(), c.centres.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // x and y name a corner, so half the side is added to compare centres.
            EXPECT_DOUBLE_EQ(buttons[i].x + buttons[i].side / 2, c.centres[i].first);
            EXPECT_DOUBLE_EQ(buttons[i].y + buttons[i].side / 2, c.centres[i].second);
            EXPECT_EQ(buttons[i].side, c.side);
        }
    }
}

TEST(NowPlayingLayout, ClicksAndClock)
{
    NowPlayingButton const button { C::next, "forward.fill", 10, 10, 20 };
    // The button spans 10 to 30, and a slack of 4 widens that to 6 to 34 with the edges included.
    EXPECT_TRUE(button.contains(6, 34, 4));
    EXPECT_FALSE(button.contains(5.5, 20, 4));
    // click() uses the same slack of 4 by itself. Beyond it, the last argument decides between
    // opening the player and doing nothing.
    EXPECT_EQ(NowPlayingLayout::click({ button }, 34, 20, false), C::next);
    EXPECT_EQ(NowPlayingLayout::click({ button }, 34.5, 20, true), C::openPlayer);
    EXPECT_EQ(NowPlayingLayout::click({ button }, 34.5, 20, false), std::nullopt);
    NowPlayingFace face { "Song", std::nullopt, MusicPlayer::music, true, false, true, { button }, std::nullopt, std::nullopt, std::nullopt };
    EXPECT_EQ(face.control(12, 12), C::next);
    EXPECT_EQ(face.control(100, 100), C::openPlayer);
    // An idle face has no player to open, so a click beside the buttons does nothing.
    face.isIdle = true;
    EXPECT_EQ(face.control(100, 100), std::nullopt);

    struct Case {
        double seconds;
        std::string text;
    };
    // Seconds are cut off, not rounded, and minutes run on past an hour. Long times stop at 10080
    // minutes, which is seven days; negative and NaN values show as 0:00.
    Case const cases[] = { { 125.7, "2:05" }, { 4000, "66:40" }, { -3, "0:00" }, { 1'000'000, "10080:00" }, { std::nan(""), "0:00" }, { 59.99, "0:59" } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NowPlayingLayout::clock(c.seconds), c.text);
    }
}

TEST(NowPlayingLayout, CoverAndRoutes)
{
    EXPECT_TRUE(NowPlayingLayout::coverFillsCard(WidgetDesign::artwork));
    EXPECT_FALSE(NowPlayingLayout::coverFillsCard(WidgetDesign::compact));
    WidgetStyle style;
    style.opacity = 0.6;
    style.tint = RGBAColor { 10, 20, 30, 255 };
    for (auto card : { WidgetStyle::Card::glass, WidgetStyle::Card::solid, WidgetStyle::Card::outline, WidgetStyle::Card::none }) {
        style.card = card;
        // Opacity and tint belong to the card's filling. Outline and none have no filling, so
        // there the cover is fully opaque and gets no wash.
        bool const filled = card == WidgetStyle::Card::glass || card == WidgetStyle::Card::solid;
        EXPECT_EQ(NowPlayingLayout::coverOpacity(style), filled ? 0.6 : 1.0);
        EXPECT_EQ(NowPlayingLayout::coverWash(style), filled ? style.tint : std::nullopt);
    }

    NowPlayingTrack track;
    track.player = MusicPlayer::safari;
    EXPECT_EQ(NowPlayingOpen::route(std::nullopt), std::nullopt);
    EXPECT_EQ(NowPlayingOpen::route(track), NowPlayingOpen::toApp(MusicPlayer::safari));
    track.tab = BrowserTab { 3, 2, std::nullopt };
    EXPECT_EQ(NowPlayingOpen::route(track), NowPlayingOpen::toTab(MusicPlayer::safari, *track.tab));
    // The tab is still set here, which shows that it only counts for a player that is a browser.
    track.player = MusicPlayer::spotify;
    EXPECT_EQ(NowPlayingOpen::route(track), NowPlayingOpen::toApp(MusicPlayer::spotify));
}

TEST(NowPlayingState, ProgressMovesOnlyWhenItCanBeSeen)
{
    NowPlayingTrack track;
    track.isPlaying = true;
    track.durationSeconds = 200;
    track.position = PlaybackPosition { 10, {} };
    // The state holds its own copy of the track, so the changes below go through state.track.
    NowPlayingState state { track, true, true, MusicPlayer::music };
    platform::Date const now {};
    EXPECT_TRUE(state.movesProgress({ WidgetSize::small, WidgetSize::medium }, now));
    EXPECT_FALSE(state.movesProgress({ WidgetSize::small }, now));
    EXPECT_FALSE(state.movesProgress({}, now));
    // From here each step breaks one condition and the next puts it back first: a known position,
    // a duration above zero, and playing. Without the resets a later check could pass for an
    // earlier reason.
    state.track->position.reset();
    EXPECT_FALSE(state.movesProgress({ WidgetSize::large }, now));
    state.track->position = PlaybackPosition { 10, {} };
    state.track->durationSeconds = 0;
    EXPECT_FALSE(state.movesProgress({ WidgetSize::large }, now));
    state.track->durationSeconds = 200;
    state.track->isPlaying = false;
    EXPECT_FALSE(state.movesProgress({ WidgetSize::large }, now));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_FALSE((NowPlayingState { std::nullopt, false, false, MusicPlayer::music }).movesProgress({ WidgetSize::large }, now));
    EXPECT_EQ(platform::fromRawValue<NowPlayingControl>("playPause"), C::playPause);
    EXPECT_EQ(platform::fromRawValue<NowPlayingControl>("stop"), std::nullopt);
}
