/*
 * Plays one video file through a decoder made when a picture is first needed, and shows the result
 * in a layer. The position is the media clock's time less m_startedAt while playing, and m_heldAt
 * while paused, so play() and pause() turn one into the other. A display link on the main run loop
 * drives refresh(), which shows the picture due now and then has the next frame's one requested.
 */
#include "Platform/Video/VideoPlayer.hpp"

#include "Platform/ImageSource.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Video/VideoDecoder.hpp"
#include "Platform/Views/Screen.hpp"

#include <algorithm>

namespace tavras::platform {

namespace {

// How long, in real time, a player on virtual time waits for a picture
// before it shows the last one again: far beyond any frame's decoding.
constexpr double virtualTimeWait = 20;

}

QueuePlayer::QueuePlayer() = default;
QueuePlayer::~QueuePlayer() = default;

// The decoder and the picture belong to the old file, so both go with it. Setting both times puts
// the new item at 0 whether the player is playing or paused.
void QueuePlayer::replaceCurrentItem(std::optional<std::filesystem::path> item)
{
    m_item = std::move(item);
    m_decoder.reset();
    m_picture.reset();
    m_heldAt = 0;
    m_startedAt = MediaClock::now();
}

void QueuePlayer::play()
{
    if (m_playing)
        return;
    m_playing = true;
    // Moves the start back by what was already played: held at 4 with the clock at 100, the start
    // is 96, so at 101 the item is at 5.
    m_startedAt = MediaClock::now() - m_heldAt;
}

void QueuePlayer::pause()
{
    if (!m_playing)
        return;
    // Read before m_playing is cleared, as itemTime() would otherwise return the old m_heldAt.
    m_heldAt = itemTime(MediaClock::now());
    m_playing = false;
}

double QueuePlayer::itemTime(double mediaTime) const
{
    return std::max(0.0, m_playing ? mediaTime - m_startedAt : m_heldAt);
}

// Callers check m_item first, since it is dereferenced here.
VideoDecoder& QueuePlayer::decoder()
{
    if (!m_decoder)
        m_decoder = std::make_unique<VideoDecoder>(*m_item, defaultDecodeBudget);
    return *m_decoder;
}

ImageHandle QueuePlayer::currentPicture()
{
    if (!m_item)
        return nullptr;
    double const t = itemTime(MediaClock::now());
    auto& decoder = this->decoder();
    auto shown = decoder.shown();
    if (!shown.isDue(t) && MediaClock::isVirtual()) {
        decoder.request(t, m_loops);
        decoder.waitUntilServed(virtualTimeWait);
        // The earlier value was a copy from before the wait. If the wait timed out, the check
        // below may still leave the last picture in place.
        shown = decoder.shown();
    }
    // Live, a picture that came late is still the newest there is.
    if (shown.picture && shown.from <= t)
        m_picture = shown.picture;
    return m_picture;
}

void QueuePlayer::prepareFor(double mediaTime)
{
    if (!m_item)
        return;
    double const t = itemTime(mediaTime);
    auto& decoder = this->decoder();
    if (!decoder.shown().isDue(t))
        decoder.request(t, m_loops);
}

QueuePlayer::FrameCounts QueuePlayer::frameCounts() const
{
    // Asks m_decoder directly, so that counting does not make a decoder; the counts start again at
    // zero with a new item.
    if (!m_decoder)
        return {};
    auto const counts = m_decoder->counts();
    return { counts.decoded, counts.converted };
}

PlayerLooper::PlayerLooper(std::shared_ptr<QueuePlayer> player, std::filesystem::path item)
    : m_player(player)
{
    player->replaceCurrentItem(std::move(item));
    player->setLoops(true);
}

void PlayerLooper::disableLooping()
{
    if (auto player = m_player.lock())
        player->setLoops(false);
}

std::shared_ptr<PlayerLayer> PlayerLayer::make(std::shared_ptr<QueuePlayer> player)
{
    auto layer = std::shared_ptr<PlayerLayer>(new PlayerLayer);
    layer->m_player = std::move(player);
    // The layer owns the link, so a callback holding the layer strongly would keep both alive for
    // good.
    std::weak_ptr<PlayerLayer> weakLayer = layer;
    auto tick = [weakLayer](DisplayLink&) {
        if (auto layer = weakLayer.lock())
            layer->refresh();
    };
    auto screen = Screens::main();
    layer->m_link = screen ? screen->displayLink(tick) : std::make_shared<DisplayLink>(60, tick);
    layer->m_link->setPreferredFrameRateRange({ 15, 30, 30 });
    RunLoop::main().add(layer->m_link);
    return layer;
}

PlayerLayer::~PlayerLayer()
{
    // The run loop was handed the link as well, so letting go of m_link alone need not end it.
    if (m_link)
        m_link->invalidate();
}

std::shared_ptr<QueuePlayer> PlayerLayer::player() const
{
    return read(m_player);
}

void PlayerLayer::setPlayer(std::shared_ptr<QueuePlayer> player)
{
    write(m_player, std::move(player));
}

VideoGravity PlayerLayer::videoGravity() const
{
    return read(m_gravity);
}

void PlayerLayer::setVideoGravity(VideoGravity gravity)
{
    write(m_gravity, gravity);
    switch (gravity) {
    case VideoGravity::resizeAspect: setContentsGravity(ContentsGravity::resizeAspect); break;
    case VideoGravity::resizeAspectFill: setContentsGravity(ContentsGravity::resizeAspectFill); break;
    case VideoGravity::resize: setContentsGravity(ContentsGravity::resize); break;
    }
}

void PlayerLayer::refresh()
{
    auto player = this->player();
    // Outside a layer tree nothing is fetched or requested, so this layer causes no decoding
    // there.
    if (!player || !superlayer())
        return;
    if (auto picture = player->currentPicture(); picture && picture != contents())
        setContents(std::move(picture));
    player->prepareFor(m_link->targetTimestamp());
}

}
