/*
 * Lays out a frame's particles ahead of drawing. recycle collects the memory of earlier nodes'
 * vectors, simulate points each emitter node at its sprites, and place turns those sprites into
 * device boxes kept in the nodes, so simulate has to come first. place cuts the work into runs
 * that band threads fill independently, then joins the results on the calling thread. NodePainter
 * later reads placed and placedInRows to pass over particles outside its band.
 */
#include "Platform/Compositor/ParticleLayout.hpp"

#include "Platform/Compositor/DamageFinder.hpp"
#include "Platform/Layers/EmitterLayer.hpp"

namespace tavras::platform::compositing {

namespace {

// The spare comes back with its capacity and whatever elements it still holds, so the caller must
// resize or clear it.
template<class T>
T takeSpare(std::vector<T>& spares)
{
    if (spares.empty())
        return {};
    T spare = std::move(spares.back());
    spares.pop_back();
    return spare;
}

// The pixels whose centres a rectangle placed on the frame covers, as rows
// `rows` pixels high on multiples of `rows`, each cut to where the
// rectangle reaches in it with a pixel to spare each side, within the
// frame's rows.
void rowsReached(cairo_matrix_t const& toDevice, Rect r, int rows, int frameHeight, std::vector<Box>& into)
{
    double xs[4], ys[4];
    // The corners go round the outline, so corners i and (i + 1) % 4 are the two ends of one side,
    // as across below needs.
    double const us[4] = { r.minX(), r.maxX(), r.maxX(), r.minX() }, vs[4] = { r.minY(), r.minY(), r.maxY(), r.maxY() };
    for (int i = 0; i < 4; ++i) {
        xs[i] = (toDevice.xx * us[i]) + (toDevice.xy * vs[i]) + toDevice.x0;
        ys[i] = (toDevice.yx * us[i]) + (toDevice.yy * vs[i]) + toDevice.y0;
    }
    // Only these bounds are cut to the frame; the corners stay where they are so that the sides
    // keep their slope.
    double const top = std::max(*std::min_element(ys, ys + 4), 0.0), bottom = std::min(*std::max_element(ys, ys + 4), double(frameHeight));
    // Written as a negation so that a NaN bound returns too, as does a rectangle wholly above or
    // below the frame.
    if (!(top < bottom) || !std::isfinite(xs[0] + xs[1] + xs[2] + xs[3]))
        return;
    // Where the sides cross a row's edge; a row's lower edge is the next one's upper.
    struct Across {
        // Inverted infinities stand for no crossing: min and max ignore them, and lo <= hi stays
        // false if nothing else is found.
        double lo = INFINITY, hi = -INFINITY;
    };
    auto across = [&](double edge) {
        Across at;
        for (int i = 0; i < 4; ++i) {
            int const j = (i + 1) % 4;
            // A strict change of sign passes over sides that lie along the edge or end on it, so
            // the division has no zero divisor; the corner loop further down picks up corners on
            // the edge.
            if ((ys[i] - edge) * (ys[j] - edge) < 0) {
                double const x = xs[i] + ((xs[j] - xs[i]) * (edge - ys[i]) / (ys[j] - ys[i]));
                at.lo = std::min(at.lo, x);
                at.hi = std::max(at.hi, x);
            }
        }
        return at;
    };
    // top is at least 0, so truncation rounds down: with rows of 16 and top at 37.5, the first row
    // starts at 32.
    int const first = static_cast<int>(top) / rows * rows;
    Across upper = across(first);
    for (int y = first; y < bottom; y += rows) {
        double const a = y, b = y + rows;
        Across const lower = across(b);
        // Within a row a convex shape is widest at one of the row's edges or at a corner inside
        // it, so crossings and corners together give its full reach.
        double lo = std::min(upper.lo, lower.lo), hi = std::max(upper.hi, lower.hi);
        for (int i = 0; i < 4; ++i)
            if (ys[i] >= a && ys[i] <= b) {
                lo = std::min(lo, xs[i]);
                hi = std::max(hi, xs[i]);
            }
        // Well within an int, truncating and stepping gives floor and ceil
        // in a few instructions; the library's handle any double.
        if (lo <= hi && lo > -2e9 && hi < 2e9) {
            // For lo at -2.5, truncation gives -2, which is above lo, so the box starts at -3 less
            // the spare pixel, -4.
            int const left = static_cast<int>(lo), right = static_cast<int>(hi);
            into.push_back({ left - (static_cast<double>(left) > lo ? 1 : 0) - 1, y, right + (static_cast<double>(right) < hi ? 1 : 0) + 1, y + rows });
        } else if (lo <= hi)
            into.push_back({ static_cast<int>(std::floor(lo)) - 1, y, static_cast<int>(std::ceil(hi)) + 1, y + rows });
        upper = lower;
    }
}

// boxes gets one entry a particle, strips any number, even none. stripsFrom starts at 0 and takes
// the size of strips after each particle: 3, 0 and 2 strips give 0, 3, 3, 5.
void findRows(ParticleRun& part, Node const& node, PictureCaches const& pictures, int frameHeight)
{
    // Rows as high as the damage cells.
    int constexpr stripRows = DamageFinder::cell;
    double const scale = std::sqrt(std::abs((node.toDevice.xx * node.toDevice.yy) - (node.toDevice.xy * node.toDevice.yx)));
    part.boxes.clear();
    part.strips.clear();
    part.stripsFrom.assign(1, 0);
    part.bySpans = true;
    Image const* lastPicture = nullptr;
    PixelSource lastSource;
    for (std::size_t i = part.from; i < part.to; ++i) {
        Placed const& p = node.placed[i];
        if (!drawnBySpans(*p.sprite, scale)) {
            part.bySpans = false;
            part.strips.push_back(touched(p.x0, p.y0, p.x1, p.y1));
            part.boxes.push_back(part.strips.back());
        } else {
            // Our spans touch only pixels whose centres the picture's part
            // that is not clear covers: a turned flake leaves most of its box.
            if (p.sprite->image != lastPicture) {
                // Looked up again only when the picture changes between neighbours. A picture that
                // is not held keeps a source without pixels, as only its bounds are read here.
                lastPicture = p.sprite->image;
                lastSource = { nullptr, lastPicture->width, lastPicture->height };
                if (auto const* picture = pictures.particlePicture(lastPicture))
                    lastSource = *picture;
            }
            PixelSource const& source = lastSource;
            cairo_matrix_t toDevice;
            // Cairo applies the first matrix first: picture to user space, then user space to
            // device.
            cairo_matrix_multiply(&toDevice, &p.toUser, &node.toDevice);
            Rect const drawn { static_cast<double>(std::max(source.boxX0, 0)), static_cast<double>(std::max(source.boxY0, 0)),
                static_cast<double>(std::min(source.boxX1, source.width) - std::max(source.boxX0, 0)),
                static_cast<double>(std::min(source.boxY1, source.height) - std::max(source.boxY0, 0)) };
            rowsReached(toDevice, drawn, stripRows, frameHeight, part.strips);
            part.boxes.push_back(touched(p.x0, p.y0, p.x1, p.y1, 1));
        }
        part.stripsFrom.push_back(static_cast<std::uint32_t>(part.strips.size()));
    }
}

}

void ParticleLayout::recycle(std::vector<Node>& nodes)
{
    for (auto& node : nodes) {
        // Vectors without memory are left, so the spares do not fill up with empty ones.
        if (node.placed.capacity() > 0)
            sparePlaced_.push_back(std::move(node.placed));
        if (node.placedInRows.capacity() > 0)
            spareRows_.push_back(std::move(node.placedInRows));
    }
}

void ParticleLayout::simulate(std::vector<Node>& nodes, PictureCaches& pictures)
{
    count_ = 0;
    for (auto& node : nodes) {
        if (node.kind != Kind::emitter || !node.simulation)
            continue;
        // The node points at the simulation's own list, and place stores pointers to its elements,
        // so the list must stay unchanged until the frame is drawn.
        node.sprites = &node.simulation->particlesAt(static_cast<EmitterLayer const&>(*node.layer), node.emitterTime);
        count_ += node.simulation->liveCount();
        pictures.holdParticlePictures(node.simulation->pictures());
    }
    // Called once, after every emitter has marked its pictures; between emitters it would drop
    // pictures a later one is about to hold.
    pictures.releaseUnheld();
}

void ParticleLayout::place(std::vector<Node>& nodes, int frameHeight, bool findsDamage, PictureCaches const& pictures, Bands& bands)
{
    // The runs keep their vectors' memory from frame to frame.
    std::size_t runs = 0;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        Node& node = nodes[index];
        if (node.kind != Kind::emitter || !node.sprites)
            continue;
        node.placed = takeSpare(sparePlaced_);
        // Sized up front, so that threads can write their own slots without the vector moving.
        node.placed.resize(node.sprites->size());
        node.placedInRows = takeSpare(spareRows_);
        // A height of 1080 gives 34 rows, 0 to 33, the last partly below the frame; the clamps
        // further down stop at the same index.
        node.placedInRows.resize(static_cast<std::size_t>((frameHeight / rowHeight) + 1));
        for (auto& row : node.placedInRows)
            row.clear();
        // 300 particles make runs 0 to 128, 128 to 256 and 256 to 300, ends excluded.
        for (std::size_t from = 0; from < node.placed.size(); from += perRun) {
            if (runs == runs_.size())
                runs_.emplace_back();
            ParticleRun& part = runs_[runs++];
            part.node = index;
            part.from = from;
            part.to = std::min(from + perRun, node.placed.size());
            part.reach = {};
            part.boxes.clear();
            part.strips.clear();
            part.stripsFrom.clear();
            part.bySpans = true;
        }
    }
    runs_.resize(runs);
    sparePlaced_.clear();
    spareRows_.clear();
    // A job writes only its own run and its own slots of placed, so no lock is needed. The reach
    // is gathered in the run because several runs can share one node.
    auto const placeRun = [&](int job) {
        auto& part = runs_[static_cast<std::size_t>(job)];
        Node& node = nodes[part.node];
        for (std::size_t i = part.from; i < part.to; ++i) {
            Placed const& p = node.placed[i] = placeSprite((*node.sprites)[i], node.toDevice);
            part.reach = part.reach.joined(touched(p.x0, p.y0, p.x1, p.y1));
        }
        if (findsDamage)
            findRows(part, node, pictures, frameHeight);
    };
    if (runs_.size() > 1)
        bands.run(static_cast<int>(runs_.size()), placeRun);
    else if (!runs_.empty())
        placeRun(0);
    for (auto const& part : runs_) {
        Node& node = nodes[part.node];
        // Joined in the particles' order, as one pass over them would.
        node.particlesReach = part.from == 0 ? part.reach : node.particlesReach.joined(part.reach);
        // Going through the runs in order on one thread makes the indices in each row ascend,
        // which keeps the drawing order when the painter walks a single row's list.
        for (std::size_t i = part.from; i < part.to; ++i) {
            auto const& p = node.placed[i];
            if (!(p.y1 >= -1 && p.y0 <= frameHeight + 1))
                continue;
            // The pixel of margin matches the painter's own test. A box from 32.4 to 63.2 gives 31
            // / 32 = 0 and 64 / 32 = 2, so it is listed in rows 0, 1 and 2.
            int const first = std::clamp(static_cast<int>(std::floor(p.y0 - 1)) / rowHeight, 0, frameHeight / rowHeight);
            int const last = std::clamp(static_cast<int>(std::floor(p.y1 + 1)) / rowHeight, 0, frameHeight / rowHeight);
            for (int row = first; row <= last; ++row)
                node.placedInRows[static_cast<std::size_t>(row)].push_back(static_cast<std::uint32_t>(i));
        }
    }
}

}
