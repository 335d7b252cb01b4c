/*
 * Derives output names by cutting a source name at its extension and trying candidates until the
 * callback reports one free. Numbering starts at 2, as the first try carries no number. The
 * searches touch no disk themselves; takenIn supplies a callback that looks in a folder. A
 * callback that never answers false keeps them looping.
 */
#include "TavraKit/Morph/MorphNaming.hpp"

#include "Platform/Text.hpp"

namespace tavras {

namespace {

constexpr std::string_view compressedTar = ".tar.gz";

bool endsWithCompressedTar(std::string_view name)
{
    // Without this check the subtraction below would wrap around for short names.
    if (name.size() < compressedTar.size())
        return false;
    auto const tail = name.substr(name.size() - compressedTar.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (platform::asciiLowercased(tail[i]) != compressedTar[i])
            return false;
    }
    return true;
}

}

std::string MorphNaming::baseName(std::string_view name)
{
    if (endsWithCompressedTar(name))
        return std::string(name.substr(0, name.size() - compressedTar.size()));
    auto const dot = name.rfind('.');
    // "a.b.txt" gives "a.b", while ".profile" stays whole.
    if (dot == std::string_view::npos || dot == 0)
        return std::string(name);
    return std::string(name.substr(0, dot));
}

std::string MorphNaming::outputName(std::string_view name, std::optional<std::string> const& tag,
    std::optional<std::string> const& fileExtension, IsTaken const& isTaken)
{
    auto stem = baseName(name);
    if (tag)
        stem += " (" + *tag + ")";
    for (long n = 1;; ++n) {
        auto candidate = n == 1 ? stem : stem + " " + std::to_string(n);
        if (fileExtension && !fileExtension->empty())
            candidate += "." + *fileExtension;
        // The source's name is refused even if the callback calls it free: "photo.PNG" to "png"
        // without a tag gives "photo 2.png".
        if (!isTaken(candidate) && !platform::equalsIgnoringCase(candidate, name))
            return candidate;
    }
}

std::string MorphNaming::unusedName(std::string_view name, IsTaken const& isTaken)
{
    std::string const whole(name);
    if (!isTaken(whole))
        return whole;
    auto const base = baseName(name);
    // Exactly what baseName cut off, so "a.tar.gz" becomes "a 2.tar.gz".
    auto const rest = name.substr(base.size());
    for (long n = 2;; ++n) {
        auto candidate = base + " " + std::to_string(n) + std::string(rest);
        if (!isTaken(candidate))
            return candidate;
    }
}

MorphNaming::IsTaken MorphNaming::takenIn(std::filesystem::path folder)
{
    return [folder = std::move(folder)](std::string const& name) {
        std::error_code error;
        // symlink_status does not follow links, which is why a dangling one counts as present.
        auto const status = std::filesystem::symlink_status(folder / name, error);
        // A name that cannot be looked at is not offered as free.
        if (error && error != std::errc::no_such_file_or_directory)
            return true;
        return std::filesystem::exists(status);
    };
}

}
