// Renders the effects view over a dark backdrop, frame by frame, to PNG files:
//   render-effects <folder> [kind …] [--intensity 0.5] [--seconds 6] [--fps 10]
// Without kinds it renders every effect kind, each in a folder of its own.

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraRender/EffectsView.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

using namespace tavras;

namespace {

// False if the image cannot be encoded, or if the stream has failed by the end, which includes a
// file that could not be opened.
bool writePNG(platform::Image const& image, std::filesystem::path const& path)
{
    auto encoded = platform::encodePNG(image);
    auto const* bytes = std::get_if<std::string>(&encoded);
    if (!bytes)
        return false;
    std::ofstream out(path, std::ios::binary);
    out << *bytes;
    return static_cast<bool>(out);
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-effects <folder> [kind …] [--intensity 0.5] [--seconds 6] [--fps 10]\n");
        return 64;
    }
    std::filesystem::path const folder = argv[1];
    double intensity = 0.5;
    double seconds = 6;
    double fps = 10;
    std::vector<EffectKind> kinds;
    // An option takes the next argument as its value and moves i past it. An option that comes
    // last has no value, so it falls through to the lookup of kind names.
    for (int i = 2; i < argc; ++i) {
        std::string const arg = argv[i];
        if (arg == "--intensity" && i + 1 < argc)
            intensity = std::stod(argv[++i]);
        else if (arg == "--seconds" && i + 1 < argc)
            seconds = std::stod(argv[++i]);
        else if (arg == "--fps" && i + 1 < argc)
            fps = std::stod(argv[++i]);
        else if (auto kind = platform::fromRawValue<EffectKind>(arg))
            kinds.push_back(*kind);
        else {
            std::fprintf(stderr, "render-effects: no effect kind \"%s\"\n", arg.c_str());
            return 64;
        }
    }
    if (kinds.empty()) {
        auto const all = platform::allCases<EffectKind>();
        kinds.assign(all.begin(), all.end());
    }

    int const width = 1920;
    int const height = 1080;
    platform::MediaClock::useVirtualTime(1000);
    auto screen = std::make_shared<platform::Screen>(platform::ScreenDescription { .frame = { 0, 0, 1920, 1080 }, .maximumFramesPerSecond = 60, .displayNumber = 1 });
    for (EffectKind kind : kinds) {
        auto window = platform::Window::make(screen);
        auto view = EffectsView::make({ 0, 0, static_cast<double>(width), static_cast<double>(height) });
        // Gives out the seeds 1, 2, 3 and so on. Each view gets its own counter, so a kind starts
        // from 1 whichever kinds were rendered before it.
        view->fireworkSeeds = [n = std::uint64_t { 1 }]() mutable { return n++; };
        window->setContentView(view);
        view->setFrame({ 0, 0, static_cast<double>(width), static_cast<double>(height) });
        view->apply({ { kind, intensity } });
        view->layoutSubtreeIfNeeded();

        // The root layer supplies the dark backdrop; the view's layer is drawn over it.
        auto root = platform::Layer::make();
        root->setBounds({ 0, 0, static_cast<double>(width), static_cast<double>(height) });
        root->setBackgroundColor(platform::GraphicsColor { 0.05, 0.07, 0.13, 1 });
        root->addSublayer(view->layer());

        std::filesystem::path const out = folder / std::string(platform::rawValue(kind));
        std::filesystem::create_directories(out);
        platform::Compositor compositor;
        // Read once per kind, so frame times are offsets from a fixed start and do not depend on
        // how long rendering takes.
        double const start = platform::MediaClock::now();
        // The extra frame puts one at both ends: 6 seconds at 10 fps gives 61 frames, at 0.0 to
        // 6.0 seconds. A fraction is cut off, so 0.25 seconds gives 2 + 1 = 3 frames.
        int const frames = static_cast<int>(seconds * fps) + 1;
        for (int frame = 0; frame < frames; ++frame) {
            // fps is a double, so the division keeps its fraction: frame 25 at 10 fps is 2.5
            // seconds after the start.
            auto image = compositor.render(*root, start + (frame / fps), width, height, 1);
            char name[32];
            // Three digits keep the names in frame order when sorted, up to frame 999.
            std::snprintf(name, sizeof name, "frame-%03d.png", frame);
            // The image is tested before it is dereferenced. The first failure ends the whole run,
            // and frames already written stay.
            if (!image || !writePNG(*image, out / name)) {
                std::fprintf(stderr, "render-effects: could not write %s\n", (out / name).c_str());
                return 1;
            }
        }
        std::printf("%s: %d frames, %zu particles at the end\n", std::string(platform::rawValue(kind)).c_str(), frames, compositor.particleCount());
        root->setSublayers({});
    }
    return 0;
}
