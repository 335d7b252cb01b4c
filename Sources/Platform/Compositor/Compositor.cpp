#include "Platform/Compositor/Compositor.hpp"

#include "Platform/Compositor/BandDrawing.hpp"
#include "Platform/Compositor/DamageFinder.hpp"
#include "Platform/Compositor/FrameCover.hpp"
#include "Platform/Compositor/LayerTree.hpp"
#include "Platform/Compositor/NodePainter.hpp"
#include "Platform/Compositor/ParticleLayout.hpp"
#include "Platform/Compositor/PictureCaches.hpp"
#include "Platform/Compositor/StillScene.hpp"

#include <cairo.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace tavras::platform {

using namespace compositing;

// A frame in order: read the tree, lay the frame out, find what changed,
// draw it whole or in boxes, keep this frame's record. Each step's state
// lives in its own room; this is only their order.
struct Compositor::State {
    explicit State(int threads)
        : bands(threads)
    {
    }

    LayerTree tree;
    ParticleLayout particles;
    PictureCaches pictures;
    NodePainter painter { pictures };
    Cover cover;
    DamageFinder damage;
    StillScene still;
    Bands bands;
    cairo_matrix_t frameBase {};
    int frameWidth = 0, frameHeight = 0;

    // The frame drawn last: its hash and image, or the memory, size and
    // scale of the frame drawn into the caller's memory, and its boxes.
    std::uint64_t lastHash = 0;
    ImageHandle lastFrame;
    std::uint8_t const* lastInto = nullptr;
    int lastWidth = 0, lastHeight = 0;
    double lastScale = 0;
    std::vector<Box> drawnBoxes;
    // A frame drawn where it changed is small and bound by memory: a third
    // thread cost it more CPU than the wall time it saved, and so did a
    // second one woken to place its particles.
    static constexpr int changedFrameThreads = 2;

    // 1. Reads the tree into nodes and their hash; the top node's index.
    int read(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale)
    {
        particles.recycle(tree.nodes());
        return tree.read(root, mediaTime, pixelWidth, pixelHeight, backingScale);
    }

    // 2. Lays the frame out before any band draws: particles, each node's
    // place and pixels, what covers the frame.
    void layOut(int top, int pixelWidth, int pixelHeight, double backingScale, bool findsDamage)
    {
        particles.simulate(tree.nodes(), pictures);
        cairo_matrix_init(&frameBase, backingScale, 0, 0, -backingScale, 0, pixelHeight);
        frameWidth = pixelWidth;
        frameHeight = pixelHeight;
        pictures.setFrame(pixelWidth, pixelHeight);
        tree.place(frameBase);
        particles.place(tree.nodes(), pixelHeight, findsDamage, pictures, bands);
        tree.close();
        cover = Cover::find(tree.nodes(), top, frameBase, pixelWidth, pixelHeight, pictures);
    }

    // 3. What changed since the frame of the last call; false when the
    // whole frame changed. Keeps this frame's record.
    bool findDamage(int pixelWidth, int pixelHeight)
    {
        auto const cairoReach = [&] { return DamageFinder::cairoReach(tree.nodes(), cover, partialDrawFrom(pixelWidth, pixelHeight)); };
        return damage.find(tree.nodes(), particles.runs(), cover.record(tree.nodes()), cairoReach, pixelWidth, pixelHeight);
    }

    // 4. The whole frame, over the kept still scene where it holds.
    void drawFrame(int top, std::uint8_t* pixels, int pixelWidth, int pixelHeight)
    {
        if (stillReady(top, pixelWidth, pixelHeight)) {
            bands.drawWhole(pixels, pixelWidth, pixelHeight, BandStart { &still }, top >= 0, painting(top, still.nodes(), SIZE_MAX));
        } else {
            still.drop();
            bands.drawWhole(pixels, pixelWidth, pixelHeight, BandStart { nullptr, cover.node < 0 }, top >= 0, painting(top, 0, SIZE_MAX));
        }
    }

    // 4. Only what changed, over the frame drawn last, into `drawn`; false
    // when every band had to be drawn whole.
    bool drawBoxes(int top, std::uint8_t* pixels, int pixelWidth, int pixelHeight, std::vector<Box>& drawn)
    {
        drawn.clear();
        if (damage.empty())
            return true;
        // The nodes that stay the same (a scene under the snow) are copied
        // rather than drawn again.
        bool const overStill = stillReady(top, pixelWidth, pixelHeight);
        BandStart const start = overStill ? BandStart { &still } : BandStart { nullptr, cover.node < 0 };
        return bands.drawDamage(pixels, pixelWidth, pixelHeight, start, top >= 0, damage.whole(), damage.fine(),
            painting(top, overStill ? still.nodes() : 0, SIZE_MAX), drawn);
    }

    // 5. Keeps what the next frame compares with and lets go of what no
    // layer draws any more.
    void finishFrame(bool whole)
    {
        tree.finishFrame();
        pictures.sweep(whole);
        // Shapes a partial frame did not reach are still on screen.
        if (whole)
            painter.sweep();
    }

    // Draws the nodes [from, to) of this frame.
    BandPaint painting(int top, std::size_t from, std::size_t to) const
    {
        return [this, top, from, to](std::uint8_t* into, std::span<Box const> boxes, DeviceClip const& clip) {
            PaintPass const pass { tree.nodes(), cover, frameBase, top, frameWidth, frameHeight, from, to };
            painter.paint(pass, into, frameWidth, frameHeight, boxes, clip);
        };
    }

    bool stillHolds(int pixelWidth, int pixelHeight) const
    {
        return still.holds(tree.drawnBefore(), cover.record(tree.nodes()), pixelWidth, pixelHeight);
    }

    // Whether the kept still scene holds this frame, kept anew from the
    // nodes that lead unchanged when it did not; compacted the first time
    // it is used again.
    bool stillReady(int top, int pixelWidth, int pixelHeight)
    {
        bool const heldBefore = stillHolds(pixelWidth, pixelHeight);
        if (!heldBefore)
            if (std::size_t const count = tree.unchangedLeadingNodes(); count > 0)
                keepStill(top, pixelWidth, pixelHeight, count);
        bool const holds = stillHolds(pixelWidth, pixelHeight);
        if (holds && heldBefore)
            still.compact(pixelWidth, pixelHeight);
        return holds;
    }

    // Draws the leading nodes into the kept still scene, a whole frame's
    // worth on every thread.
    void keepStill(int top, int pixelWidth, int pixelHeight, std::size_t count)
    {
        std::uint8_t* into = still.keep(count, tree.drawnBefore()[count], cover.record(tree.nodes()), pixelWidth, pixelHeight);
        int const changed = bands.drawing();
        bands.drawOn(bands.threads());
        bands.drawWhole(into, pixelWidth, pixelHeight, BandStart { nullptr, cover.node < 0 }, top >= 0, painting(top, 0, count));
        bands.drawOn(changed);
    }

    // The first node a frame drawn in boxes draws: those before it are
    // copied from the kept still scene.
    std::size_t partialDrawFrom(int pixelWidth, int pixelHeight) const
    {
        return stillHolds(pixelWidth, pixelHeight) ? still.nodes() : tree.unchangedLeadingNodes();
    }
};

Compositor::Compositor(int threads)
    : state_(std::make_unique<State>(threads))
{
}

Compositor::~Compositor() = default;

std::size_t Compositor::particleCount() const { return state_->particles.count(); }

ImageHandle Compositor::render(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale)
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(backingScale > 0))
        return nullptr;
    auto& s = *state_;
    std::lock_guard guard(Layer::treeLock());
    int const top = s.read(root, mediaTime, pixelWidth, pixelHeight, backingScale);
    if (s.lastFrame && s.tree.hash() == s.lastHash)
        return s.lastFrame;
    std::size_t const size = static_cast<std::size_t>(pixelWidth) * pixelHeight * 4;
    std::vector<std::uint8_t> bytes;
    // A frame nobody else holds lends its memory to the next one: fresh pages
    // cost more than drawing a frame.
    if (s.lastFrame && s.lastFrame.use_count() == 1 && s.lastFrame->bytes.size() == size)
        bytes = std::move(const_cast<Image&>(*s.lastFrame).bytes);
    else
        bytes.resize(size);
    s.lastFrame = nullptr;
    s.lastInto = nullptr;
    s.bands.drawOn(s.bands.threads());
    s.layOut(top, pixelWidth, pixelHeight, backingScale, false);
    s.drawFrame(top, bytes.data(), pixelWidth, pixelHeight);
    s.finishFrame(true);
    s.lastHash = s.tree.hash();
    s.lastFrame = Image::make(pixelWidth, pixelHeight, std::move(bytes), backingScale);
    return s.lastFrame;
}

bool Compositor::render(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale, std::uint8_t* into,
    bool holdsLastFrame, std::vector<PixelBox>* drawn)
{
    if (drawn)
        drawn->clear();
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(backingScale > 0) || !into)
        return false;
    auto& s = *state_;
    std::lock_guard guard(Layer::treeLock());
    int const top = s.read(root, mediaTime, pixelWidth, pixelHeight, backingScale);
    s.lastFrame = nullptr;
    bool const sameFrame = holdsLastFrame && into == s.lastInto && pixelWidth == s.lastWidth && pixelHeight == s.lastHeight && backingScale == s.lastScale;
    s.bands.drawOn(sameFrame ? 1 : s.bands.threads());
    s.layOut(top, pixelWidth, pixelHeight, backingScale, true);
    std::vector<Box>& boxes = s.drawnBoxes;
    boxes.clear();
    bool partial = s.findDamage(pixelWidth, pixelHeight) && sameFrame;
    if (partial) {
        s.bands.drawOn(std::min(s.bands.threads(), State::changedFrameThreads));
        partial = s.drawBoxes(top, into, pixelWidth, pixelHeight, boxes);
    } else {
        s.bands.drawOn(s.bands.threads());
        s.drawFrame(top, into, pixelWidth, pixelHeight);
    }
    if (!partial)
        boxes.assign(1, Box { 0, 0, pixelWidth, pixelHeight });
    s.finishFrame(!partial);
    s.lastInto = into;
    s.lastWidth = pixelWidth;
    s.lastHeight = pixelHeight;
    s.lastScale = backingScale;
    if (drawn)
        for (auto const& box : boxes)
            drawn->push_back({ box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0 });
    return true;
}

}
