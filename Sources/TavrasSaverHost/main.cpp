// tavras-saver-host: stands in for the system's screen-saver host. Loads a
// saver bundle's library through its C entry point, creates the principal
// view by class name, starts it, and writes the frames it shows (PNG files
// and one animated PNG) on virtual time, so every run gives the same frames.

#include "Platform/ImageSource.hpp"
#include "X11Window.hpp"
#include "TavrasSaver/SaverPlugin.hpp"

#include <zlib.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavras::platform::Image;

struct Options {
    fs::path bundle;
    fs::path out = "out";
    double seconds = 4;
    double fps = 10;
    int width = 960;
    int height = 600;
    double scale = 1;
    bool preview = false;
    bool reduceMotion = false;
    bool log = false;
    // Compose the frames without writing them, telling the peak memory at
    // every tenfold frame count (for long runs).
    bool memoryOnly = false;
    // Also show the frames in a window on the X display, at their own pace.
    bool window = false;
    // Post the will-stop notification at this time.
    std::optional<double> willStopAt;
    // Media time before the first frame.
    double settleSeconds = 0.6;
};

[[noreturn]] void fail(std::string const& message, int status = 1)
{
    std::fprintf(stderr, "tavras-saver-host: %s\n", message.c_str());
    std::exit(status);
}

void usage()
{
    std::fprintf(stderr,
        "usage: tavras-saver-host --bundle Tavras.saver [--out DIR] [--seconds S] [--fps N] [--size WxH] [--scale S]\n"
        "                         [--preview] [--reduce-motion] [--will-stop-at S] [--log] [--memory-only] [--window]\n");
    std::exit(64);
}

Options parse(int argc, char** argv)
{
    Options options;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            usage();
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        try {
            if (arg == "--bundle")
                options.bundle = value(i);
            else if (arg == "--out")
                options.out = value(i);
            else if (arg == "--seconds")
                options.seconds = std::stod(value(i));
            else if (arg == "--fps")
                options.fps = std::stod(value(i));
            else if (arg == "--scale")
                options.scale = std::stod(value(i));
            else if (arg == "--will-stop-at")
                options.willStopAt = std::stod(value(i));
            else if (arg == "--size") {
                auto const size = value(i);
                auto const x = size.find('x');
                if (x == std::string::npos)
                    usage();
                options.width = std::stoi(size.substr(0, x));
                options.height = std::stoi(size.substr(x + 1));
            } else if (arg == "--preview")
                options.preview = true;
            else if (arg == "--reduce-motion")
                options.reduceMotion = true;
            else if (arg == "--log")
                options.log = true;
            else if (arg == "--memory-only")
                options.memoryOnly = true;
            else if (arg == "--window")
                options.window = true;
            else
                usage();
        } catch (std::logic_error const&) {
            usage();
        }
    }
    if (options.bundle.empty() || options.width <= 0 || options.height <= 0 || options.scale <= 0 || options.fps <= 0 || options.seconds < 0)
        usage();
    return options;
}

TavrasSaverPlugin const* loadPlugin(fs::path const& bundle)
{
    auto const library = bundle / "Contents" / "MacOS" / "libTavrasSaver.so";
    if (!fs::exists(library))
        fail("no saver library at " + library.string());
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        fail(std::string("cannot load ") + library.string() + ": " + dlerror());
    auto entry = reinterpret_cast<TavrasSaverPlugin const* (*)()>(dlsym(handle, TAVRAS_SAVER_ENTRY_POINT));
    if (!entry)
        fail(library.string() + " is not a saver plug-in: it has no entry point " TAVRAS_SAVER_ENTRY_POINT);
    auto const* plugin = entry();
    if (!plugin)
        fail(library.string() + " gave no plug-in table");
    if (plugin->apiVersion != TAVRAS_SAVER_API_VERSION)
        fail(library.string() + " speaks saver API version " + std::to_string(plugin->apiVersion) + "; this host speaks version "
            + std::to_string(TAVRAS_SAVER_API_VERSION));
    return plugin;
}

// The process's peak resident memory in MiB (VmHWM).
double peakMemoryMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

bool written(fs::path const& path, std::string const& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream);
}

void writeFile(fs::path const& path, std::string const& bytes)
{
    if (!written(path, bytes))
        fail("cannot write " + path.string());
}

// A frame's PNG bytes, or why it could not be encoded or written.
struct EncodedFrame {
    std::string png;
    std::string error;
};

// Encodes and writes a frame on a worker thread; the fast deflate level
// keeps writing a frame within the time it takes to draw one.
std::future<EncodedFrame> encodeAndWrite(std::shared_ptr<Image const> image, fs::path path)
{
    return std::async(std::launch::async, [image = std::move(image), path = std::move(path)] {
        auto encoded = tavras::platform::encodePNG(*image, tavras::platform::PNGCompression::fast);
        if (auto const* error = std::get_if<tavras::platform::ImageError>(&encoded))
            return EncodedFrame { {}, "cannot encode a frame: " + error->message };
        EncodedFrame frame { std::move(std::get<std::string>(encoded)), {} };
        if (!written(path, frame.png))
            frame.error = "cannot write " + path.string();
        return frame;
    });
}

// The chunks of a PNG file after its signature, as (type, data).
std::vector<std::pair<std::string, std::string>> chunks(std::string const& png)
{
    std::vector<std::pair<std::string, std::string>> result;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        auto const* p = reinterpret_cast<unsigned char const*>(png.data() + at);
        std::size_t const length = (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) | (std::size_t(p[2]) << 8) | p[3];
        result.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, length));
        at += 12 + length;
    }
    return result;
}

std::string bigEndian(std::uint32_t value)
{
    return { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
}

std::string chunk(std::string const& type, std::string const& data)
{
    std::string bytes = bigEndian(static_cast<std::uint32_t>(data.size())) + type + data;
    auto crc = crc32(0, reinterpret_cast<Bytef const*>(bytes.data() + 4), static_cast<uInt>(bytes.size() - 4));
    return bytes + bigEndian(static_cast<std::uint32_t>(crc));
}

// One animated PNG of whole frames, each shown for the same time, looping.
std::string animatedPNG(std::vector<std::string> const& frames, int width, int height, double fps)
{
    std::string out = "\x89PNG\r\n\x1a\n";
    std::uint32_t sequence = 0;
    auto const delay = static_cast<std::uint16_t>(std::lround(1000 / fps));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto const parts = chunks(frames[i]);
        if (i == 0) {
            for (auto const& [type, data] : parts)
                if (type == "IHDR")
                    out += chunk(type, data);
            out += chunk("acTL", bigEndian(static_cast<std::uint32_t>(frames.size())) + bigEndian(0));
        }
        std::string control = bigEndian(sequence++) + bigEndian(static_cast<std::uint32_t>(width)) + bigEndian(static_cast<std::uint32_t>(height))
            + bigEndian(0) + bigEndian(0) + char(delay >> 8) + char(delay & 0xff) + char(0x03) + char(0xe8) + char(0) + char(0);
        out += chunk("fcTL", control);
        for (auto const& [type, data] : parts) {
            if (type != "IDAT")
                continue;
            out += i == 0 ? chunk("IDAT", data) : chunk("fdAT", bigEndian(sequence++) + data);
        }
    }
    return out + chunk("IEND", "");
}

}

int main(int argc, char** argv)
{
    auto const options = parse(argc, argv);
    auto const* plugin = loadPlugin(options.bundle);

    TavrasSaverScreen const screen { 0, 0, double(options.width), double(options.height), options.scale, 60 };
    plugin->setScreens(&screen, 1);
    plugin->setReduceMotion(options.reduceMotion ? 1 : 0);
    plugin->useVirtualTime(0);

    auto* view = plugin->create(plugin->principalClass, 0, 0, options.width, options.height, options.preview ? 1 : 0);
    if (!view)
        fail(std::string("the plug-in made no view of its principal class ") + plugin->principalClass);

    int const pixelWidth = static_cast<int>(std::lround(options.width * options.scale));
    int const pixelHeight = static_cast<int>(std::lround(options.height * options.scale));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4);

    // The first frame lays the view out, which starts decoding its pictures
    // off the main thread. Virtual time stands still while decodes are on
    // their way (within reason), so what they start, such as a slide's pan
    // and zoom, starts at the same time however busy the machine is.
    plugin->render(view, pixelWidth, pixelHeight, pixels.data(), 0, nullptr);
    auto const giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    auto awaitDecodes = [&](double t) {
        while (plugin->pendingWork() > 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            plugin->runUntil(t);
        }
    };
    awaitDecodes(0);
    for (int i = 1; i <= 100; ++i) {
        plugin->runUntil(options.settleSeconds * i / 100);
        awaitDecodes(options.settleSeconds * i / 100);
    }
    double const start = options.settleSeconds;
    plugin->startAnimation(view);

    // Frames kept only in memory leave the output folder as it was.
    if (!options.memoryOnly) {
        std::error_code error;
        fs::create_directories(options.out, error);
        if (error)
            fail("cannot make " + options.out.string() + ": " + error.message());
        for (auto const& entry : fs::directory_iterator(options.out))
            if (entry.path().filename().string().starts_with("frame-"))
                fs::remove(entry.path());
    }

    std::unique_ptr<X11Window> window;
    if (options.window) {
        std::string reason;
        window = X11Window::open(pixelWidth, pixelHeight, reason);
        if (!window)
            fail(reason);
    }
    auto const wallStart = std::chrono::steady_clock::now();

    int count = std::max(1, static_cast<int>(std::lround(options.seconds * options.fps)));
    bool posted = false;
    std::vector<std::string> encoded;
    // Frames being encoded while the next ones are drawn, oldest first; a
    // few at most, so memory stays bounded when encoding is the slower part.
    std::deque<std::future<EncodedFrame>> encoding;
    std::size_t const encoders = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    auto finishOldest = [&] {
        auto frame = encoding.front().get();
        encoding.pop_front();
        if (!frame.error.empty())
            fail(frame.error);
        encoded.push_back(std::move(frame.png));
    };
    // The last frame as encoded: a frame in which nothing changed is the same picture.
    std::shared_ptr<Image const> last;
    for (int i = 0; i < count; ++i) {
        double const t = start + (i / options.fps);
        if (options.willStopAt && !posted && t - start >= *options.willStopAt) {
            plugin->postNotification("com.apple.screensaver.willstop");
            posted = true;
        }
        // Waiting for the frame's time, the window answers the display:
        // what was covered shows again. The frame is drawn then and shown
        // at once, while what it changed is still in the caches.
        if (window)
            window->serveUntil(wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(i / options.fps)));
        plugin->runUntil(t);
        // The memory holds the frame before, so only what changed is drawn.
        TavrasSaverDamage damage {};
        if (!plugin->render(view, pixelWidth, pixelHeight, pixels.data(), 1, &damage))
            fail("the plug-in drew no frame");
        if (window) {
            std::vector<std::array<int, 4>> changed;
            for (std::size_t k = 0; k < damage.count; ++k)
                changed.push_back({ damage.rects[k].x, damage.rects[k].y, damage.rects[k].width, damage.rects[k].height });
            // The first frame shows the window whole.
            if (i == 0 || !changed.empty())
                window->show(pixels.data(), i == 0 ? std::vector<std::array<int, 4>> {} : changed);
            if (window->closed())
                count = i + 1;
        }
        if (options.memoryOnly) {
            int const done = i + 1;
            if (done >= 10 && std::lround(std::pow(10, std::round(std::log10(done)))) == done)
                std::printf("frame %d: peak memory %.1f MiB\n", done, peakMemoryMiB());
            continue;
        }
        if (encoding.size() >= encoders)
            finishOldest();
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", i);
        if (!last || damage.count > 0)
            last = Image::make(pixelWidth, pixelHeight, pixels);
        encoding.push_back(encodeAndWrite(last, options.out / name));
    }
    while (!encoding.empty())
        finishOldest();
    auto const animation = options.out / "saver.apng.png";
    if (!options.memoryOnly)
        writeFile(animation, animatedPNG(encoded, pixelWidth, pixelHeight, options.fps));

    plugin->stopAnimation(view);
    if (options.log)
        std::fputs(plugin->recentLog(), stderr);
    plugin->destroy(view);
    char const* shown = !window ? "" : window->sharesMemory() ? "; shown in a window through shared memory" : "; shown in a window";
    if (options.memoryOnly)
        std::printf("%d frames drawn in memory, none written%s\n", count, shown);
    else
        std::printf("%d frames in %s, animated: %s%s\n", count, options.out.c_str(), animation.c_str(), shown);
    return 0;
}
