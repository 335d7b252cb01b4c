/*
 * Takes decisions about one display's picture from values passed in, without setting a picture or
 * writing the journal. On taking over, canTakeOver judges the present picture and record builds
 * the entry, using macOSFellBack and orphan's result to choose the original. On handing back,
 * restore picks the picture from that entry and dropsRecord says whether the entry may go. Most
 * decisions hinge on whether the current picture is a generated one, the system default or
 * something else.
 */
#include "TavraKit/DesktopPictureRules.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/SessionEndKeep.hpp"
#include "TavraKit/WallpaperFiles.hpp"

#include <array>
#include <string_view>
#include <unistd.h>

namespace tavras::DesktopPictureRules {

namespace {

std::set<std::string, std::less<>> const& stillTypes()
{
    // Lower case only, so an extension has to be lowercased before the lookup.
    static std::set<std::string, std::less<>> const types { "heic", "heif", "jpg", "jpeg", "png", "tif", "tiff", "gif", "bmp", "webp", "madesktop" };
    return types;
}

// The system's aerial pictures and thumbnails.
constexpr std::array<std::string_view, 4> untouchableParts { "idleassetsd", "/Aerials/", ".thumbnails", "/Thumbnails/" };

std::optional<URL> urlOf(std::optional<DesktopPicture> const& picture)
{
    if (!picture)
        return std::nullopt;
    return picture->url;
}

std::string extension(std::string const& path)
{
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole path as the
    // name.
    auto const name = path.substr(path.rfind('/') + 1);
    auto const dot = name.rfind('.');
    // A leading dot marks a hidden file, not an extension: ".png" yields nothing, "a.b.png" yields
    // "png".
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

}

URL const& systemDefault()
{
    static URL const url = URL::fileURL("/System/Library/CoreServices/DefaultDesktop.heic");
    return url;
}

std::int32_t thisProcess()
{
    static std::int32_t const process = static_cast<std::int32_t>(::getpid());
    return process;
}

bool samePicture(std::optional<URL> const& a, std::optional<URL> const& b)
{
    // Two missing pictures count as the same, a missing and a present one as different.
    if (!a || !b)
        return !a && !b;
    return a->standardizedFileURL().text() == b->standardizedFileURL().text();
}

bool macOSFellBack(std::optional<URL> const& current, std::optional<DesktopPictureRecord> const& record, std::optional<Date> bootedAt, Date now,
    std::int32_t process, std::optional<Date> sessionBegan)
{
    if (!current || !record || record->handsOff == true || !record->original || !record->journaledAt)
        return false;
    if (!SessionEndKeep::isHonoured(record->keptAtSessionEnd, sessionBegan, now))
        return false;
    // An entry written before the last boot means the Mac has restarted since.
    bool const restarted = bootedAt && *record->journaledAt < *bootedAt;
    // If this process wrote the entry, or the writer is unknown, only a restart can explain a
    // fallback.
    if (!record->journaledBy || *record->journaledBy == process) {
        if (!restarted)
            return false;
    } else {
        double const since = now.secondsSince(*record->journaledAt);
        // Another process wrote it, so a recent entry is enough: 12 s old counts as a fallback, 45
        // s without a restart does not. An entry dated in the future gives a negative age and does
        // not count.
        if (!restarted && !(since >= 0 && since < crashFallbackSeconds))
            return false;
    }
    // If the original was the default itself, seeing the default proves nothing.
    return samePicture(current, systemDefault()) && !samePicture(record->original->url, systemDefault());
}

bool adoptsOrphan(std::optional<DesktopPicture> const& current, std::optional<DesktopPictureRecord> const& previous,
    std::optional<DesktopPictureRecord> const& orphan, URL const& folder)
{
    // Only a display without its own entry that already shows a generated picture takes over an
    // orphan's original.
    return !previous && orphan && orphan->original && current && WallpaperFiles::isTavras(current->url, folder);
}

DesktopPictureRecord record(std::string const& display, URL const& applying, std::optional<DesktopPicture> const& current,
    std::optional<DesktopPictureRecord> const& previous, std::optional<DesktopPictureRecord> const& orphan, URL const& folder, Date now,
    std::optional<Date> bootedAt, std::int32_t process, std::optional<Date> sessionBegan, std::optional<std::string> const& hardware)
{
    bool const fellBack = macOSFellBack(urlOf(current), previous, bootedAt, now, process, sessionBegan);
    std::optional<DesktopPicture> currentIsOwn;
    // A generated picture or a fallback default must not be remembered as the person's own, or
    // handing back would restore the wrong one.
    if (current && !fellBack && !WallpaperFiles::isTavras(current->url, folder))
        currentIsOwn = current;
    std::optional<DesktopPicture> adopted;
    if (adoptsOrphan(current, previous, orphan, folder))
        adopted = orphan->original;

    DesktopPictureRecord result { .display = display, .applied = applying };
    // The picture on show wins over the earlier original, and an adopted one comes last.
    if (currentIsOwn)
        result.original = currentIsOwn;
    else if (previous && previous->original)
        result.original = previous->original;
    else
        result.original = adopted;
    if (previous)
        result.handsOff = previous->handsOff;
    result.journaledAt = now;
    // After a fallback the earlier writer's id stays, or 0 if there was none. With this process's
    // id and the fresh time, macOSFellBack would refuse the same default on the next call; another
    // id leaves its 30 s window open.
    result.journaledBy = fellBack ? (previous ? previous->journaledBy.value_or(0) : 0) : process;
    result.hardware = hardware ? hardware : (previous ? previous->hardware : std::nullopt);
    return result;
}

std::optional<DesktopPictureRecord> orphan(std::optional<std::string> const& hardware, std::vector<DesktopPictureRecord> const& among,
    std::set<std::string, std::less<>> const& connected)
{
    if (!hardware)
        return std::nullopt;
    std::optional<DesktopPictureRecord> found;
    for (auto const& candidate : among) {
        // `hardware` is set here, so a candidate without an identity never matches.
        if (connected.contains(candidate.display) || !candidate.original || candidate.hardware != hardware)
            continue;
        // Two displays claiming one identity: trust neither.
        if (found)
            return std::nullopt;
        found = candidate;
    }
    return found;
}

std::optional<DesktopPicture> shown(std::optional<DesktopPicture> const& read, std::optional<DesktopPicture> const& lastSet,
    std::optional<URL> const& before, bool lastSetIsTavras, URL const& folder)
{
    // If the last set picture no longer classifies as it did when set, it is no guide to what is
    // on show.
    if (!lastSet || WallpaperFiles::isTavras(lastSet->url, folder) != lastSetIsTavras)
        return read;
    auto const readURL = urlOf(read);
    // Checked before `before`, so that setting the same picture again returns what was read, with
    // its options.
    if (samePicture(readURL, lastSet->url))
        return read;
    // The reading still names the picture from before the set, so it is taken as stale. Any third
    // picture is believed as read.
    if (samePicture(readURL, before))
        return lastSet;
    return read;
}

double waitBeforePuttingBack(std::optional<double> sinceLastSet, double handOver)
{
    // The negated comparison catches NaN as well as negative times. With a hand-over of 2 s, 0.5 s
    // since the last set leaves 1.5 s to wait.
    if (!sinceLastSet || !(*sinceLastSet >= 0))
        return 0;
    double const wait = handOver - *sinceLastSet;
    return wait > 0 ? wait : 0;
}

bool someoneElsesPicture(std::optional<URL> const& current, std::optional<DesktopPictureRecord> const& record, URL const& folder)
{
    if (!current || !record)
        return false;
    if (WallpaperFiles::isTavras(current, folder) || samePicture(current, systemDefault()))
        return false;
    // With no original remembered, any picture that is neither generated nor the default counts as
    // someone else's.
    if (!record->original)
        return true;
    return !samePicture(current, record->original->url);
}

std::optional<DesktopPicture> restore(std::optional<URL> const& current, DesktopPictureRecord const& record, URL const& folder,
    std::optional<Date> bootedAt, Date now, std::int32_t process, std::optional<Date> sessionBegan, FileExists const& fileExists)
{
    if (!WallpaperFiles::isTavras(current, folder) && !macOSFellBack(current, record, bootedAt, now, process, sessionBegan))
        return std::nullopt;
    // An original whose file has gone is replaced by the default, without scaling or other
    // options.
    if (record.original && fileExists(record.original->url))
        return record.original;
    return DesktopPicture { systemDefault() };
}

bool dropsRecord(DesktopPictureRecord const& record, bool keepRecord, bool endingHandsOff, bool sessionEnding)
{
    // keepRecord always keeps the entry. Otherwise ending hands-off drops it, even at session end,
    // while a session end alone keeps it.
    if (sessionEnding || keepRecord || endingHandsOff)
        return endingHandsOff && !keepRecord;
    // An unset flag counts as not true, so only an explicit true keeps the entry.
    return record.handsOff != true && record.otherSpaces != true;
}

std::optional<URL> personsOwn(std::optional<URL> const& current, std::optional<DesktopPictureRecord> const& record, URL const& folder,
    FileExists const& fileExists)
{
    if (!WallpaperFiles::isTavras(current, folder))
        return current;
    if (record && record->original && fileExists(record->original->url))
        return record->original->url;
    return systemDefault();
}

bool canTakeOver(std::optional<DesktopPicture> const& from, std::optional<DesktopPictureRecord> const& record, URL const& folder)
{
    // Hands-off outranks everything, even a generated picture already on show.
    if (record && record->handsOff == true)
        return false;
    return canTakeOver(from, folder);
}

bool canTakeOver(std::optional<DesktopPicture> const& from, URL const& folder)
{
    if (!from || !from->url.isFileURL())
        return false;
    // Comes before the path checks, so a generated file passes whatever its folder or extension.
    if (WallpaperFiles::isTavras(from->url, folder))
        return true;
    auto const path = from->url.path();
    for (auto part : untouchableParts) {
        if (path.find(part) != std::string::npos)
            return false;
    }
    // "Lake.JPG" passes as "jpg"; "clip.mov" or a name without an extension is refused.
    return stillTypes().contains(platform::lowercased(extension(path)));
}

bool needsSetting(std::optional<URL> const& current, URL const& wanted)
{
    // An unknown current picture always needs setting.
    return !(current && samePicture(current, wanted));
}

}
