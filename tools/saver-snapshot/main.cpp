// Writes the saver snapshot of one built-in look into a saver bundle, as the
// app does before the saver runs: "look.json" in Contents/Resources/Snapshot.
//
//   saver-snapshot <Tavras.saver> <look id>      writes the snapshot
//   saver-snapshot <Tavras.saver> --clear        removes it

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/SaverSnapshot.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

using namespace tavras;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: saver-snapshot <Tavras.saver> <look id | --clear>\n";
        return 64;
    }
    auto const folder = std::filesystem::path(argv[1]) / "Contents" / "Resources" / SaverSnapshot::folderName;
    try {
        if (std::string(argv[2]) == "--clear") {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            return 0;
        }
        auto const library = BuiltInContent::spriteLibrary();
        std::set<std::string> sceneIDs, petIDs;
        for (auto const& scene : BuiltInContent::scenes(library))
            sceneIDs.insert(scene.id);
        for (auto const& pet : BuiltInContent::pets(library))
            petIDs.insert(pet.id);
        for (auto const& look : BuiltInContent::looks(sceneIDs, petIDs)) {
            if (look.id != argv[2])
                continue;
            auto const snapshot = SaverSnapshot::make(look, AppSettings {}, false);
            // The new snapshot replaces the old one in a single step before
            // the files beside it go, so a writer stopped at any moment
            // leaves one whole snapshot or the other.
            std::filesystem::create_directories(folder);
            platform::writeAtomically(folder / SaverSnapshot::fileName, platform::encodeJson(snapshot));
            for (auto const& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().filename() != SaverSnapshot::fileName)
                    std::filesystem::remove_all(entry.path());
            }
            for (auto const& media : snapshot.neededMedia())
                std::cerr << "saver-snapshot: the built-in media file " << media.file << " is not shipped here; the saver shows the gradient\n";
            return 0;
        }
        std::cerr << "saver-snapshot: no built-in look \"" << argv[2] << "\"\n";
        return 1;
    } catch (std::exception const& error) {
        std::cerr << "saver-snapshot: " << error.what() << "\n";
        return 1;
    }
}
