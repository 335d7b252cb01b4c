#pragma once

// The plug-in boundary of libTavrasSaver: one C entry point that returns a
// plain table. A host refuses a missing symbol or another API version. The
// plug-in keeps its own layer tree, clock and main run loop, so the host
// drives time and asks for frames through this table.

#include <cstddef>
#include <cstdint>

extern "C" {

#define TAVRAS_SAVER_API_VERSION 4
#define TAVRAS_SAVER_ENTRY_POINT "tavras_saver_plugin"

typedef struct TavrasSaverView TavrasSaverViewRef;

struct TavrasSaverScreen {
    double x, y, width, height;
    double backingScaleFactor;
    int maximumFramesPerSecond;
};

// Rectangles of a frame's pixels, y down from the top row.
struct TavrasSaverRect {
    int x, y, width, height;
};

// What a frame changed: the rectangles drawn, valid until the next call to
// render; none when nothing changed.
struct TavrasSaverDamage {
    std::size_t count;
    TavrasSaverRect const* rects;
};

struct TavrasSaverPlugin {
    std::uint32_t apiVersion;
    char const* principalClass;

    // The host's displays (the first is the main one) and its reduce-motion
    // setting; call before creating a view.
    void (*setScreens)(TavrasSaverScreen const* screens, std::size_t count);
    void (*setReduceMotion)(int reduce);
    // Virtual time from `start`: frames at a time are the same on every run.
    void (*useVirtualTime)(double start);
    // Runs the plug-in's main run loop up to a media time (virtual time) or
    // for that long from now (live).
    void (*runUntil)(double mediaTime);
    double (*now)(void);

    // The factory: a view of the class of that name, or null for another name.
    TavrasSaverViewRef* (*create)(char const* className, double x, double y, double width, double height, int isPreview);
    void (*destroy)(TavrasSaverViewRef* view);
    void (*startAnimation)(TavrasSaverViewRef* view);
    void (*stopAnimation)(TavrasSaverViewRef* view);
    void (*setFrameSize)(TavrasSaverViewRef* view, double width, double height);
    // Posts a distributed notification (such as "com.apple.screensaver.willstop").
    void (*postNotification)(char const* name);
    // Composes the view at the current media time into premultiplied RGBA
    // rows, top row first; returns 0 on failure. With `holdsLastFrame` set,
    // the memory holds the frame this view drew into it last, untouched, and
    // only what changed since is drawn; anything else is drawn whole.
    // `damage`, when given, receives the rectangles drawn.
    int (*render)(TavrasSaverViewRef* view, int pixelWidth, int pixelHeight, std::uint8_t* rgba, int holdsLastFrame, TavrasSaverDamage* damage);
    // The plug-in's recent log lines, joined by newlines; valid until the
    // next call.
    char const* (*recentLog)(void);
    // Pictures still being decoded off the main thread, counted until their
    // result has reached the view.
    int (*pendingWork)(void);
};

TavrasSaverPlugin const* tavras_saver_plugin(void);
}
