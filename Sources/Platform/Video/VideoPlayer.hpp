#pragma once

#include "Platform/Layers/Layer.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace tavras::platform {

class DisplayLink;
class VideoDecoder;

// A player of one video file at a time, silent here (there is no sound
// output). Its position follows the media clock while it plays; the file is
// decoded ahead on a thread of its own, and only the pictures asked for are
// made, within the still pictures' memory budget. A file that does not play
// shows nothing and harms nothing else.
class QueuePlayer : public std::enable_shared_from_this<QueuePlayer> {
public:
    static std::shared_ptr<QueuePlayer> make() { return std::shared_ptr<QueuePlayer>(new QueuePlayer); }
    ~QueuePlayer();

    bool isMuted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }
    bool preventsDisplaySleepDuringVideoPlayback = true;
    bool automaticallyWaitsToMinimizeStalling = true;

    std::optional<std::filesystem::path> currentItem() const { return m_item; }
    void replaceCurrentItem(std::optional<std::filesystem::path> item);
    void removeAllItems() { replaceCurrentItem(std::nullopt); }
    bool loops() const { return m_loops; }
    void setLoops(bool loops) { m_loops = loops; }

    void play();
    void pause();
    // 1 while playing, 0 while paused.
    float rate() const { return m_playing ? 1.0F : 0.0F; }

    // The picture due at the current time: the last one shown until the
    // next is ready, nothing before the first or when the item does not
    // play. With virtual time it waits for the picture due, so a frame at t
    // is the same on every run.
    ImageHandle currentPicture();
    // Asks for the picture due at a later media time (the display's next
    // frame) to be made ahead.
    void prepareFor(double mediaTime);

    struct FrameCounts {
        std::uint64_t decoded = 0;
        // Frames turned into pictures; the others were passed over.
        std::uint64_t converted = 0;
        bool operator==(FrameCounts const&) const = default;
    };
    FrameCounts frameCounts() const;

private:
    QueuePlayer();
    double itemTime(double mediaTime) const;
    VideoDecoder& decoder();
    std::optional<std::filesystem::path> m_item;
    std::unique_ptr<VideoDecoder> m_decoder;
    ImageHandle m_picture;
    bool m_muted = false;
    bool m_loops = false;
    bool m_playing = false;
    double m_startedAt = 0;
    double m_heldAt = 0;
};

// Plays an item again and again through a queue player.
class PlayerLooper {
public:
    PlayerLooper(std::shared_ptr<QueuePlayer> player, std::filesystem::path item);
    void disableLooping();

private:
    std::weak_ptr<QueuePlayer> m_player;
};

enum class VideoGravity { resizeAspect, resizeAspectFill, resize };

// Shows its player's picture. The picture is brought up to date on the
// main run loop once per display frame while it is in a layer tree, and the
// next frame's picture asked for ahead.
class PlayerLayer : public Layer {
public:
    static std::shared_ptr<PlayerLayer> make(std::shared_ptr<QueuePlayer> player);
    ~PlayerLayer() override;

    std::shared_ptr<QueuePlayer> player() const;
    void setPlayer(std::shared_ptr<QueuePlayer> player);
    VideoGravity videoGravity() const;
    void setVideoGravity(VideoGravity gravity);
    // Fetches the player's current picture into the contents.
    void refresh();

protected:
    PlayerLayer() = default;

private:
    std::shared_ptr<QueuePlayer> m_player;
    VideoGravity m_gravity = VideoGravity::resizeAspect;
    std::shared_ptr<DisplayLink> m_link;
};

}
