/*
 * Builds a saver bundle in a temporary folder, runs the host program on it through a shell and
 * reads back the frames it wrote as PNG files. Create a HostRun, adjust its resources if needed,
 * call run, then look at errors and frame.
 */
#pragma once

#include "Platform/ImageSource.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

namespace tavras::test {

// A saver bundle of its own in a temporary folder, run through the host.
struct HostRun {
    // Must stay the first member: the paths below are built from it in order of declaration.
    TemporaryFolder temporary;
    std::filesystem::path bundle = temporary.path() / "Tavras.saver";
    std::filesystem::path resources = bundle / "Contents" / "Resources";
    std::filesystem::path out = temporary.path() / "out";
    std::string errors;

    // Any library may be given; it is copied under the one name used in the bundle.
    explicit HostRun(std::filesystem::path const& library = TAVRAS_SAVER_LIBRARY)
    {
        namespace fs = std::filesystem;
        fs::create_directories(bundle / "Contents" / "MacOS");
        fs::create_directories(resources / "Snapshot");
        fs::copy_file(library, bundle / "Contents" / "MacOS" / "libTavrasSaver.so");
        fs::copy(fs::path(TAVRAS_SOURCE_DIR) / "Resources" / "PixelScenes", resources / "PixelScenes");
    }

    // The host's exit status, its output in `errors`; `prefix` goes before
    // the command (variables of its environment, a time limit).
    int run(std::string const& options = "--seconds 1 --fps 5 --size 240x150", std::string const& prefix = "")
    {
        auto const log = temporary.path() / "host.log";
        // The paths are quoted, but prefix and options are left for the shell to split. A prefix
        // must end in a space, or it runs into the host's path.
        auto const command = prefix + std::string(TAVRAS_SAVER_HOST) + " --bundle '" + bundle.string() + "' --out '" + out.string() + "' " + options + " > '"
            + log.string() + "' 2>&1";
        int const status = std::system(command.c_str());
        std::ifstream stream(log);
        errors.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        // The value -1 stands for a command that could not be started or did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Index 7 reads frame-0007.png. The result is null when the file is missing or cannot be
    // decoded.
    platform::ImageHandle frame(int index) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", index);
        auto source = platform::ImageSource::fromFile(out / name);
        if (!std::holds_alternative<platform::ImageSource>(source))
            return nullptr;
        auto image = std::get<platform::ImageSource>(source).image(0);
        return std::holds_alternative<platform::ImageHandle>(image) ? std::get<platform::ImageHandle>(image) : nullptr;
    }
};

}
