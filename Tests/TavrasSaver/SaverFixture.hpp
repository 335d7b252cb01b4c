/*
 * Gives the saver tests a temporary bundle folder, fake services over it, and helpers to read the
 * debug log and wait for background work. The closures handed out by services() note what the
 * saver makes and sets in two shared vectors, which a test reads afterwards. services() copies
 * catalogFails, reduceMotion and screenWidth as they are at that moment, so a test has to set them
 * before the call.
 */
#pragma once

#include "Platform/ImageSource.hpp"
#include "Platform/Json.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraKit/SaverSnapshot.hpp"
#include "TavrasSaver/SaverServices.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace tavras::test {

// A saver bundle folder in a temporary folder, with what the saver's
// services saw and made.
struct SaverFixture {
    TemporaryFolder temporary;
    // Members are initialised in the order of declaration, and each of these paths is built from
    // the one before, so temporary, bundle and snapshotFolder must stay in this order.
    std::filesystem::path bundle = temporary.path() / "Tavras.saver";
    std::filesystem::path snapshotFolder = bundle / "Contents" / "Resources" / "Snapshot";
    bool catalogFails = false;
    bool reduceMotion = false;
    std::optional<double> screenWidth = 1440;

    // One record for each call of makeSky. The (visible, animating) pairs pile up in call order,
    // while pace keeps only the last value set.
    struct MadeSky {
        std::string sceneID;
        std::optional<double> pixelScale;
        std::vector<std::pair<bool, bool>> effects;
        std::optional<double> pace;
    };
    // As with MadeSky, the pairs are a history; layers and pace hold only what was set last.
    struct MadeEffects {
        std::vector<EffectLayer> layers;
        std::vector<std::pair<bool, bool>> effects;
        std::optional<double> pace;
    };
    // Shared, because the closures from services() hold copies of these pointers: what they note
    // shows up here, and they stay valid even if a view outlives the fixture.
    std::shared_ptr<std::vector<MadeSky>> skies = std::make_shared<std::vector<MadeSky>>();
    std::shared_ptr<std::vector<MadeEffects>> effects = std::make_shared<std::vector<MadeEffects>>();

    SaverFixture() { std::filesystem::create_directories(snapshotFolder); }

    static Look sceneLook(std::string id, std::string scene, std::vector<EffectLayer> effects = {})
    {
        return { .id = std::move(id), .name = "Look", .accent = { 10, 200, 30, 255 }, .backdrop = Backdrop::scene(std::move(scene)), .effects = std::move(effects) };
    }

    SaverCatalog catalog() const
    {
        SaverCatalog catalog;
        catalog.sceneIDs = { "cabin", "pier" };
        catalog.scenes = { "cabin", "pier" };
        // The slideshow stands before the scenes, so choosing the first scene look gives a
        // different result from choosing the first look.
        catalog.looks = {
            Look { .id = "builtin.photo", .name = "Photo", .backdrop = Backdrop::slideshow({ { "scene-a.jpg", MediaKind::image, MediaFit::fill } }, 20) },
            sceneLook("builtin.snowed-in-cabin", "cabin", { { EffectKind::snow, 0.5 } }),
            sceneLook("builtin.pier", "pier"),
        };
        catalog.pixelScale = [](std::string const& id) -> std::optional<double> {
            if (id == "cabin")
                return 8;
            if (id == "pier")
                return 4;
            return std::nullopt;
        };
        return catalog;
    }

    SaverServices services() const
    {
        SaverServices services;
        auto const made = catalog();
        bool const fails = catalogFails;
        services.catalog = [made, fails] {
            // The exception is thrown inside loadNoting, so its own handling of a loader that
            // fails is part of what a test sees.
            return SaverCatalogs::loadNoting([&]() -> SaverCatalog {
                if (fails)
                    throw std::runtime_error("no built-in content found");
                return made;
            });
        };
        services.bundle = [bundle = bundle] { return platform::Bundle { bundle }; };
        services.reducesMotion = [reduce = reduceMotion] { return reduce; };
        services.mainScreenWidth = [width = screenWidth] { return width; };
        services.makeSky = [skies = skies](platform::Rect frame, SaverCatalog const&, std::string const& sceneID, std::optional<double> pixelScale) {
            skies->push_back({ sceneID, pixelScale, {}, {} });
            // The closures keep an index and not a reference, since a later push_back may move the
            // records. The first sky made gets index 0.
            auto index = skies->size() - 1;
            return std::optional<SaverMovingView>(SaverMovingView {
                platform::View::make(frame),
                [skies, index](bool visible, bool animating) { (*skies)[index].effects.emplace_back(visible, animating); },
                [skies, index](double pace) { (*skies)[index].pace = pace; },
                nullptr,
            });
        };
        // Works like makeSky, but also fills the last member, which notes the layers; a sky has
        // null there.
        services.makeEffects = [effects = effects](platform::Rect frame) {
            effects->push_back({});
            auto index = effects->size() - 1;
            return SaverMovingView {
                platform::View::make(frame),
                [effects, index](bool visible, bool animating) { (*effects)[index].effects.emplace_back(visible, animating); },
                [effects, index](double pace) { (*effects)[index].pace = pace; },
                [effects, index](std::vector<EffectLayer> const& layers) { (*effects)[index].layers = layers; },
            };
        };
        // A calmed look comes back unchanged, while calmed effects are scaled to 0.4 of their
        // intensity, so 0.5 becomes 0.2 and a test can tell that calming took place.
        services.calmedLook = [](Look const& look) { return look; };
        services.calmedEffects = [](std::vector<EffectLayer> layers) {
            for (auto& layer : layers)
                layer.intensity *= 0.4;
            return layers;
        };
        return services;
    }

    void writeSnapshot(SaverSnapshot const& snapshot) const { writeText(SaverSnapshot::fileName, platform::encodeJson(snapshot)); }

    void writeText(std::string const& name, std::string const& text) const
    {
        // Binary, because writePicture sends PNG bytes through here too. The stream is a
        // temporary, closed at the end of the statement, so the file is complete on return.
        std::ofstream(snapshotFolder / name, std::ios::binary) << text;
    }

    // A small opaque picture of one colour.
    void writePicture(std::string const& name, int width = 40, int height = 30, std::uint8_t red = 200) const
    {
        // Four bytes a pixel, so the default 40 × 30 picture takes 4800 bytes before encoding.
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < width * height; ++i)
            bytes.insert(bytes.end(), { red, 60, 20, 255 });
        writeText(name, std::get<std::string>(platform::encodePNG(*platform::Image::make(width, height, std::move(bytes)))));
    }
};

// The kept lines without their time stamps.
inline std::vector<std::string> loggedMessages()
{
    std::vector<std::string> messages;
    for (auto const& line : DebugLog::recentLines()) {
        // Everything up to the first space is the time stamp; a line without a space is kept
        // whole.
        auto const space = line.find(' ');
        messages.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return messages;
}

// The whole message has to match; logHasPrefix is for messages whose ending varies.
inline bool logHas(std::string const& message)
{
    auto const messages = loggedMessages();
    return std::ranges::find(messages, message) != messages.end();
}

inline bool logHasPrefix(std::string const& prefix)
{
    auto const messages = loggedMessages();
    return std::ranges::any_of(messages, [&](std::string const& message) { return message.starts_with(prefix); });
}

// Runs the main run loop until the condition holds or a few seconds passed,
// for results of background decoding.
inline bool pumpUntil(std::function<bool()> const& condition)
{
    // Sleeps of 10 ms over 500 turns make at least five seconds of real time. The loop runs once
    // before the first test of the condition, so results already queued can be delivered.
    for (int i = 0; i < 500; ++i) {
        platform::RunLoop::main().runOnce();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}
