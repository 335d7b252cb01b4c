/*
 * Checks a backdrop's numbers and art references, and reads and writes it as keyed data. decode()
 * does not check the rules, so a decoded scene still has to go through validate(). That tests the
 * scene's basic values, sky and picture name first and then hands over to validateElements(),
 * which also adds up the animated layers. Both stop at the first broken rule by throwing what the
 * caller's `fail` returns, so the order of the checks decides which message appears.
 */
#include "TavraKit/PixelArtScene.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <algorithm>
#include <limits>

namespace tavras {

namespace {

// The art check shared by sparkles, clouds and drifters.
void requireFrame(SpriteLibrary const& library, std::string const& element, std::string const& sprite, std::string const& frame, PixelArtScene::Fail const& fail)
{
    if (!library.hasFrame(sprite, frame))
        throw fail(element + " uses missing art " + sprite + "/" + frame);
}

bool isPlainFileName(std::string const& name)
{
    // Refusing a leading dot rules out "." and ".." as well as hidden files, and refusing the
    // slash keeps the name to a single path component.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos;
}

// Every count joins the total only after it passed its own check, so the
// total only grows; past the integer range it stays at the largest value.
void addLayers(std::int64_t& total, std::int64_t count)
{
    // The builtin stores the wrapped sum in `total` even when it reports overflow, so the maximum
    // has to be written afterwards.
    if (count > 0 && __builtin_add_overflow(total, count, &total))
        total = std::numeric_limits<std::int64_t>::max();
}

}

void PixelArtScene::validate(SpriteLibrary const& library, Fail const& fail) const
{
    // The numeric rules here are mostly phrased as the negation of what must hold. NaN fails such
    // a comparison and is rejected, which a plain `pixelScale < 1` would let through.
    if (!(pixelScale >= 1))
        throw fail("pixelScale must be at least 1");
    if (picture && !isPlainFileName(*picture))
        throw fail("picture must be a plain file name");
    if (sky.gradient.empty() || sky.steps < 1)
        throw fail("the sky needs a gradient and at least one step");
    if (!(stars.density >= 0 && stars.density <= 1 && stars.twinkleFraction >= 0 && stars.twinkleFraction <= 1))
        throw fail("star density and twinkleFraction must be between 0 and 1");
    if (stars.sparkle)
        requireFrame(library, "stars.sparkle", stars.sparkle->sprite, stars.sparkle->frame, fail);
    if (clouds) {
        if (!(clouds->secondsToCross > 0 && clouds->maxY >= clouds->minY && clouds->count >= 0))
            throw fail("clouds need a positive secondsToCross and minY <= maxY");
        for (auto const& frame : clouds->frames)
            requireFrame(library, "clouds", clouds->sprite, frame, fail);
    }
    if (shootingStars && !(shootingStars->minInterval > 0 && shootingStars->maxInterval >= shootingStars->minInterval))
        throw fail("shooting star intervals must be positive and minInterval <= maxInterval");
    validateElements(library, fail);
}

void PixelArtScene::validateElements(SpriteLibrary const& library, Fail const& fail) const
{
    // Collects layers from aurora bands, shimmer, flickering glows, beams, smoke puffs, drifters
    // and light rays. Stars, clouds and shooting stars do not count towards it.
    std::int64_t total = 0;

    if (aurora) {
        auto const& a = *aurora;
        if (!(!a.colors.empty() && a.bands >= 1 && a.bands <= 8 && a.bottom > a.top && a.seconds > 0 && a.opacity >= 0 && a.opacity <= 1))
            throw fail("aurora needs colours, 1 to 8 bands, top above bottom, positive seconds and an opacity from 0 to 1");
        addLayers(total, a.bands);
    }

    if (water) {
        auto const& w = *water;
        // Missing edges stand for the full extent, so the comparisons work on the effective area.
        // With only minX = 0.4 the water runs from 0.4 to 1, while minX = 1 alone fails because no
        // width is left.
        double const bottom = w.bottom.value_or(1);
        double const left = w.minX.value_or(0);
        double const right = w.maxX.value_or(1);
        if (!(w.top < bottom && (!w.minX || *w.minX >= 0) && (!w.maxX || *w.maxX <= 1) && left < right))
            throw fail("water needs its bottom below its top and minX below maxX within 0 and 1");
        if (w.shimmer) {
            if (w.shimmer->count < 0)
                throw fail("shimmer count must not be negative");
            addLayers(total, w.shimmer->count);
        }
    }

    // An absent list becomes an empty one. The loop keeps that temporary alive until it ends, so
    // the references into it stay valid.
    for (auto const& prop : props.value_or(std::vector<Prop> {})) {
        if (auto const& glow = prop.glow) {
            if (!(glow->radius > 0 && glow->radius <= 200 && (!glow->flicker || *glow->flicker > 0)))
                throw fail("a glow needs a radius from 0 to 200 and a positive flicker");
            // A steady glow costs nothing in the budget; one that flickers costs one layer however
            // large it is.
            if (glow->flicker)
                addLayers(total, 1);
        }
        if (auto const& beam = prop.beam) {
            if (!(beam->length > 0 && beam->spread >= 0 && beam->seconds > 0))
                throw fail("a beam needs a length and seconds");
            addLayers(total, 1);
        }
        if (auto const& smoke = prop.smoke) {
            if (!(smoke->puffs >= 0 && smoke->puffs <= 12 && smoke->seconds > 0))
                throw fail("smoke needs 0 to 12 puffs and seconds");
            addLayers(total, smoke->puffs);
        }
    }

    for (auto const& entry : drifters.value_or(std::vector<Drifters> {})) {
        // The count has no upper limit of its own here; the shared budget at the end bounds it.
        bool const numbersHold = !entry.frames.empty() && entry.count >= 0 && entry.secondsToCross > 0 && entry.maxLane >= entry.minLane
            && (!entry.fps || *entry.fps > 0) && (!entry.swaySeconds || *entry.swaySeconds > 0)
            && (!entry.scale || (*entry.scale >= 1 && *entry.scale <= 8));
        if (!numbersHold)
            throw fail("drifters need frames, a positive secondsToCross and fps, minLane <= maxLane and a scale of 1 to 8");
        for (auto const& frame : entry.frames)
            requireFrame(library, "drifters", entry.sprite, frame, fail);
        addLayers(total, entry.count);
    }

    if (lightRays) {
        auto const& l = *lightRays;
        // The defaults are 4 for the smallest and 12 for the largest width, and a single given
        // value is checked against the other's default. A minWidth of 13 alone fails, and so does
        // a maxWidth of 3 alone.
        std::int64_t const smallest = l.minWidth.value_or(4);
        bool const widthsHold = (!l.minWidth || *l.minWidth >= 1) && (l.maxWidth ? *l.maxWidth >= smallest : smallest <= 12);
        if (!(l.count >= 0 && widthsHold && (!l.length || *l.length > 0)))
            throw fail("light rays need widths of at least 1 with min <= max and a positive length");
        addLayers(total, l.count);
    }

    // Tested last, so a fault in a single element is reported before the total. Exactly 240 layers
    // pass and 241 throw.
    if (total > animatedLayerBudget)
        throw fail("uses " + std::to_string(total) + " animated layers; keep it under " + std::to_string(animatedLayerBudget));
}

bool PixelArtScene::isLive() const
{
    // An empty drifter list does not make a scene live, but water does even without shimmer.
    // Clouds and shooting stars are left out as part of the sky.
    if ((drifters && !drifters->empty()) || aurora || water || lightRays)
        return true;
    return props && std::any_of(props->begin(), props->end(), [](Prop const& prop) { return prop.beam || prop.smoke; });
}

PixelArtScene PixelArtScene::decode(platform::Decoder const& d)
{
    // Pixel scale, sky and stars are read as required and the rest as optional. The keys must
    // match those in encode(), or a written scene would not read back equal.
    PixelArtScene s;
    s.pixelScale = d.required<double>("pixelScale");
    s.sky = d.required<Sky>("sky");
    s.stars = d.required<Stars>("stars");
    s.clouds = d.optional<Clouds>("clouds");
    s.shootingStars = d.optional<ShootingStars>("shootingStars");
    s.aurora = d.optional<Aurora>("aurora");
    s.water = d.optional<Water>("water");
    s.props = d.optional<std::vector<Prop>>("props");
    s.drifters = d.optional<std::vector<Drifters>>("drifters");
    s.lightRays = d.optional<LightRays>("lightRays");
    s.picture = d.optional<std::string>("picture");
    return s;
}

void PixelArtScene::encode(platform::Encoder& e) const
{
    // A new member needs a line here as well as in decode(), otherwise it is lost when a scene is
    // written and read again.
    e.set("pixelScale", pixelScale);
    e.set("sky", sky);
    e.set("stars", stars);
    e.setIfPresent("clouds", clouds);
    e.setIfPresent("shootingStars", shootingStars);
    e.setIfPresent("aurora", aurora);
    e.setIfPresent("water", water);
    e.setIfPresent("props", props);
    e.setIfPresent("drifters", drifters);
    e.setIfPresent("lightRays", lightRays);
    e.setIfPresent("picture", picture);
}

}
