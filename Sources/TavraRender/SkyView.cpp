/*
 * Shows a pixel-art sky as two stacked layers, a still backdrop and the moving effects above it.
 * layout notices a new size and calls rebuild, which picks the canvas and pixel scale, composes
 * the scene, fills both layers and then runs the actions waiting in whenReady. applyEffectsState
 * decides from the visible and animating flags and the window whether the effects run, and starts
 * or drops the timer for shooting stars. That timer fires once, and each launch books the next.
 * stillPicture draws the backdrop into a bitmap without a view.
 */
#include "TavraRender/SkyView.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraKit/PictureFill.hpp"
#include "TavraKit/SkyComposer.hpp"
#include "TavraRender/CanvasImage.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavraRender/RenderSupport.hpp"

#include <chrono>
#include <cmath>

namespace tavras {

using platform::Layer;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

    constexpr char const* shootingStarName = "shooting-star";

    struct CanvasSize {
        std::int64_t cols = 1;
        std::int64_t rows = 1;
    };

    // The composed canvas covers the view from its top-left corner; the last
    // column and row may hang out past the right and bottom edges.
    CanvasSize canvasSize(Size size, double scale)
    {
        // Rounds up so the canvas leaves no gap: 1001 points at scale 4 give 251 columns. An empty
        // length still gives one cell.
        auto count = [scale](double length) { return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(length / scale))); };
        return { count(size.width), count(size.height) };
    }

    Rect canvasFrame(Size size, double scale, CanvasSize canvas)
    {
        double const rows = static_cast<double>(canvas.rows);
        // The y axis points up, so the overhang makes y negative: a height of 600 at scale 7 needs
        // 86 rows, or 602 points, and y is -2. The top edges then meet.
        return { 0, size.height - (scale * rows), scale * static_cast<double>(canvas.cols), scale * rows };
    }

    std::int64_t roundedHalfAway(double value)
    {
        return static_cast<std::int64_t>(std::round(value));
    }

}

SkyView::Seams SkyView::Seams::live()
{
    return { [] {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<std::int64_t>(std::chrono::floor<std::chrono::seconds>(since).count());
    } };
}

std::set<std::string> const& SkyView::noImplicitAnimations()
{
    static std::set<std::string> const keys { "contents", "position", "bounds", "frame", "hidden", "opacity", "sublayers", "transform",
        "backgroundColor" };
    return keys;
}

std::shared_ptr<SkyView> SkyView::make(Rect frame, SceneContent content, PixelArtScene art, std::optional<double> pixelScale,
    bool motionOnly, Seams const& seams)
{
    return std::shared_ptr<SkyView>(new SkyView(frame, std::move(content), std::move(art), pixelScale, motionOnly, seams));
}

// A given pixel scale replaces the art's own. m_pixelScale is initialised from
// m_composedPixelScale, so the class must declare the latter first. The random generator takes its
// seed from the clock in seams, so a fixed clock gives a fixed seed.
SkyView::SkyView(Rect frame, SceneContent content, PixelArtScene art, std::optional<double> pixelScale, bool motionOnly,
    Seams const& seams)
    : View(frame)
    , m_content(std::move(content))
    , m_art(std::move(art))
    , m_composedPixelScale(pixelScale.value_or(m_art.pixelScale))
    , m_motionOnly(motionOnly)
    , m_pixelScale(m_composedPixelScale)
    , m_backdropLayer(Layer::make())
    , m_effectsLayer(Layer::make())
    , m_random(static_cast<std::uint64_t>(seams.secondsSince1970()))
{
    if (m_art.picture) {
        m_picture = m_content.pictures->image(*m_art.picture);
        // A missing picture isn't fatal: m_picture stays null and rebuild takes the path for a
        // composed sky.
        if (!m_picture)
            DebugLog::note("a pixel scene's picture is missing; drawing its sky only");
    }

    auto backing = layer();
    if (!m_motionOnly && !m_art.sky.gradient.empty())
        backing->setBackgroundColor(cgColor(m_art.sky.gradient.front()));
    backing->setMasksToBounds(true);
    m_backdropLayer->setHidden(m_motionOnly);
    // The order matters: the effects layer is added last and so lies above the backdrop.
    for (auto const& main : { m_backdropLayer, m_effectsLayer }) {
        main->setAnchorPoint({ 0, 0 });
        main->setActions(noImplicitAnimations());
        backing->addSublayer(main);
    }
    // Nearest-neighbour scaling keeps the enlarged pixels as hard squares.
    m_backdropLayer->setMagnificationFilter(platform::ScalingFilter::nearest);
    m_backdropLayer->setContentsGravity(platform::ContentsGravity::resize);
    setNeedsLayout();
}

void SkyView::layout()
{
    View::layout();
    Size const size = bounds().size();
    // Rebuilding is costly and restarts the effects, so a layout at an unchanged or empty size
    // does nothing here.
    if (size.width > 0 && size.height > 0 && size != m_renderedSize) {
        m_renderedSize = size;
        rebuild();
    }
}

void SkyView::viewDidMoveToWindow()
{
    View::viewDidMoveToWindow();
    applyEffectsState();
}

void SkyView::viewDidChangeBackingProperties()
{
    View::viewDidChangeBackingProperties();
    // Only a picture's fill depends on the backing scale.
    if (!m_picture)
        return;
    // Forgetting the size makes the next layout rebuild although the view's size is the same.
    // Until then whenReady queues its actions again.
    m_renderedSize = {};
    setNeedsLayout();
}

Rect SkyView::block(std::int64_t x, std::int64_t y, double width, double height) const
{
    double const s = m_pixelScale;
    // Canvas rows count down from the top while the layer's y axis points up, so the block's
    // height is taken off as well. With 100 rows at scale 4, a block 2 high at row 10 gets y =
    // (100 - 10 - 2) × 4 = 352.
    return { static_cast<double>(x) * s, (static_cast<double>(m_canvasRows - y) - height) * s, width * s, height * s };
}

Point SkyView::point(double x, double y) const
{
    return { x * m_pixelScale, (static_cast<double>(m_canvasRows) - y) * m_pixelScale };
}

void SkyView::rebuild()
{
    platform::Transaction::Scope transaction;

    auto window = this->window();
    // Outside a window the layer's own contents scale stands in.
    double const backingScale = window ? window->backingScaleFactor() : layer()->contentsScale();
    Size const size = bounds().size();

    CanvasSize canvas;
    Rect frame;
    if (m_picture) {
        // A picture sets the canvas, one cell to each of its pixels, and the fill decides how
        // large a cell appears and where the frame lies.
        PictureFill const fill(m_picture->width, m_picture->height, size, backingScale);
        m_pixelScale = fill.pixelSize;
        frame = fill.frame;
        canvas = { m_picture->width, m_picture->height };
    } else {
        m_pixelScale = m_composedPixelScale;
        canvas = canvasSize(size, m_pixelScale);
        frame = canvasFrame(size, m_pixelScale, canvas);
    }
    // block and point use m_canvasRows and m_pixelScale, so both must be set before effects are
    // placed with them.
    m_canvasRows = canvas.rows;
    SkyComposition const composition = SkyComposer::compose(m_art, canvas.cols, canvas.rows);

    m_backdropLayer->setFrame(frame);
    m_effectsLayer->setFrame(frame);
    // Clears the effects of the previous size, including a shooting star under way.
    m_effectsLayer->setSublayers({});

    if (m_motionOnly)
        m_backdropLayer->setContents(nullptr);
    else
        m_backdropLayer->setContents(m_picture ? m_picture : makeCGImage(composition.backdrop));

    // Sublayers added later lie above earlier ones, so changing the order of these calls can
    // change what covers what.
    addOverlays(composition.auroraBands, true);
    addTwinklingStars(composition.twinklingStars, *m_effectsLayer);
    addShimmer(composition.shimmers);
    addGlows(composition.glows);
    addBeams(composition.beams);
    addSmoke(composition.smoke);
    addClouds(composition.clouds);
    addDrifters(composition.drifters);
    addOverlays(composition.lightRays, false);

    // The new effects must take on the current hidden and paused state.
    applyEffectsState();

    // The list is emptied before the actions run, so each runs once, and an action that calls
    // whenReady doesn't change the list being walked. Such a call runs at once, as the rendered
    // size is already set.
    auto ready = std::exchange(m_readyActions, {});
    for (auto const& action : ready)
        action();
}

void SkyView::whenReady(std::function<void()> action)
{
    if (m_renderedSize == Size {})
        m_readyActions.push_back(std::move(action));
    else
        action();
}

void SkyView::setEffects(bool visible, bool animating)
{
    m_showsEffects = visible;
    m_animatesEffects = animating;
    applyEffectsState();
}

// Effects run only when they are visible, animating and in a window; in any other case the layer
// is paused and the timer dropped. It may be called repeatedly with nothing changed.
void SkyView::applyEffectsState()
{
    m_effectsLayer->setHidden(!m_showsEffects);
    if (m_showsEffects && m_animatesEffects && window()) {
        resumeEffectsLayers();
        // A timer already waiting is left alone, or each call would start its wait again.
        if (!m_shootingStarTimer)
            scheduleShootingStar();
        return;
    }
    m_effectsPauser.pause(*m_effectsLayer);
    dropShootingStarTimer();
}

void SkyView::resumeEffectsLayers()
{
    m_effectsPauser.resume(*m_effectsLayer, m_pace);
}

void SkyView::setPace(float pace)
{
    if (pace == m_pace)
        return;
    m_pace = pace;
    // While paused, the stored pace is enough: the next resume passes it on.
    if (m_effectsPauser.isPaused)
        return;
    // The pace is handed over on resume, so running effects are paused and resumed at once to take
    // it up.
    m_effectsPauser.pause(*m_effectsLayer);
    resumeEffectsLayers();
}

void SkyView::dropShootingStarTimer()
{
    if (!m_shootingStarTimer)
        return;
    m_shootingStarTimer->invalidate();
    // The timer's closure holds the view and the view holds the timer; letting go here breaks that
    // ring.
    m_shootingStarTimer.reset();
}

void SkyView::scheduleShootingStar()
{
    dropShootingStarTimer();
    auto const& stars = m_art.shootingStars;
    // No star is booked at a pace below 1, so the chain of timers ends there until scheduling is
    // asked for again.
    if (!stars || !m_showsEffects || !m_animatesEffects || !window() || m_pace < 1)
        return;
    double const wait = m_random.doubleIn(stars->minInterval, stars->maxInterval);
    // The armed timer keeps the view alive, as a timer's target is kept.
    auto self = std::static_pointer_cast<SkyView>(shared_from_this());
    m_shootingStarTimer = platform::Timer::scheduled(wait, false, [self](platform::Timer&) { self->launchShootingStar(); });
    m_shootingStarTimer->tolerance = 2;
    m_shootingStarTimer->commonModes = true;
}

void SkyView::launchShootingStar()
{
    auto const& stars = m_art.shootingStars;
    if (stars && m_renderedSize != Size {}) {
        double const s = m_pixelScale;
        Rect const bounds = m_effectsLayer->bounds();
        double const width = bounds.width, height = bounds.height;

        for (auto const& sublayer : m_effectsLayer->sublayers()) {
            // A finished star stays in the layer at opacity 0, so it is taken out when the next
            // one starts.
            if (sublayer->name() == shootingStarName)
                sublayer->removeFromSuperlayer();
        }

        auto star = platform::GradientLayer::make();
        star->setName(shootingStarName);
        star->setActions(noImplicitAnimations());
        auto head = cgColor(stars->color);
        // The tail is the head's colour with alpha 0, so the trail fades without shifting in hue.
        auto tail = head;
        tail.alpha = 0;
        star->setColors({ tail, head });
        star->setStartPoint({ 0, 0.5 });
        star->setEndPoint({ 1, 0.5 });
        star->setBounds({ 0, 0, 14 * s, s });
        // The anchor is the middle of the right end, where the head is, so the position moves the
        // head and the rotation turns the trail about it.
        star->setAnchorPoint({ 1, 0.5 });
        // Invisible by itself; only the fade animation shows the star during its flight.
        star->setOpacity(0);

        double const u1 = m_random.unit();
        double const u2 = m_random.unit();
        // Starts 10 to 70 percent across and 70 to 95 percent up. In a 1000 × 600 layer at scale
        // 4, u1 = 0.5 and u2 = 0.4 give (400, 480), and the star ends at (680, 360).
        Point const from { width * (0.1 + (0.6 * u1)), height * (0.7 + (0.25 * u2)) };
        Point const to { from.x + (70 * s), from.y - (30 * s) };
        star->setPosition(to);
        // Tilts the trail along its path, about 23 degrees downward; the scale cancels out.
        star->setTransform(platform::Transform3D::rotation(std::atan2(-30 * s, 70 * s)));

        platform::BasicAnimation path("position");
        path.fromValue = from;
        path.toValue = to;
        platform::KeyframeAnimation fade("opacity");
        fade.values = { 0.0, 1.0, 1.0, 0.0 };
        // Fades in over the first 15 percent, holds to 60 percent and then fades out. These are
        // shares of the group's eased progress, not of its 0.9 s on the clock.
        fade.keyTimes = { 0, 0.15, 0.6, 1 };
        platform::AnimationGroup shoot;
        shoot.add(path);
        shoot.add(fade);
        shoot.duration = 0.9;
        shoot.timingFunction = platform::TimingFunction::easeIn();
        limitFrameRate(shoot, 60);
        star->add(shoot, "shoot");
        m_effectsLayer->addSublayer(star);
    }
    // Books the next star even if none was drawn this time.
    scheduleShootingStar();
}

// Follows the same two ways as rebuild, picture or composed sky, but leaves out the effects. The
// result also carries a flag that tells whether the scene has anything that moves. It is none when
// the backdrop, the bitmap or the final image can't be made.
std::optional<SkyView::StillPicture> SkyView::stillPicture(SceneContent const& content, PixelArtScene const& art, Size size,
    double backingScale)
{
    platform::ImageHandle picture = art.picture ? content.pictures->image(*art.picture) : nullptr;
    platform::ImageHandle source;
    Rect drawing;
    std::optional<SkyComposition> composition;
    if (picture) {
        PictureFill const fill(picture->width, picture->height, size, backingScale);
        drawing = fill.frame;
        composition = SkyComposer::compose(art, picture->width, picture->height);
        source = picture;
    } else {
        double const s = art.pixelScale;
        CanvasSize const canvas = canvasSize(size, s);
        composition = SkyComposer::compose(art, canvas.cols, canvas.rows);
        source = makeCGImage(composition->backdrop);
        if (!source)
            return std::nullopt;
        drawing = canvasFrame(size, s, canvas);
    }

    std::int64_t const pw = roundedHalfAway(size.width * backingScale);
    std::int64_t const ph = roundedHalfAway(size.height * backingScale);
    // A size that rounds to zero pixels can't hold a bitmap.
    if (pw <= 0 || ph <= 0)
        return std::nullopt;
    auto context = platform::DrawingContext::bitmap(static_cast<int>(pw), static_cast<int>(ph), true);
    if (!context)
        return std::nullopt;
    context->setInterpolation(false);
    // The ground is painted first, in the sky's first colour or black, so any part the drawing
    // doesn't cover still has a colour.
    context->setFillColor(art.sky.gradient.empty() ? platform::GraphicsColor { 0, 0, 0, 1 } : cgColor(art.sky.gradient.front()));
    context->fill(Rect { 0, 0, static_cast<double>(pw), static_cast<double>(ph) });
    // The frame is in points and the bitmap in pixels: at a backing scale of 2 an offset of -2
    // becomes -4.
    context->draw(*source,
        { drawing.x * backingScale, drawing.y * backingScale, drawing.width * backingScale, drawing.height * backingScale });
    auto image = context->makeImage();
    if (!image)
        return std::nullopt;
    return StillPicture { image, composition->moves() || art.shootingStars.has_value() };
}

}
