#pragma once

#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Video/VideoPlayer.hpp"
#include "Platform/Views/View.hpp"
#include "TavraKit/MediaReference.hpp"
#include "TavraKit/RGBAColor.hpp"
#include "TavraRender/LayerPauser.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

namespace tavras {

// The saver's backdrop of one picture (still or animated), a looping silent
// video, or a gradient from the look's accent, which lies underneath so that
// a broken picture degrades to a calm colour instead of black. A video hides
// the gradient as soon as its player exists: one that does not play shows
// black.
class SaverMediaView : public platform::View {
public:
    struct Picture {
        std::filesystem::path url;
        MediaFit fit = MediaFit::fill;
        std::optional<CropRect> crop;
        bool operator==(Picture const&) const = default;
    };
    struct Video {
        std::filesystem::path url;
        MediaFit fit = MediaFit::fill;
        std::optional<CropRect> crop;
        bool operator==(Video const&) const = default;
    };
    struct Gradient {
        bool operator==(Gradient const&) const = default;
    };
    using Content = std::variant<Picture, Video, Gradient>;

    static constexpr int pictureFrameLimit = 240;

    static std::shared_ptr<SaverMediaView> make(platform::Rect frame, Content content, RGBAColor accent);

    Content const& content() const { return m_content; }
    std::shared_ptr<platform::GradientLayer> gradientLayer() const { return m_gradientLayer; }
    std::shared_ptr<platform::Layer> contentLayer() const { return m_contentLayer; }
    std::shared_ptr<platform::PlayerLayer> playerLayer() const { return m_playerLayer; }
    std::shared_ptr<platform::QueuePlayer> player() const { return m_player; }
    int generation() const { return m_generation; }

    bool wantsAnimation = false;
    void applyPlayback();
    void makePlayer();
    void layoutPlayer();
    // Stops and releases the video player; the picture stays.
    void suspend();

    // Where the player layer lies so that the crop fills the bounds; the
    // crop's y counts from the top of the video.
    static platform::Rect videoFrame(platform::Rect bounds, std::optional<CropRect> const& crop);
    static platform::VideoGravity videoGravity(MediaFit fit, std::optional<CropRect> const& crop);

protected:
    SaverMediaView(platform::Rect frame, Content content, RGBAColor accent);
    void layout() override;
    void viewDidMoveToWindow() override;

private:
    void loadPicture(std::filesystem::path const& url, std::optional<CropRect> const& crop);
    std::optional<CropRect> videoCrop() const;

    Content m_content;
    std::shared_ptr<platform::GradientLayer> m_gradientLayer;
    std::shared_ptr<platform::Layer> m_contentLayer;
    std::shared_ptr<platform::PlayerLayer> m_playerLayer;
    std::shared_ptr<platform::QueuePlayer> m_player;
    std::unique_ptr<platform::PlayerLooper> m_looper;
    LayerPauser m_pauser;
    platform::Size m_renderedSize;
    int m_generation = 0;
};

platform::ContentsGravity contentsGravity(MediaFit fit);
// The backing scale of a view's window, else of the main screen, else 2.
double saverBackingScale(platform::View const& view);

}
