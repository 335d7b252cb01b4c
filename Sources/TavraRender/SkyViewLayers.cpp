/*
 * Turns placements, given in canvas pixels, into layers with endless animations, and paints the
 * glow, beam and puff pictures itself. Each add method builds a picture or plain colour block,
 * sizes it by m_pixelScale, sets its resting state, attaches the loops and appends the layer, so
 * the order of calls and of entries is the stacking order. Stars go into a container under the
 * layer passed in; the others go straight into m_effectsLayer. That layer and its bounds,
 * m_pixelScale and m_canvasRows must be set before these methods run, because positions and travel
 * are worked out once from them. Phases and start progress become time offsets, so a loop can
 * begin part-way through.
 */
#include "TavraRender/SkyView.hpp"

#include "TavraKit/FramePacing.hpp"
#include "TavraRender/CanvasImage.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/RenderSupport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

// The moving families of the sky view, back to front.
namespace tavras {

using platform::BasicAnimation;
using platform::ImageHandle;
using platform::KeyframeAnimation;
using platform::Layer;
using platform::Point;
using platform::Rect;

namespace {

    constexpr double forever = std::numeric_limits<double>::infinity();
    // Frame rate bounds for animations that move or flip pictures; the ones that only change
    // opacity are limited to a fixed 15 instead.
    constexpr FrameRange movingRange { FramePacing::pixelArt.lower, FramePacing::pixelArt.upper };

    // Without the null actions, setting a frame or opacity on a layer in a tree could start an
    // implicit animation of its own. The nearest filter keeps the edges of canvas pixels hard when
    // a picture is enlarged.
    std::shared_ptr<Layer> familyLayer()
    {
        auto layer = Layer::make();
        layer->setActions(SkyView::noImplicitAnimations());
        layer->setMagnificationFilter(platform::ScalingFilter::nearest);
        return layer;
    }

    // The clamp has to come before the cast, since converting a double outside 0 to 255 to this
    // type is undefined. A full alpha of 255 times 0.45 is 114.75 and gives 115.
    std::uint8_t alphaRounded(double alpha)
    {
        return static_cast<std::uint8_t>(std::clamp(std::round(alpha), 0.0, 255.0));
    }

    // A glow is three discs, largest and faintest first.
    PixelCanvas glowCanvas(GlowPulse const& glow)
    {
        // Half the side of the canvas: the radius rounded up plus one pixel of margin. A radius of
        // 4.2 gives n = 6, a 12 by 12 canvas and a centre at 6.
        std::int64_t const n = static_cast<std::int64_t>(std::ceil(glow.radius)) + 1;
        PixelCanvas canvas(2 * n, 2 * n, RGBAColor::clear);
        double const centre = static_cast<double>(n);
        struct Disc {
            double radius;
            double alpha;
        };
        // Smaller, stronger discs are drawn after the larger ones so that the core is not covered.
        // The floor of 1 keeps the inner discs of a small glow visible: for radius 2 the innermost
        // would be 0.6.
        for (Disc disc : { Disc { glow.radius, 0.45 }, Disc { 0.6 * glow.radius, 0.7 }, Disc { 0.3 * glow.radius, 1.0 } })
            canvas.fillCircle(centre, centre, std::max(disc.radius, 1.0), glow.color.withAlpha(alphaRounded(glow.color.a * disc.alpha)));
        return canvas;
    }

    // A wedge three pixels high at its origin that widens by the spread each
    // way and fades toward its tip.
    PixelCanvas beamCanvas(BeamPlacement const& beam)
    {
        // At least one column, which also keeps the divisions by l below away from zero.
        std::int64_t const length = std::max<std::int64_t>(1, beam.length);
        std::int64_t const h = static_cast<std::int64_t>(std::ceil(beam.spread));
        // The row of the beam's axis. The height 2h + 3 equals 2 * middle + 1, so rows 0 to 2 *
        // middle all exist: a spread of 2.5 gives h = 3, middle = 4 and 9 rows.
        std::int64_t const middle = h + 1;
        PixelCanvas canvas(length, (2 * h) + 3, RGBAColor::clear);
        double const l = static_cast<double>(length);
        for (std::int64_t c = 0; c < length; ++c) {
            double const column = static_cast<double>(c);
            // Half-height of the wedge in this column. It is 1 at the origin, which gives the
            // three rows, and stays below 1 + spread because column / l never reaches 1; so no
            // pixel that is painted lies beyond middle.
            double const u = 1 + (beam.spread * column / l);
            double const w = std::pow(1 - (column / l), 0.7) * beam.color.a;
            for (std::int64_t i = -middle; i <= middle; ++i) {
                double const offset = std::abs(static_cast<double>(i));
                if (offset > u)
                    continue;
                // Strength falls from w on the axis to a little over half of w at the edge. In the
                // first column with alpha 255, the axis gets 255 and the rows beside it 191.25,
                // which the cast cuts to 191.
                double const alpha = (((1 - (offset / (u + 1))) * 0.5) + 0.5) * w;
                canvas.paint(beam.color.withAlpha(static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 255.0))), c, middle + i);
            }
        }
        return canvas;
    }

    // The side of 7 is repeated in addSmoke, which sizes its layers as 7 * s; change both together
    // or the puffs are stretched.
    PixelCanvas puffCanvas(RGBAColor color)
    {
        PixelCanvas canvas(7, 7, RGBAColor::clear);
        canvas.fillCircle(3.5, 3.5, 3.2, color);
        return canvas;
    }

    // A template so that it serves single animations and groups alike. The duration is that of one
    // run: for an animation that reverses, pass half the full cycle. The members of a group need
    // their own durations set separately.
    template<class A>
    void loopForever(A& animation, double duration, double timeOffset)
    {
        animation.duration = duration;
        animation.repeatCount = forever;
        animation.timeOffset = timeOffset;
    }

    // Down and up again (or up and down) once a period, eased at both ends.
    BasicAnimation blink(double from, double to, double period, double phase)
    {
        BasicAnimation animation("opacity");
        animation.fromValue = from;
        animation.toValue = to;
        // One way takes half the period and the way back the other half, while the phase counts
        // over the whole. With period 4 and phase 0.25 each way lasts 2 seconds and the blink
        // begins 1 second in, in the middle of its first leg.
        loopForever(animation, period / 2, phase * period);
        animation.autoreverses = true;
        animation.timingFunction = platform::TimingFunction::easeInEaseOut();
        limitFrameRate(animation, 15);
        return animation;
    }

    std::vector<platform::AnimationValue> numbers(std::initializer_list<double> values)
    {
        return { values.begin(), values.end() };
    }

}

void SkyView::addOverlays(std::vector<PixelOverlay> const& overlays, bool swaying)
{
    // Only the swaying overlays take the aurora's opacity as their ceiling; others breathe up to
    // 1. The key values are shares of this peak: 0.6 gives 0.33, 0.6, 0.42, 0.57 and 0.33, equal
    // at both ends so that the loop has no jump.
    float peak = 1;
    if (swaying && m_art.aurora)
        peak = std::clamp(static_cast<float>(m_art.aurora->opacity), 0.0f, 1.0f);
    double const s = m_pixelScale;
    for (auto const& overlay : overlays) {
        if (overlay.canvas.width <= 0 || overlay.canvas.height <= 0)
            continue;
        ImageHandle image = makeCGImage(overlay.canvas);
        if (!image)
            continue;
        // The floor keeps both loop durations above zero even for a period of 0.
        double const period = std::max(0.5, overlay.period);
        auto layer = familyLayer();
        layer->setContents(image);
        layer->setFrame(block(overlay.x, overlay.y, static_cast<double>(overlay.canvas.width), static_cast<double>(overlay.canvas.height)));
        layer->setOpacity(peak);

        KeyframeAnimation breathe("opacity");
        for (float share : { 0.55f, 1.0f, 0.7f, 0.95f, 0.55f })
            breathe.values.emplace_back(static_cast<double>(share * peak));
        breathe.keyTimes = { 0, 0.3, 0.5, 0.75, 1 };
        // The breathing cycle is 0.8 of the period and the full sway is one period, so the two
        // drift apart: with period 10 they last 8 and 10 seconds and meet again only after 40.
        loopForever(breathe, 0.8 * period, overlay.phase * period);
        limitFrameRate(breathe, 15);
        layer->add(breathe, "breathe");

        if (swaying && overlay.sway > 0) {
            // Must be read after setFrame, which places the layer; the sway swings to both sides
            // of this point.
            double const x0 = layer->position().x;
            BasicAnimation sway("position.x");
            sway.fromValue = x0 - (s * overlay.sway);
            sway.toValue = x0 + (s * overlay.sway);
            loopForever(sway, period / 2, overlay.phase * period);
            sway.autoreverses = true;
            sway.timingFunction = platform::TimingFunction::easeInEaseOut();
            // The swing covers 2 * s * sway in half a period, but 3 is passed as the factor: with
            // easing at both ends the middle of the swing is faster than its average.
            limitFrameRateMoving(sway, 3 * s * overlay.sway, period / 2, 1, movingRange);
            layer->add(sway, "sway");
        }
        m_effectsLayer->addSublayer(layer);
    }
}

void SkyView::addTwinklingStars(std::vector<TwinklingStar> const& stars, Layer& to)
{
    ImageHandle sparkle;
    // Fetched once and shared by the sparkle stars. If there is no sparkle or its picture can't be
    // had, those stars fall back to a single coloured pixel.
    if (auto const& reference = m_art.stars.sparkle)
        sparkle = m_content.images->image(reference->sprite, reference->frame, 1);

    // Matches the bounds of the target layer so that positions from block() hold inside it, and
    // keeps the stars together as one sublayer.
    auto container = familyLayer();
    container->setFrame(to.bounds());
    to.addSublayer(container);

    for (auto const& star : stars) {
        auto layer = familyLayer();
        if (star.isSparkle && sparkle) {
            layer->setContents(sparkle);
            std::int64_t const w = sparkle->width, h = sparkle->height;
            // Integer halves put the middle pixel of an odd-sized sparkle on the star: 5 wide at x
            // = 10 covers columns 8 to 12.
            layer->setFrame(block(star.x - (w / 2), star.y - (h / 2), static_cast<double>(w), static_cast<double>(h)));
        } else {
            layer->setBackgroundColor(cgColor(star.color));
            layer->setFrame(block(star.x, star.y, 1, 1));
        }
        layer->add(blink(1, 0.15, star.period, star.phase), "twinkle");
        container->addSublayer(layer);
    }
}

void SkyView::addShimmer(std::vector<ShimmerPlacement> const& shimmers)
{
    for (auto const& shimmer : shimmers) {
        auto layer = familyLayer();
        layer->setBackgroundColor(cgColor(shimmer.color));
        layer->setFrame(block(shimmer.x, shimmer.y, static_cast<double>(shimmer.length), 1));
        // The resting opacity, in force whenever the blink isn't attached: a shimmer is then
        // invisible rather than a solid line.
        layer->setOpacity(0);
        layer->add(blink(0, 0.9, shimmer.period, shimmer.phase), "shimmer");
        m_effectsLayer->addSublayer(layer);
    }
}

void SkyView::addGlows(std::vector<GlowPulse> const& glows)
{
    double const s = m_pixelScale;
    for (auto const& glow : glows) {
        PixelCanvas const canvas = glowCanvas(glow);
        ImageHandle image = makeCGImage(canvas);
        if (!image)
            continue;
        auto layer = familyLayer();
        layer->setContents(image);
        double const side = static_cast<double>(canvas.width) * s;
        // Bounds and position are used instead of a frame because the placement gives the centre.
        // The discs are centred in the canvas, so the middle of the layer falls on the glow's
        // centre.
        layer->setBounds({ 0, 0, side, side });
        layer->setPosition(point(glow.centerX, glow.centerY));
        layer->setOpacity(0.5f);
        KeyframeAnimation flicker("opacity");
        flicker.values = numbers({ 0.3, 0.8, 0.45, 0.7, 0.25, 0.65, 0.3 });
        flicker.keyTimes = { 0, 0.15, 0.3, 0.5, 0.65, 0.85, 1 };
        // With no time offset, glows of equal period that are added together flicker in step.
        loopForever(flicker, std::max(0.2, glow.period), 0);
        limitFrameRate(flicker, 15);
        layer->add(flicker, "flicker");
        m_effectsLayer->addSublayer(layer);
    }
}

void SkyView::addBeams(std::vector<BeamPlacement> const& beams)
{
    double const s = m_pixelScale;
    for (auto const& beam : beams) {
        PixelCanvas const canvas = beamCanvas(beam);
        ImageHandle image = makeCGImage(canvas);
        if (!image)
            continue;
        auto layer = familyLayer();
        layer->setContents(image);
        // Puts the origin of the wedge, the middle of its left edge, on the beam's position. The
        // horizontal scale below works about this point; with a central anchor the beam would flip
        // in place instead of swinging round its source.
        layer->setAnchorPoint({ 0, 0.5 });
        double const width = static_cast<double>(canvas.width) * s;
        layer->setBounds({ 0, 0, width, static_cast<double>(canvas.height) * s });
        layer->setPosition(point(beam.x, beam.y));

        double const duration = std::max(1.0, beam.period);
        std::vector<double> const times { 0, 0.25, 0.5, 0.75, 1 };
        // The beam folds to its origin and points the other way, like a
        // light turning about a vertical axis.
        KeyframeAnimation turn("transform.scale.x");
        turn.values = numbers({ 1, 0, -1, 0, 1 });
        turn.keyTimes = times;
        turn.duration = duration;
        KeyframeAnimation fade("opacity");
        // Brightest when the beam is at full length on either side and dimmest when it is folded,
        // at the same key times as the turn.
        fade.values = numbers({ 0.9, 0.5, 0.9, 0.5, 0.9 });
        fade.keyTimes = times;
        fade.duration = duration;
        platform::AnimationGroup sweep;
        sweep.add(turn);
        sweep.add(fade);
        loopForever(sweep, duration, 0);
        // The tip goes from +width through 0 to -width and back in one loop, which is four widths
        // of travel.
        limitFrameRateMoving(sweep, 4 * width, duration, 1, movingRange);
        layer->add(sweep, "sweep");
        m_effectsLayer->addSublayer(layer);
    }
}

void SkyView::addSmoke(std::vector<SmokePlacement> const& smoke)
{
    double const s = m_pixelScale;
    for (auto const& source : smoke) {
        if (source.puffs <= 0)
            continue;
        // One picture serves all puffs of the source, so it is made outside the inner loop.
        ImageHandle image = makeCGImage(puffCanvas(source.color));
        if (!image)
            continue;
        Point const p = point(source.x, source.y);
        double const cycle = std::max(1.0, source.period);
        // Puffs always drift 6 pixels sideways, so the distance used for the frame rate doesn't
        // fall below that, even for a rise of 0.
        double const distance = s * std::max(6.0, source.rise);
        for (std::int64_t k = 0; k < source.puffs; ++k) {
            auto layer = familyLayer();
            layer->setContents(image);
            layer->setBounds({ 0, 0, 7 * s, 7 * s });
            layer->setPosition(p);
            layer->setOpacity(0);

            BasicAnimation drift("position");
            drift.fromValue = p;
            // Layer y grows upward here, so adding the rise lifts the puff.
            drift.toValue = Point { p.x + (6 * s), p.y + (source.rise * s) };
            drift.duration = cycle;
            BasicAnimation grow("transform.scale");
            grow.fromValue = 0.4;
            grow.toValue = 1.6;
            grow.duration = cycle;
            KeyframeAnimation fade("opacity");
            // Zero at both ends hides the jump from the top of the climb back to the source.
            fade.values = numbers({ 0, 1, 0.6, 0 });
            fade.keyTimes = { 0, 0.15, 0.6, 1 };
            fade.duration = cycle;
            platform::AnimationGroup puff;
            puff.add(drift);
            puff.add(grow);
            puff.add(fade);
            // Spreads the puffs evenly over the cycle: 4 puffs in 8 seconds start 0, 2, 4 and 6
            // seconds in. The casts matter, since integer division would give 0 for each k.
            loopForever(puff, cycle, (static_cast<double>(k) / static_cast<double>(source.puffs)) * cycle);
            limitFrameRateMoving(puff, distance, cycle, 1, movingRange);
            layer->add(puff, "puff");
            m_effectsLayer->addSublayer(layer);
        }
    }
}

void SkyView::addClouds(std::vector<CloudPlacement> const& clouds)
{
    auto const& scene = m_art.clouds;
    if (!scene || clouds.empty())
        return;
    double const s = m_pixelScale;
    double const width = m_effectsLayer->bounds().width;
    for (auto const& cloud : clouds) {
        ImageHandle image = m_content.images->image(scene->sprite, cloud.frame, 1);
        if (!image)
            continue;
        auto layer = familyLayer();
        layer->setContents(image);
        layer->setOpacity(static_cast<float>(scene->opacity));
        double const w = image->width * s;
        layer->setBounds({ 0, 0, w, image->height * s });
        // Parks the cloud wholly beyond the left edge, where it stays unseen if the drift isn't
        // running. The row is subtracted from m_canvasRows because canvas rows count down from the
        // top and layer y counts up.
        layer->setPosition({ -w, static_cast<double>(m_canvasRows - cloud.y) * s });

        BasicAnimation drift("position.x");
        // Starts with the cloud's right edge on the left border and ends with its left edge on the
        // right border, so the restart happens out of sight. With width 400 and w = 60 it goes
        // from -30 to 430, and a start progress of 0.5 begins at 200.
        drift.fromValue = -w / 2;
        drift.toValue = width + (w / 2);
        loopForever(drift, scene->secondsToCross, cloud.startProgress * scene->secondsToCross);
        drift.timingFunction = platform::TimingFunction::linear();
        limitFrameRateMoving(drift, width + w, scene->secondsToCross, 1, movingRange);
        layer->add(drift, "drift");
        m_effectsLayer->addSublayer(layer);
    }
}

// Returns the frame flipped for drifters that head left, from m_flippedImages when it was made
// before. Failures give null and are not stored, so they are tried again on the next call.
ImageHandle SkyView::mirroredFrame(PixelArtScene::Drifters const& entry, std::string const& frame, std::int64_t scale)
{
    // The scale is part of the key because the stored picture is already enlarged.
    std::string const key = entry.sprite + "/" + frame + "@" + std::to_string(scale);
    if (auto found = m_flippedImages.find(key); found != m_flippedImages.end())
        return found->second;
    auto const* sprite = m_content.library()[entry.sprite];
    if (!sprite)
        return nullptr;
    auto canvas = sprite->canvas(frame);
    if (!canvas)
        return nullptr;
    PixelCanvas mirrored(canvas->width, canvas->height, RGBAColor::clear);
    mirrored.draw(*canvas, 0, 0, true);
    ImageHandle image = makeCGImage(mirrored.scaled(scale));
    if (image)
        m_flippedImages.emplace(key, image);
    return image;
}

void SkyView::addDrifters(std::vector<DrifterPlacement> const& drifters)
{
    // A lasting empty list, so that entries can be a reference in both cases without copying the
    // scene's drifters.
    static std::vector<PixelArtScene::Drifters> const none;
    auto const& entries = m_art.drifters ? *m_art.drifters : none;
    double const s = m_pixelScale;
    Rect const area = m_effectsLayer->bounds();
    double const W = area.width, H = area.height;

    for (auto const& placement : drifters) {
        if (placement.group < 0 || placement.group >= static_cast<std::int64_t>(entries.size()))
            continue;
        auto const& entry = entries[static_cast<std::size_t>(placement.group)];
        if (entry.frames.empty())
            continue;
        auto const direction = entry.direction.value_or(PixelArtScene::Direction::right);
        std::int64_t const scale = std::clamp<std::int64_t>(entry.scale.value_or(1), 1, 8);

        std::vector<ImageHandle> images;
        for (auto const& frame : entry.frames) {
            ImageHandle image = direction == PixelArtScene::Direction::left ? mirroredFrame(entry, frame, scale)
                                                                             : m_content.images->image(entry.sprite, frame, scale);
            if (!image)
                break;
            images.push_back(std::move(image));
        }
        // All frames or nothing: the loop above stops at the first missing picture, and a drifter
        // with gaps in its frames is left out.
        if (images.size() != entry.frames.size())
            continue;

        auto const count = static_cast<std::int64_t>(images.size());
        // The second modulo brings negative indices into range: with 3 frames, -1 becomes 2.
        std::int64_t const k = ((placement.frameIndex % count) + count) % count;
        ImageHandle const& first = images[static_cast<std::size_t>(k)];
        auto layer = familyLayer();
        layer->setContents(first);
        layer->setBounds({ 0, 0, first->width * s, first->height * s });

        float opacity = 1;
        if (entry.opacity)
            opacity = *entry.opacity <= 0 ? 0.0f : static_cast<float>(std::min(*entry.opacity, 1.0));
        layer->setOpacity(opacity);

        bool const across = direction == PixelArtScene::Direction::left || direction == PixelArtScene::Direction::right;
        double const extent = across ? W : H;
        double const size = across ? layer->bounds().width : layer->bounds().height;
        // a and b are measured along the direction of travel, from the side where the drifter
        // enters. Given values are fractions of the extent; the defaults place it just outside at
        // each end. With W = 400 and a 20 point wide picture they are -10 and 410, and a leftward
        // drifter turns them into 410 and -10.
        double const a = entry.start ? *entry.start * extent : -size / 2;
        double const b = entry.end ? *entry.end * extent : extent + (size / 2);
        // The lane is a row counted from the top for sideways travel, hence H - q, and a column
        // from the left for vertical travel.
        double const q = static_cast<double>(placement.lane) * s;

        std::string keyPath = across ? "position.x" : "position.y";
        double from = a, to = b;
        switch (direction) {
        case PixelArtScene::Direction::right:
            layer->setPosition({ a, H - q });
            break;
        case PixelArtScene::Direction::left:
            from = W - a;
            to = W - b;
            layer->setPosition({ W - a, H - q });
            break;
        case PixelArtScene::Direction::up:
            layer->setPosition({ q, a });
            break;
        case PixelArtScene::Direction::down:
            from = H - a;
            to = H - b;
            layer->setPosition({ q, H - a });
            break;
        }

        // The floor prevents a division by zero; a speed of 0 takes ten times secondsToCross.
        double const crossing = entry.secondsToCross / std::max(0.1, placement.speed);
        BasicAnimation travel(keyPath);
        travel.fromValue = from;
        travel.toValue = to;
        travel.duration = crossing;
        platform::AnimationGroup drift;
        drift.add(travel);
        if (entry.fade.value_or(false)) {
            KeyframeAnimation fade("opacity");
            // Peaks at the layer's own opacity, since the running animation replaces that value
            // rather than multiplying it.
            fade.values = numbers({ 0, opacity, opacity, 0 });
            fade.keyTimes = { 0, 0.12, 0.85, 1 };
            fade.duration = crossing;
            drift.add(fade);
        }
        loopForever(drift, crossing, placement.startProgress * crossing);
        drift.timingFunction = platform::TimingFunction::linear();
        limitFrameRateMoving(drift, to - from, crossing, 1, movingRange);
        layer->add(drift, "drift");

        if (entry.sway && *entry.sway > 0) {
            double const seconds = entry.swaySeconds.value_or(3);
            // Works across the direction of travel, and through the transform rather than the
            // position, so it adds to the crossing without touching the property that travel
            // animates.
            BasicAnimation sway(across ? "transform.translation.y" : "transform.translation.x");
            sway.fromValue = -*entry.sway * s;
            sway.toValue = *entry.sway * s;
            loopForever(sway, seconds / 2, seconds * placement.swayPhase);
            sway.autoreverses = true;
            sway.timingFunction = platform::TimingFunction::easeInEaseOut();
            limitFrameRateMoving(sway, 3 * *entry.sway * s, seconds / 2, 1, movingRange);
            layer->add(sway, "sway");
        }

        if (entry.fps) {
            if (auto book = flipBook(images, *entry.fps, k)) {
                // Replaces the zero offset set by flipBook, so drifters with different phases
                // don't change frames together. With 4 frames at 8 a second the book lasts 0.5
                // seconds, and a phase of 0.5 opens it two frames after k.
                book->timeOffset = book->duration * placement.swayPhase;
                layer->add(*book, "frames");
            }
        }
        m_effectsLayer->addSublayer(layer);
    }
}

std::optional<KeyframeAnimation> flipBook(std::vector<ImageHandle> const& images, double fps, std::int64_t startingAt)
{
    // Written as a negated comparison so that a rate that is not a number is turned away too.
    if (images.size() < 2 || !(fps > 0))
        return std::nullopt;
    auto const count = static_cast<std::int64_t>(images.size());
    std::int64_t const start = ((startingAt % count) + count) % count;
    KeyframeAnimation book("contents");
    // Goes once round the list from the start: 3 pictures starting at 2 give the order 2, 0, 1.
    for (std::int64_t i = 0; i < count; ++i)
        book.values.emplace_back(images[static_cast<std::size_t>((start + i) % count)]);
    // Pictures switch at once with no blending, and each holds for an equal share of the loop: 3
    // pictures at 6 a second last 0.5 seconds in all.
    book.calculationMode = platform::CalculationMode::discrete;
    loopForever(book, static_cast<double>(count) / fps, 0);
    limitFrameRateFlipping(book, fps, movingRange);
    return book;
}

}
