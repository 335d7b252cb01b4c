#pragma once

#include "Platform/Date.hpp"
#include "Platform/URL.hpp"
#include "TavraKit/DesktopPicture.hpp"
#include "TavraKit/DesktopPictureRecord.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The desktop picture keeper's decisions for one display: whether we may
// take its picture over, what to remember as the person's own, whether
// macOS merely fell back to its default, and what goes back on hand-back.
// A product picture is one of our generated files in `folder`; pictures are
// the same when their standardised file URLs are equal.
namespace tavras::DesktopPictureRules {

using URL = platform::URL;
using Date = platform::Date;
using FileExists = std::function<bool(URL const&)>;

URL const& systemDefault();
inline constexpr double crashFallbackSeconds = 30;
// Read once, on first use.
std::int32_t thisProcess();

bool samePicture(std::optional<URL> const& a, std::optional<URL> const& b);

DesktopPictureRecord record(std::string const& display, URL const& applying, std::optional<DesktopPicture> const& current,
    std::optional<DesktopPictureRecord> const& previous, std::optional<DesktopPictureRecord> const& orphan, URL const& folder, Date now,
    std::optional<Date> bootedAt, std::int32_t process, std::optional<Date> sessionBegan, std::optional<std::string> const& hardware);

bool macOSFellBack(std::optional<URL> const& current, std::optional<DesktopPictureRecord> const& record, std::optional<Date> bootedAt, Date now,
    std::int32_t process, std::optional<Date> sessionBegan);

bool adoptsOrphan(std::optional<DesktopPicture> const& current, std::optional<DesktopPictureRecord> const& previous,
    std::optional<DesktopPictureRecord> const& orphan, URL const& folder);

// The one record of a disconnected display with this hardware identity.
std::optional<DesktopPictureRecord> orphan(std::optional<std::string> const& hardware, std::vector<DesktopPictureRecord> const& among,
    std::set<std::string, std::less<>> const& connected);

// The system may go on reporting the former picture for a while after a set.
std::optional<DesktopPicture> shown(std::optional<DesktopPicture> const& read, std::optional<DesktopPicture> const& lastSet,
    std::optional<URL> const& before, bool lastSetIsTavras, URL const& folder);

double waitBeforePuttingBack(std::optional<double> sinceLastSet, double handOver);

bool someoneElsesPicture(std::optional<URL> const& current, std::optional<DesktopPictureRecord> const& record, URL const& folder);

// Nothing when the display shows a picture we do not own.
std::optional<DesktopPicture> restore(std::optional<URL> const& current, DesktopPictureRecord const& record, URL const& folder,
    std::optional<Date> bootedAt, Date now, std::int32_t process, std::optional<Date> sessionBegan, FileExists const& fileExists);

bool dropsRecord(DesktopPictureRecord const& record, bool keepRecord, bool endingHandsOff, bool sessionEnding);

std::optional<URL> personsOwn(std::optional<URL> const& current, std::optional<DesktopPictureRecord> const& record, URL const& folder,
    FileExists const& fileExists);

bool canTakeOver(std::optional<DesktopPicture> const& from, std::optional<DesktopPictureRecord> const& record, URL const& folder);
bool canTakeOver(std::optional<DesktopPicture> const& from, URL const& folder);

bool needsSetting(std::optional<URL> const& current, URL const& wanted);

}
