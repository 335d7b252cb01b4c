/*
 * Builds the C function table through which a host runs the saver. The functions that take a
 * handle reach the window, view and compositor it owns, while screens, the motion setting, the
 * clock and the run loop are shared by the whole process. A host sets the screens, creates a
 * handle, starts it, then alternates between advancing the run loop and rendering. Apart from
 * destroy, those functions need a non-null handle.
 */
#include "TavrasSaver/SaverPlugin.hpp"

#include "Platform/Accessibility.hpp"
#include "Platform/Compositor/Compositor.hpp"
#include "Platform/DistributedNotifications.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavrasSaver/TavrasSaverView.hpp"

#include <algorithm>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

namespace {

// Bands of a whole frame drawn at once: enough to keep up with a Retina
// display, few enough to leave the machine's other cores alone. Past three
// the threads contend for memory; a frame drawn only where it changed goes
// on fewer still.
int bandThreads()
{
    // hardware_concurrency may return 0 when the count is unknown; the lower bound turns that into
    // one thread, and 8 cores give 3.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 3U));
}

}

// Completes the header's opaque handle type. It is a different type from tavras::TavrasSaverView,
// which is therefore written qualified throughout.
struct TavrasSaverView {
    std::shared_ptr<tavras::platform::Window> window;
    std::shared_ptr<tavras::TavrasSaverView> view;
    tavras::platform::Compositor compositor { bandThreads() };
    std::vector<tavras::platform::PixelBox> drawn;
    // The boxes in drawn converted to the C type; render hands out a pointer into this storage.
    std::vector<TavrasSaverRect> damage;
};

namespace {

using namespace tavras;

void setScreens(TavrasSaverScreen const* screens, std::size_t count)
{
    std::vector<platform::ScreenDescription> descriptions;
    // Displays are numbered from 1 in the order given.
    for (std::size_t i = 0; i < count; ++i)
        descriptions.push_back({ { screens[i].x, screens[i].y, screens[i].width, screens[i].height }, screens[i].backingScaleFactor,
            screens[i].maximumFramesPerSecond, static_cast<std::uint32_t>(i + 1) });
    platform::Screens::set(std::move(descriptions));
}

void setReduceMotion(int reduce)
{
    platform::Workspace::setAccessibilityDisplayShouldReduceMotion(reduce != 0);
}

void useVirtualTime(double start)
{
    platform::MediaClock::useVirtualTime(start);
}

void runUntil(double mediaTime)
{
    platform::RunLoop::main().runUntil(mediaTime);
}

double now()
{
    return platform::MediaClock::now();
}

TavrasSaverViewRef* create(char const* className, double x, double y, double width, double height, int isPreview)
{
    // strcmp needs a non-null string, so null is ruled out first.
    if (!className || std::strcmp(className, tavras::TavrasSaverView::className) != 0)
        return nullptr;
    auto* ref = new TavrasSaverViewRef;
    ref->window = platform::Window::make(platform::Screens::main());
    ref->view = tavras::TavrasSaverView::make({ x, y, width, height }, isPreview != 0);
    ref->window->setContentView(ref->view);
    ref->window->setVisible(true);
    return ref;
}

void destroy(TavrasSaverViewRef* ref)
{
    delete ref;
}

void startAnimation(TavrasSaverViewRef* ref)
{
    ref->view->startAnimation();
}

void stopAnimation(TavrasSaverViewRef* ref)
{
    ref->view->stopAnimation();
}

void setFrameSize(TavrasSaverViewRef* ref, double width, double height)
{
    auto frame = ref->view->frame();
    ref->view->setFrame({ frame.x, frame.y, width, height });
}

void postNotification(char const* name)
{
    if (name)
        platform::DistributedNotificationCenter::post(name);
}

int render(TavrasSaverViewRef* ref, int pixelWidth, int pixelHeight, std::uint8_t* rgba, int holdsLastFrame, TavrasSaverDamage* damage)
{
    // Cleared before anything can fail, so a return of 0 leaves an empty list and no stale
    // pointer.
    if (damage)
        *damage = { 0, nullptr };
    // Layout comes first so that a size set by setFrameSize reaches the layers before they are
    // drawn.
    ref->view->layoutSubtreeIfNeeded();
    double const width = ref->view->bounds().width;
    if (width <= 0 || pixelWidth <= 0 || pixelHeight <= 0 || !rgba)
        return 0;
    // The scale comes from the width alone: 2880 pixels across a view 1440 points wide give 2.
    if (!ref->compositor.render(*ref->view->layer(), platform::MediaClock::now(), pixelWidth, pixelHeight, pixelWidth / width, rgba, holdsLastFrame != 0,
            &ref->drawn))
        return 0;
    ref->damage.clear();
    for (auto const& box : ref->drawn)
        ref->damage.push_back({ box.x, box.y, box.width, box.height });
    // The pointer refers to the handle's own vector, so destroy ends its life too.
    if (damage)
        *damage = { ref->damage.size(), ref->damage.data() };
    return 1;
}

char const* recentLog()
{
    // Static, so the returned pointer outlives the call. With no log lines the result is an empty
    // string, not null.
    static std::string joined;
    joined.clear();
    for (auto const& line : DebugLog::recentLines())
        joined += line + "\n";
    return joined.c_str();
}

int pendingWork()
{
    return platform::backgroundWorkInFlight();
}

}

extern "C" __attribute__((visibility("default"))) TavrasSaverPlugin const* tavras_saver_plugin(void)
{
    // The initialisers are positional and must follow the field order of TavrasSaverPlugin.
    // Swapping two with the same signature, such as startAnimation and stopAnimation, would still
    // compile.
    static TavrasSaverPlugin const plugin {
        TAVRAS_SAVER_API_VERSION,
        tavras::TavrasSaverView::className,
        setScreens,
        setReduceMotion,
        useVirtualTime,
        runUntil,
        now,
        create,
        destroy,
        startAnimation,
        stopAnimation,
        setFrameSize,
        postNotification,
        render,
        recentLog,
        pendingWork,
    };
    return &plugin;
}
