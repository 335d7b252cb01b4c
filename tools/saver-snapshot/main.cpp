// Writes the saver snapshot of one built-in look into a saver bundle, as the
// app does before the saver runs: "look.json" in Contents/Resources/Snapshot,
// beside a copy of each built-in photo the look shows, taken from the
// bundle's built-in photo folder.
//
//   saver-snapshot <Tavras.saver> <look id>      writes the snapshot
//   saver-snapshot <Tavras.saver> --clear        removes it

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/BuiltInPhoto.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/SaverSnapshot.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

using namespace tavras;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: saver-snapshot <Tavras.saver> <look id | --clear>\n";
        return 64;
    }
    auto const resources = std::filesystem::path(argv[1]) / "Contents" / "Resources";
    auto const folder = resources / SaverSnapshot::folderName;
    try {
        if (std::string(argv[2]) == "--clear") {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            return 0;
        }
        for (auto const& look : BuiltInContent::shippedLooks()) {
            if (look.id != argv[2])
                continue;
            auto const snapshot = SaverSnapshot::make(look, AppSettings {}, false);
            // The new snapshot replaces the old one in a single step before
            // the files beside it go, so a writer stopped at any moment
            // leaves one whole snapshot or the other.
            std::filesystem::create_directories(folder);
            for (auto const& media : snapshot.neededMedia()) {
                auto const shipped = resources / BuiltInPhoto::folderName / media.file;
                if (std::filesystem::is_regular_file(shipped))
                    std::filesystem::copy_file(shipped, folder / media.file, std::filesystem::copy_options::overwrite_existing);
                else
                    std::cerr << "saver-snapshot: the built-in media file " << media.file << " is not shipped here; the saver shows the gradient\n";
            }
            // Last, so that a snapshot the saver finds has its photos.
            platform::writeAtomically(folder / SaverSnapshot::fileName, platform::encodeJson(snapshot));
            // What the old snapshot had beside it goes only now; the photos
            // the new one needs stay.
            std::set<std::string> kept { SaverSnapshot::fileName };
            for (auto const& media : snapshot.neededMedia())
                kept.insert(media.file);
            for (auto const& entry : std::filesystem::directory_iterator(folder)) {
                if (!kept.contains(entry.path().filename().string()))
                    std::filesystem::remove_all(entry.path());
            }
            return 0;
        }
        std::cerr << "saver-snapshot: no built-in look \"" << argv[2] << "\"\n";
        return 1;
    } catch (std::exception const& error) {
        std::cerr << "saver-snapshot: " << error.what() << "\n";
        return 1;
    }
}
