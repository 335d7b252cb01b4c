// Hand-built faces of every body case, painted and composited to
// build/widget-faces.png for a person to look at.
#include "TestSupport/FacePainter.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Files.hpp"
#include "TavraKit/EnergyRanking.hpp"
#include "TavraKit/Quotes.hpp"
#include "TavraKit/Widgets/NowPlayingLayout.hpp"
#include "TavraKit/Widgets/WorldClockLine.hpp"

#include <gtest/gtest.h>

using namespace tavras;
namespace wf = widgetface;

// Builds every face by hand, pairs each with a style, paints them all onto one sheet and writes
// that sheet as a PNG. The assertions only cover that a sheet came back, that it is wide enough
// and that it could be encoded. Whether a face looks right is left to the person who opens the
// picture, so a drawing mistake does not fail this test.
TEST(FaceSheetPicture, EveryBodyCase)
{
    // Zone and locale are fixed rather than taken from the machine, so the dates and city times in
    // the picture do not depend on where the test runs.
    auto const berlin = platform::Calendar::gregorian("Europe/Berlin", "en_GB");
    // Several bodies below repeat this moment as literal text, such as "21:42", "Wed 16 Dec" and
    // the 90% of the day (1302 of 1440 minutes). Change them together with this date, or the
    // hands, the month grid and the words will disagree.
    auto const now = berlin.date({ 2026, 12, 16, 21, 42, 0, {} });
    auto const locale = platform::Locale::named("en_GB");
    // Left at its defaults, so it shows what a widget looks like before anyone styles it; the
    // other two styles change only what is set on them here.
    WidgetStyle glass;
    WidgetStyle solid;
    solid.card = WidgetStyle::Card::solid;
    solid.tint = RGBAColor { 70, 50, 110, 255 };
    WidgetStyle outline;
    outline.card = WidgetStyle::Card::outline;
    using K = WidgetKind;
    using S = WidgetSize;
    using D = WidgetDesign;
    // Shortens the table below: an ordinary face needs neither of the last two arguments, while
    // prompts and the stopped player pass true for idle. Strings and body come in by value and are
    // moved on, so each call hands over its own copies.
    auto face = [](K kind, S size, D design, std::string title, std::string symbol, WidgetFace::Body body, bool idle = false,
                    std::optional<WidgetAction> action = std::nullopt) {
        return WidgetFace::make(kind, size, design, std::move(title), std::move(symbol), std::move(body), idle, action);
    };
    // The symbol lookup is dereferenced at once, so the name given here has to be one that
    // systemSymbolName knows.
    wf::Weather const weather { *ClockWeather::systemSymbolName("lightrainshowers_night"), "4°", "Light rain showers", "Berlin" };
    auto const hands = ClockHands::at(now, "Europe/Berlin");

    std::vector<wf::CityClock> cities;
    // All three cities show the same instant as the Berlin clock. Tokyo is eight hours ahead at
    // 05:42 the next day, New York six behind at 15:42, and Kolkata four and a half ahead at
    // 01:12, which brings a half-hour offset and a change of day into the picture.
    for (auto zone : { "Asia/Tokyo", "America/New_York", "Asia/Kolkata" }) {
        auto const line = WorldClockLine::make(zone, now, "Europe/Berlin", locale, true);
        cities.push_back({ line.city, line.time, line.offset, ClockHands::at(now, zone) });
    }
    // Three apps, listed from the largest share to the smallest, match the three rows asked of
    // EnergyRanking::rows below.
    std::vector<AppEnergy> const apps = { { "a", "Browser", std::nullopt, { 1 }, 0.62, std::nullopt, 900'000'000, 0 },
        { "b", "Window Server", std::nullopt, { 2 }, 0.21, std::nullopt, 200'000'000, 0.1 },
        { "c", "Music", std::nullopt, { 3 }, 0.05, std::nullopt, 150'000'000, 0 } };
    std::vector<double> history;
    // The samples swing between about 0.05 and 0.55 over roughly one and a half waves. Dividing by
    // 4.0 keeps the fraction; with an integer 4 the curve would turn into steps of four equal
    // values.
    for (int i = 0; i < 40; ++i)
        history.push_back(0.3 + 0.25 * std::sin(i / 4.0));
    // The figures belong together: 81 seconds played and 132 left make 213, and 81 / 213 is about
    // 0.38. The minus sign is put in front here because clock() turns negative seconds into 0:00.
    NowPlayingFace playing { "Northern Lights (Live)", std::string("The Aurora Band"), MusicPlayer::spotify, true, false, true,
        NowPlayingLayout::buttons(NowPlayingLayout::controls(S::large), S::large, true), 0.38, NowPlayingLayout::clock(81), "-" + NowPlayingLayout::clock(132) };
    // Only the buttons need replacing in the copy. Their positions are worked out for one card
    // size, and those of the large card would not fit the small one.
    NowPlayingFace small = playing;
    small.buttons = NowPlayingLayout::buttons(NowPlayingLayout::controls(S::small), S::small, true);
    // With nothing playing there are no buttons, progress or times to draw.
    NowPlayingFace idle { "Not Playing", std::string("Music"), MusicPlayer::music, false, true, false, {}, std::nullopt, std::nullopt, std::nullopt };

    // Every face carries its own style, so the card kinds are spread over the rows instead of each
    // face being repeated in all of them. The second month grid is made from the date one month
    // on, which also takes the calendar across the end of the year.
    std::vector<std::vector<std::pair<WidgetFace, WidgetStyle>>> const rows = {
        {
            { face(K::clock, S::small, D::analog, "Berlin", "clock.fill", wf::Clock { hands, "21:42", "Wed 16 Dec", std::nullopt }), glass },
            { face(K::clock, S::medium, D::withWeather, "Berlin", "clock.fill", wf::Clock { hands, "21:42", "Wednesday 16 December", weather }), solid },
            { face(K::clock, S::medium, D::sceneClock, "Scene Clock", "clock.fill",
                  wf::SceneClock { now, ClockWeather { "4°", "Rain", "rain" }, DesktopClock {} }), outline },
            { face(K::worldClocks, S::large, D::list, "World Clocks", "globe", wf::Cities { cities }), glass },
        },
        {
            { face(K::calendar, S::small, D::today, "Calendar", "calendar", wf::Calendar { "Wednesday", "16", "December", {} }), glass },
            { face(K::calendar, S::extraLarge, D::month, "Calendar", "calendar",
                  wf::Calendar { "Wednesday", "16", "December",
                      { MonthGrid::make(now, berlin, locale, true), MonthGrid::make(berlin.adding(platform::CalendarUnit::month, 1, now), berlin, locale, false) } }),
                solid },
        },
        {
            { face(K::weather, S::medium, D::large, "Weather", "cloud.fill", wf::WeatherBody { weather }), glass },
            { face(K::moon, S::small, D::disc, "Moon", "moon.fill", wf::Moon { MoonPhase::at(now), 9 }), glass },
            { face(K::moon, S::small, D::disc, "Moon", "moon.fill", wf::Moon { MoonPhase { 0.62 }, 24 }), glass },
            { face(K::moon, S::small, D::disc, "Moon", "moon.fill", wf::Moon { MoonPhase { 0.1 }, 12 }), glass },
            { face(K::progress, S::medium, D::bars, "Progress", "hourglass",
                  wf::Rows { { { "Day", "90%", 0.9 }, { "Month", "52%", 0.52 }, { "Year", "96%", 0.96 } } }), solid },
        },
        {
            { face(K::quote, S::medium, D::centered, "Kind Word", "heart.fill", wf::Text { std::string(Quotes::quote(now, berlin)) }), glass },
            { face(K::note, S::small, D::plain, "Note", "note.text", wf::Note { "Buy oat milk, call the plumber and water the basil." }), solid },
            { face(K::note, S::small, D::paper, "Note", "note.text", wf::Prompt { "Write a note to keep it here." }, true, WidgetAction::writeNote), outline },
            { face(K::countdowns, S::large, D::number, "Countdowns", "calendar.badge.clock",
                  wf::Countdowns { "9", "days", "Winter holiday", { { "Concert", "In 23 days" }, { "Birthday", "In 2 months" } } }), glass },
        },
        {
            { face(K::focus, S::small, D::rings, "Focus", "timer", wf::Focus { "Focus", "18:20", "Session 2 of 4", 0.27 }, false, WidgetAction::pauseFocus), glass },
            { face(K::cpu, S::small, D::gauge, "CPU", "cpu", wf::StatBody { { "37%", 0.37, "CPU", "8 cores", std::nullopt } }), glass },
            { face(K::memory, S::small, D::bar, "Memory", "memorychip", wf::StatBody { { "11.2 GB", 0.7, "in use", "Pressure normal", std::nullopt } }), solid },
            { face(K::network, S::medium, D::chart, "Network", "network", wf::StatBody { { "↓ 1.2 MB/s", std::nullopt, "down", "↑ 80 KB/s", history } }), glass },
            { face(K::energyApps, S::medium, D::bars, "Energy", "bolt.fill", wf::Rows { EnergyRanking::rows(apps, 3, true) }), outline },
        },
        {
            { face(K::nowPlaying, S::large, D::artwork, "Now Playing", "music.note", wf::NowPlaying { playing }), glass },
            { face(K::nowPlaying, S::small, D::compact, "Now Playing", "music.note", wf::NowPlaying { small }), solid },
            { face(K::nowPlaying, S::small, D::compact, "Now Playing", "music.note", wf::NowPlaying { idle }, true), glass },
            { face(K::battery, S::small, D::number, "Battery", "battery.100", wf::Prompt { "This Mac has no battery." }, true), glass },
        },
    };
    auto const sheet = test::faceSheet(rows, 2);
    // Stops the test here when there is no sheet, because the next lines dereference it.
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->width, 1000);
    auto const png = platform::encodePNG(*sheet);
    // Has to be an assertion that ends the test: std::get below would throw if the result held the
    // other alternative.
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    // The name is fixed, so each run replaces the picture of the run before.
    platform::writeAtomically(std::filesystem::path(TAVRAS_BUILD_DIR) / "widget-faces.png", std::get<std::string>(png));
}
