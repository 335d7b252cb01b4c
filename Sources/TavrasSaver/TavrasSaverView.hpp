#pragma once

#include "Platform/Views/View.hpp"
#include "TavrasSaver/SaverMediaView.hpp"
#include "TavrasSaver/SaverServices.hpp"
#include "TavrasSaver/SaverSlideshowView.hpp"
#include "TavrasSaver/SaverSnapshotReading.hpp"

#include <memory>
#include <optional>

namespace tavras {

// The principal view of the screen-saver plug-in: shows the snapshot's look
// (or a built-in one, or a gradient) as a tree of layer-backed subviews built
// once, and only switches their motion on and off afterwards.
class TavrasSaverView : public platform::View {
public:
    static constexpr char const* className = "TavrasSaverView";
    static constexpr double animationTimeInterval = 3600;
    static constexpr double screenWidthWithoutScreen = 1440;
    static constexpr double scenePaceWhenCalm = 0.25;
    static constexpr double effectsPaceWhenCalm = 0.5;
    static constexpr RGBAColor lastResortAccent { 156, 123, 255, 255 };
    static constexpr char const* willStopNotification = "com.apple.screensaver.willstop";

    static std::shared_ptr<TavrasSaverView> make(platform::Rect frame, bool isPreview, SaverServices services = SaverServices::live());
    // As from an archive: the same, without observing the will-stop notification.
    static std::shared_ptr<TavrasSaverView> makeFromArchive(platform::Rect frame, bool isPreview, SaverServices services = SaverServices::live());
    ~TavrasSaverView() override;

    void startAnimation();
    void stopAnimation();
    bool hasConfigureSheet() const { return false; }
    void screenSaverWillStop();

    bool isPreview() const { return m_isPreview; }
    bool isRunning() const { return m_isRunning; }
    std::optional<SaverMovingView> const& sky() const { return m_sky; }
    std::shared_ptr<SaverMediaView> media() const { return m_media; }
    std::shared_ptr<SaverSlideshowView> slideshow() const { return m_slideshow; }
    std::optional<SaverMovingView> const& effects() const { return m_effects; }

    static std::optional<Look> fallbackLook(SaverCatalog const* catalog);
    // The preview's share of the main screen.
    static double sizeFactor(bool isPreview, double width, std::optional<double> screenWidth);

protected:
    TavrasSaverView(platform::Rect frame, bool isPreview, SaverServices services);

private:
    void build();
    void buildBackdrop(Look const& look, std::optional<SaverSnapshot> const& snapshot, std::optional<std::filesystem::path> const& folder,
        SaverCatalog const* catalog, double sizeFactor, bool calm);
    void showMedia(SaverMediaView::Content content, RGBAColor accent);
    void setRunning(bool running);

    SaverServices m_services;
    bool m_isPreview;
    std::optional<SaverMovingView> m_sky;
    std::shared_ptr<SaverMediaView> m_media;
    std::shared_ptr<SaverSlideshowView> m_slideshow;
    std::optional<SaverMovingView> m_effects;
    bool m_isRunning = false;
    int m_observer = 0;
};

}
