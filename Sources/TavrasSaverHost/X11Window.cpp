#include "X11Window.hpp"

#include "VisualLayout.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    long area() const { return long { x1 - x0 } * (y1 - y0); }
    Box joined(Box const& other) const
    {
        return { std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1) };
    }
};

// The pixels a joined box may hold that none of its parts held: a request
// costs the server about as much as copying a couple of thousand pixels.
constexpr long spareForRequests = 2048;

// Boxes that lie close joined, each into the box around both, where that
// box holds no more than `spare` pixels that neither held; rows are taken
// top down, so a box only waits for partners as far below it as it could
// still reach.
std::vector<Box> merged(std::vector<Box> boxes, long spare)
{
    std::sort(boxes.begin(), boxes.end(), [](Box const& a, Box const& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });
    std::vector<Box> open, done;
    for (auto const& box : boxes) {
        std::erase_if(open, [&](Box const& o) {
            bool const beyond = long { box.y0 - o.y1 } * (o.x1 - o.x0) > spare;
            if (beyond)
                done.push_back(o);
            return beyond;
        });
        Box* best = nullptr;
        long bestWaste = spare + 1;
        for (auto& o : open) {
            long const waste = o.joined(box).area() - o.area() - box.area();
            if (waste < bestWaste) {
                best = &o;
                bestWaste = waste;
            }
        }
        if (best)
            *best = best->joined(box);
        else
            open.push_back(box);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// The area the boxes cover as a clip list the server takes as it stands:
// bands of rows, each a row of boxes left to right that neither touch nor
// overlap, every box of a band as tall as the band. A list in any other
// order the server sorts and bands itself, which took a sixth of its time
// on the default look's frames.
std::vector<Box> banded(std::vector<Box> boxes)
{
    std::vector<int> edges;
    edges.reserve(boxes.size() * 2);
    for (auto const& b : boxes) {
        edges.push_back(b.y0);
        edges.push_back(b.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(boxes.begin(), boxes.end(), [](Box const& a, Box const& b) { return a.y0 < b.y0; });

    std::vector<Box> out, spans;
    std::vector<Box const*> crossing;
    std::size_t next = 0, lastBand = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        int const top = edges[e], bottom = edges[e + 1];
        std::erase_if(crossing, [&](Box const* b) { return b->y1 <= top; });
        for (; next < boxes.size() && boxes[next].y0 == top; ++next)
            crossing.push_back(&boxes[next]);
        spans.clear();
        for (auto const* b : crossing)
            spans.push_back({ b->x0, top, b->x1, bottom });
        std::sort(spans.begin(), spans.end(), [](Box const& a, Box const& b) { return a.x0 < b.x0; });
        std::size_t const bandStart = out.size();
        for (auto const& span : spans) {
            if (out.size() > bandStart && out.back().x1 >= span.x0)
                out.back().x1 = std::max(out.back().x1, span.x1);
            else
                out.push_back(span);
        }
        // A band that repeats the one just above it only makes that one taller.
        std::size_t const count = out.size() - bandStart;
        bool const repeats = bandStart > lastBand && bandStart - lastBand == count && out[lastBand].y1 == top
            && std::equal(out.begin() + static_cast<std::ptrdiff_t>(lastBand), out.begin() + static_cast<std::ptrdiff_t>(bandStart),
                out.begin() + static_cast<std::ptrdiff_t>(bandStart), [](Box const& a, Box const& b) { return a.x0 == b.x0 && a.x1 == b.x1; });
        if (repeats) {
            for (std::size_t i = lastBand; i < bandStart; ++i)
                out[i].y1 = bottom;
            out.resize(bandStart);
        } else if (count > 0) {
            lastBand = bandStart;
        }
    }
    return out;
}

bool attachRefused = false;

int noteAttachRefused(Display*, XErrorEvent*)
{
    attachRefused = true;
    return 0;
}

// Shared memory only helps, and only works, with a server on this machine:
// a connection through a network socket may end anywhere.
bool connectedLocally(Display* display)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    return getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.ss_family == AF_UNIX;
}

}

struct X11Window::State {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    Atom deleteWindow = 0;
    int width = 0;
    int height = 0;
    std::optional<VisualLayout> layout;
    // The last frame sent, in the display's pixels: what lost parts are
    // painted from. It lies in memory shared with the server, or here.
    XShmSegmentInfo segment {};
    bool shared = false;
    std::vector<char> pixels;
    // The server reads shared memory when it comes to a request, so the
    // picture is not written again until it says it has read it.
    int completionEvent = 0;
    int awaitedCompletions = 0;
    // The frame the host keeps, as last given.
    std::uint8_t const* frame = nullptr;
    // Frames came that the kept picture (and the display) never got.
    bool stale = true;
    bool mapped = false;
    bool fullyObscured = false;
    // What the display lost since it was last answered.
    std::vector<Box> lost;
    // The window's own size, which the person may change.
    int windowWidth = 0;
    int windowHeight = 0;
    bool closed = false;

    bool visible() const { return mapped && !fullyObscured; }

    bool shareMemory(Visual* visual, int depth)
    {
        int major = 0, minor = 0;
        Bool pixmaps = False;
        if (!connectedLocally(display) || !XShmQueryVersion(display, &major, &minor, &pixmaps))
            return false;
        image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
        if (!image)
            return false;
        segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height), IPC_CREAT | 0600);
        void* address = segment.shmid >= 0 ? shmat(segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
        if (address != reinterpret_cast<void*>(-1)) {
            segment.shmaddr = image->data = static_cast<char*>(address);
            segment.readOnly = True;
            attachRefused = false;
            auto* const before = XSetErrorHandler(noteAttachRefused);
            XShmAttach(display, &segment);
            XSync(display, False);
            XSetErrorHandler(before);
        }
        // Marked for removal now, the segment goes when both sides let go.
        if (segment.shmid >= 0)
            shmctl(segment.shmid, IPC_RMID, nullptr);
        if (address == reinterpret_cast<void*>(-1) || attachRefused) {
            if (address != reinterpret_cast<void*>(-1))
                shmdt(address);
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        completionEvent = XShmGetEventBase(display) + ShmCompletion;
        return true;
    }

    void waitForServer()
    {
        XFlush(display);
        while (awaitedCompletions > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
    }

    void handle(XEvent const& event)
    {
        switch (event.type) {
        case Expose:
            lost.push_back({ event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width, event.xexpose.y + event.xexpose.height });
            break;
        case MapNotify:
            mapped = true;
            break;
        case UnmapNotify:
            mapped = false;
            break;
        case VisibilityNotify:
            fullyObscured = event.xvisibility.state == VisibilityFullyObscured;
            break;
        case ConfigureNotify:
            // A resize may keep what was drawn where it lies or lose it,
            // as the server likes: the whole frame is painted again.
            if (event.xconfigure.width != windowWidth || event.xconfigure.height != windowHeight) {
                windowWidth = event.xconfigure.width;
                windowHeight = event.xconfigure.height;
                lost.push_back({ 0, 0, width, height });
            }
            break;
        case KeyPress:
            closed = true;
            break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
                closed = true;
            break;
        default:
            if (shared && event.type == completionEvent)
                --awaitedCompletions;
            break;
        }
    }

    // The kept picture's boxes to the window: through shared memory one
    // request clipped to the boxes, else a request for each of them, those
    // lying close joined.
    void send(std::vector<Box> boxes)
    {
        if (shared) {
            boxes = banded(std::move(boxes));
            // 4,096 rectangles take 32 KB, well within the longest request
            // every server takes.
            constexpr std::size_t batch = 4096;
            for (std::size_t from = 0; from < boxes.size(); from += batch) {
                std::vector<XRectangle> clip;
                Box around = boxes[from];
                for (std::size_t i = from; i < std::min(boxes.size(), from + batch); ++i) {
                    auto const& b = boxes[i];
                    clip.push_back({ static_cast<short>(b.x0), static_cast<short>(b.y0), static_cast<unsigned short>(b.x1 - b.x0),
                        static_cast<unsigned short>(b.y1 - b.y0) });
                    around = around.joined(b);
                }
                XSetClipRectangles(display, gc, 0, 0, clip.data(), static_cast<int>(clip.size()), YXBanded);
                XShmPutImage(display, window, gc, image, around.x0, around.y0, around.x0, around.y0, static_cast<unsigned>(around.x1 - around.x0),
                    static_cast<unsigned>(around.y1 - around.y0), True);
                ++awaitedCompletions;
            }
        } else {
            for (auto const& b : merged(std::move(boxes), spareForRequests))
                XPutImage(display, window, gc, image, b.x0, b.y0, b.x0, b.y0, static_cast<unsigned>(b.x1 - b.x0), static_cast<unsigned>(b.y1 - b.y0));
        }
        XFlush(display);
    }

    void sendWholeFrame()
    {
        waitForServer();
        layout->layOut(frame, width, reinterpret_cast<std::uint8_t*>(image->data), image->bytes_per_line, 0, 0, width, height);
        stale = false;
        send({ { 0, 0, width, height } });
    }

    // The part of a box within the frame, if any.
    std::optional<Box> clipped(Box const& box) const
    {
        Box const part { std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width), std::min(box.y1, height) };
        return part.x0 < part.x1 && part.y0 < part.y1 ? std::optional(part) : std::nullopt;
    }
};

std::unique_ptr<X11Window> X11Window::open(int width, int height, std::string& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        char const* name = std::getenv("DISPLAY");
        error = std::string("cannot open the display ") + (name ? name : "(DISPLAY is not set)");
        return nullptr;
    }
    int const screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    int const depth = DefaultDepth(display, screen);
    if (depth < 24 || visual->c_class != TrueColor) {
        XCloseDisplay(display);
        error = "the display has no true-colour visual";
        return nullptr;
    }
    auto window = std::unique_ptr<X11Window>(new X11Window);
    auto& s = *(window->m_state = std::make_unique<State>());
    s.display = display;
    s.width = s.windowWidth = width;
    s.height = s.windowHeight = height;
    s.window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, 0);
    XStoreName(display, s.window, "Tavras saver");
    XSelectInput(display, s.window, KeyPressMask | StructureNotifyMask | ExposureMask | VisibilityChangeMask);
    s.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, s.window, &s.deleteWindow, 1);
    XMapWindow(display, s.window);
    s.gc = XCreateGC(display, s.window, 0, nullptr);
    s.shared = s.shareMemory(visual, depth);
    if (!s.shared) {
        s.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        s.image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, s.pixels.data(), static_cast<unsigned>(width),
            static_cast<unsigned>(height), 32, 0);
    }
    if (!s.image) {
        error = "cannot make a picture for the display";
        return nullptr;
    }
    s.layout = VisualLayout::of(s.image->bits_per_pixel, s.image->red_mask, s.image->green_mask, s.image->blue_mask, s.image->byte_order == MSBFirst);
    if (!s.layout) {
        error = "the display's pixels are not 32 bits with a byte for each colour";
        return nullptr;
    }
    XFlush(display);
    return window;
}

X11Window::~X11Window()
{
    if (!m_state)
        return;
    auto& s = *m_state;
    if (s.shared) {
        XShmDetach(s.display, &s.segment);
        XSync(s.display, False);
        shmdt(s.segment.shmaddr);
    }
    if (s.image) {
        s.image->data = nullptr;
        XDestroyImage(s.image);
    }
    if (s.gc)
        XFreeGC(s.display, s.gc);
    if (s.window)
        XDestroyWindow(s.display, s.window);
    XCloseDisplay(s.display);
}

void X11Window::show(std::uint8_t const* rgba, std::vector<std::array<int, 4>> const& rects)
{
    auto& s = *m_state;
    s.frame = rgba;
    // Nobody sees it: the frame waits until the window shows again.
    if (!s.visible()) {
        s.stale = true;
        return;
    }
    if (s.stale || rects.empty()) {
        s.sendWholeFrame();
        return;
    }
    std::vector<Box> changed;
    for (auto const& [left, top, width, height] : rects) {
        if (auto const box = s.clipped({ left, top, left + width, top + height }))
            changed.push_back(*box);
    }
    if (changed.empty())
        return;
    s.waitForServer();
    for (auto const& b : changed)
        s.layout->layOut(rgba, s.width, reinterpret_cast<std::uint8_t*>(s.image->data), s.image->bytes_per_line, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    s.send(std::move(changed));
}

void X11Window::paintWhatWasLost()
{
    auto& s = *m_state;
    std::vector<Box> lost;
    for (auto const& box : s.lost)
        if (auto const part = s.clipped(box))
            lost.push_back(*part);
    s.lost.clear();
    if (!s.visible() || !s.frame)
        return;
    if (s.stale)
        s.sendWholeFrame();
    else if (!lost.empty())
        s.send(std::move(lost));
}

void X11Window::handlePending()
{
    auto& s = *m_state;
    while (XPending(s.display) > 0) {
        XEvent event;
        XNextEvent(s.display, &event);
        s.handle(event);
    }
    paintWhatWasLost();
}

void X11Window::serveUntil(std::chrono::steady_clock::time_point deadline)
{
    auto& s = *m_state;
    for (;;) {
        handlePending();
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || s.closed)
            return;
        pollfd connection { ConnectionNumber(s.display), POLLIN, 0 };
        poll(&connection, 1, static_cast<int>(std::min<long long>(left, 1000)));
    }
}

bool X11Window::closed()
{
    handlePending();
    return m_state->closed;
}

bool X11Window::sharesMemory() const
{
    return m_state->shared;
}
