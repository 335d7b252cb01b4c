/*
 * Shows the saver's backdrop as a stack of layers: gradient, picture content and, for a video, a
 * player layer on top. The constructor builds the stack; layout sizes it and, for a picture,
 * starts a background decode whose result fills the content layer and hides the gradient. A
 * generation number lets a newer request override one still running. Playback depends on
 * wantsAnimation and on the view being in a window, so code that changes the flag has to call
 * applyPlayback afterwards.
 */
#include "TavrasSaver/SaverMediaView.hpp"

#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavrasSaver/SaverFrames.hpp"

#include <cmath>

namespace tavras {

namespace {

std::set<std::string> const& stillLayerActions()
{
    static std::set<std::string> const keys { "contents", "bounds", "position", "frame", "hidden" };
    return keys;
}

}

platform::ContentsGravity contentsGravity(MediaFit fit)
{
    switch (fit) {
    case MediaFit::fill: return platform::ContentsGravity::resizeAspectFill;
    case MediaFit::fit: return platform::ContentsGravity::resizeAspect;
    case MediaFit::stretch: return platform::ContentsGravity::resize;
    case MediaFit::center: return platform::ContentsGravity::center;
    }
    return platform::ContentsGravity::resizeAspectFill;
}

double saverBackingScale(platform::View const& view)
{
    if (auto window = view.window())
        return window->backingScaleFactor();
    if (auto screen = platform::Screens::main())
        return screen->backingScaleFactor();
    return 2;
}

std::shared_ptr<SaverMediaView> SaverMediaView::make(platform::Rect frame, Content content, RGBAColor accent)
{
    // The constructor is protected, out of reach of std::make_shared. The view has to be owned by
    // a shared pointer, because loadPicture takes a weak one from it.
    return std::shared_ptr<SaverMediaView>(new SaverMediaView(frame, std::move(content), accent));
}

SaverMediaView::SaverMediaView(platform::Rect frame, Content content, RGBAColor accent)
    : View(frame)
    , m_content(std::move(content))
    , m_gradientLayer(platform::GradientLayer::make())
    , m_contentLayer(platform::Layer::make())
{
    layer()->setBackgroundColor(platform::GraphicsColor { 0, 0, 0, 1 });
    layer()->setMasksToBounds(true);

    RGBAColor const black { 0, 0, 0, 255 };
    // Both ends are the accent mixed towards black, one by 0.85 and the other by 0.45, so the
    // first is the darker.
    m_gradientLayer->setColors({ cgColor(accent.mixed(black, 0.85)), cgColor(accent.mixed(black, 0.45)) });
    m_gradientLayer->setStartPoint({ 0.5, 0 });
    m_gradientLayer->setEndPoint({ 0.5, 1 });
    m_gradientLayer->setActions(stillLayerActions());
    m_contentLayer->setActions(stillLayerActions());
    layer()->addSublayer(m_gradientLayer);
    layer()->addSublayer(m_contentLayer);

    // Comes after both addSublayer calls, so that the player layer added by makePlayer lies above
    // the gradient and the content.
    if (auto const* picture = std::get_if<Picture>(&m_content))
        m_contentLayer->setContentsGravity(contentsGravity(picture->fit));
    else if (std::holds_alternative<Video>(m_content))
        makePlayer();
    setNeedsLayout();
}

platform::VideoGravity SaverMediaView::videoGravity(MediaFit fit, std::optional<CropRect> const& crop)
{
    // A cropped video ignores the chosen fit: videoFrame already sizes the layer so that the crop
    // covers the bounds, and the video has to fill that layer exactly.
    if (crop && !crop->isFull())
        return platform::VideoGravity::resize;
    switch (fit) {
    case MediaFit::fit: return platform::VideoGravity::resizeAspect;
    case MediaFit::stretch: return platform::VideoGravity::resize;
    // Video has no centred mode here, so center is shown like fill.
    case MediaFit::fill:
    case MediaFit::center: return platform::VideoGravity::resizeAspectFill;
    }
    return platform::VideoGravity::resizeAspectFill;
}

platform::Rect SaverMediaView::videoFrame(platform::Rect bounds, std::optional<CropRect> const& crop)
{
    if (!crop)
        return bounds;
    auto const c = crop->clamped();
    if (c.isFull())
        return bounds;
    // The layer grows until the crop alone measures the bounds: bounds of 800 by 600 with a crop
    // of x 0.25, y 0, width 0.5 and height 0.5 give a layer of 1600 by 1200.
    double const width = bounds.width / c.width;
    double const height = bounds.height / c.height;
    // The layer's y counts upwards, so the offset is the part of the video below the crop. In the
    // same example the origin is -400, -600.
    return { -c.x * width, -(1 - c.y - c.height) * height, width, height };
}

std::optional<CropRect> SaverMediaView::videoCrop() const
{
    auto const* video = std::get_if<Video>(&m_content);
    return video ? video->crop : std::nullopt;
}

void SaverMediaView::makePlayer()
{
    auto const* video = std::get_if<Video>(&m_content);
    if (!video)
        return;
    auto player = platform::QueuePlayer::make();
    player->setMuted(true);
    player->preventsDisplaySleepDuringVideoPlayback = false;
    player->automaticallyWaitsToMinimizeStalling = false;
    auto looper = std::make_unique<platform::PlayerLooper>(player, video->url);
    auto playerLayer = platform::PlayerLayer::make(player);
    playerLayer->setVideoGravity(videoGravity(video->fit, video->crop));
    playerLayer->setActions({ "bounds", "position", "frame" });
    layer()->addSublayer(playerLayer);
    m_player = std::move(player);
    m_looper = std::move(looper);
    m_playerLayer = std::move(playerLayer);
    m_gradientLayer->setHidden(true);
}

void SaverMediaView::layoutPlayer()
{
    if (!m_playerLayer || !std::holds_alternative<Video>(m_content) || bounds().width <= 0)
        return;
    platform::Transaction::Scope transaction;
    m_playerLayer->setFrame(videoFrame(bounds(), videoCrop()));
}

void SaverMediaView::layout()
{
    auto const b = bounds();
    // An unchanged size ends here, so repeated layout passes do not decode the picture again. The
    // negated test also turns away sizes that are not a number.
    if (!(b.width > 0 && b.height > 0) || (platform::Size { b.width, b.height } == m_renderedSize))
        return;
    m_renderedSize = { b.width, b.height };
    {
        platform::Transaction::Scope transaction;
        m_gradientLayer->setFrame(b);
        m_contentLayer->setFrame(b);
    }
    layoutPlayer();
    if (auto const* picture = std::get_if<Picture>(&m_content))
        loadPicture(picture->url, picture->crop);
}

void SaverMediaView::loadPicture(std::filesystem::path const& url, std::optional<CropRect> const& crop)
{
    // Each request takes a new number; the completion compares it, so a slow decode for an old
    // size cannot replace a newer one.
    int const request = ++m_generation;
    double const scale = saverBackingScale(*this);
    // The longer side in pixels, rounded up: 1440 by 900 points at scale 2 give 2880.
    int const maxPixelSize = static_cast<int>(std::ceil(std::max(bounds().width, bounds().height) * scale));
    // Held weakly, so that a running decode does not keep the view alive.
    std::weak_ptr<View> weakSelf = weak_from_this();
    platform::runInBackground([url, crop, maxPixelSize] { return SaverFrames::decode(url, maxPixelSize, crop, pictureFrameLimit); },
        [weakSelf, request](std::shared_ptr<SaverFrames const> frames) {
            auto self = std::static_pointer_cast<SaverMediaView>(weakSelf.lock());
            if (!self || self->m_generation != request)
                return;
            // A picture shown by an earlier request stays, with the gradient still hidden;
            // otherwise the gradient remains in view.
            if (!frames) {
                DebugLog::note("saver: couldn't decode the backdrop picture; showing the gradient");
                return;
            }
            frames->show(*self->m_contentLayer);
            {
                platform::Transaction::Scope transaction;
                self->m_gradientLayer->setHidden(true);
            }
            // show has just put new contents on the layer, so the pauser's flag is cleared before
            // applyPlayback decides whether they run or pause.
            self->m_pauser.isPaused = false;
            self->applyPlayback();
        });
}

void SaverMediaView::applyPlayback()
{
    // Both conditions must hold; a video is driven through its player, the other contents through
    // the pauser on the content layer.
    if (wantsAnimation && window()) {
        if (m_player)
            m_player->play();
        else
            m_pauser.resume(*m_contentLayer, 1);
    } else {
        if (m_player)
            m_player->pause();
        else
            m_pauser.pause(*m_contentLayer);
    }
}

void SaverMediaView::viewDidMoveToWindow()
{
    // Runs on entering and on leaving a window, since the window is half of the playback
    // condition.
    applyPlayback();
}

void SaverMediaView::suspend()
{
    // Set before applyPlayback, which would otherwise start playback again while the view is in a
    // window.
    wantsAnimation = false;
    applyPlayback();
    if (!m_player)
        return;
    m_player->pause();
    // Looping ends before the queue is emptied, and the layer lets go of the player before the
    // references are dropped.
    if (m_looper)
        m_looper->disableLooping();
    m_player->removeAllItems();
    if (m_playerLayer) {
        m_playerLayer->setPlayer(nullptr);
        m_playerLayer->removeFromSuperlayer();
    }
    // From here on applyPlayback takes the pauser branch; a video comes back only through another
    // makePlayer call.
    m_playerLayer.reset();
    m_looper.reset();
    m_player.reset();
}

}
