/*
 * Builds the saver's view tree once from a snapshot, a catalog and optional services, then
 * switches its motion on and off. `build` settles on a look, `buildBackdrop` makes one backdrop
 * for it, as a media view, a slideshow or a sky, and effects go on top. Whatever cannot be shown
 * falls through to a gradient, so the view is not left bare. Everything is built at rest;
 * `setRunning` is the one switch that passes the running state to the parts that exist.
 */
#include "TavrasSaver/TavrasSaverView.hpp"

#include "Platform/DistributedNotifications.hpp"
#include "TavraRender/DebugLog.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

constexpr auto resizesWithView = platform::Autoresizing::flexibleWidth | platform::Autoresizing::flexibleHeight;

char const* text(bool value)
{
    return value ? "true" : "false";
}

// Without a folder, as when no snapshot was loaded, no file is found and the caller goes on to its
// fallback.
std::optional<std::filesystem::path> fileIn(std::optional<std::filesystem::path> const& folder, std::string const& file)
{
    return folder ? SaverSnapshotReading::url(file, *folder) : std::nullopt;
}

}

std::shared_ptr<TavrasSaverView> TavrasSaverView::make(platform::Rect frame, bool isPreview, SaverServices services)
{
    auto view = makeFromArchive(frame, isPreview, std::move(services));
    // The constructor is protected, which rules out `make_shared`; `build` runs as a separate step
    // once the object is owned.
    std::weak_ptr<TavrasSaverView> weakView = view;
    // The callback holds the view weakly, so the registration does not keep it alive and the
    // destructor can still run and remove it.
    view->m_observer = platform::DistributedNotificationCenter::addObserver(willStopNotification, [weakView](std::string const&) {
        if (auto view = weakView.lock())
            view->screenSaverWillStop();
    });
    return view;
}

std::shared_ptr<TavrasSaverView> TavrasSaverView::makeFromArchive(platform::Rect frame, bool isPreview, SaverServices services)
{
    auto view = std::shared_ptr<TavrasSaverView>(new TavrasSaverView(frame, isPreview, std::move(services)));
    view->build();
    return view;
}

TavrasSaverView::TavrasSaverView(platform::Rect frame, bool isPreview, SaverServices services)
    : View(frame)
    , m_services(std::move(services))
    , m_isPreview(isPreview)
{
    layer()->setBackgroundColor(platform::GraphicsColor { 0, 0, 0, 1 });
}

TavrasSaverView::~TavrasSaverView()
{
    // 0 means no observer was added, as for a view from `makeFromArchive`.
    if (m_observer != 0)
        platform::DistributedNotificationCenter::removeObserver(m_observer);
}

std::optional<Look> TavrasSaverView::fallbackLook(SaverCatalog const* catalog)
{
    if (!catalog)
        return std::nullopt;
    auto const& looks = catalog->looks;
    // The first look with a scene wins, since it needs no file from a snapshot; failing that the
    // first look of any kind, and nothing for a missing or empty catalog.
    if (auto scene = std::ranges::find_if(looks, [](Look const& look) { return look.backdrop.kind == Backdrop::Kind::scene; }); scene != looks.end())
        return *scene;
    if (looks.empty())
        return std::nullopt;
    return looks.front();
}

double TavrasSaverView::sizeFactor(bool isPreview, double width, std::optional<double> screenWidth)
{
    if (!isPreview)
        return 1;
    double const screen = screenWidth.value_or(screenWidthWithoutScreen);
    // A preview 288 wide on a screen of 1440 gives 0.2. A screen width of 1 or less is not divided
    // by, and the clamp keeps the result from 0.1 to 1.
    double const w = screen > 1 ? width / screen : width;
    return std::clamp(w, 0.1, 1.0);
}

void TavrasSaverView::showMedia(SaverMediaView::Content content, RGBAColor accent)
{
    m_media = SaverMediaView::make(bounds(), std::move(content), accent);
    m_media->setAutoresizingMask(resizesWithView);
    addSubviewBelowAll(m_media);
}

void TavrasSaverView::build()
{
    // Each service is a function that may be unset, so it is tested before it is called. The
    // handle stays in a local to keep the catalog alive while the plain pointer is used.
    auto const catalogHandle = m_services.catalog ? m_services.catalog() : nullptr;
    SaverCatalog const* catalog = catalogHandle.get();

    std::optional<SaverSnapshotReading::Loaded> loaded;
    if (auto bundle = m_services.bundle ? m_services.bundle() : std::nullopt)
        loaded = SaverSnapshotReading::load(*bundle);
    std::optional<Look> look;
    if (loaded)
        look = loaded->snapshot.look;
    // The look's scene and companion names can only be checked against a catalog; without one the
    // look is taken as read.
    if (look && catalog) {
        try {
            look->validate(catalog->sceneIDs, catalog->companionIDs);
        } catch (std::exception const& error) {
            DebugLog::note(std::string("saver: snapshot look rejected: ") + error.what());
            look.reset();
            // The whole snapshot goes with its look, so that the fallback look is not combined
            // with the rejected snapshot's files or its wallpaper setting.
            loaded.reset();
        }
    }
    std::optional<SaverSnapshot> snapshot;
    std::optional<std::filesystem::path> folder;
    if (loaded) {
        snapshot = loaded->snapshot;
        folder = loaded->folder;
    }

    if (!look)
        look = fallbackLook(catalog);
    if (!look) {
        // With neither a snapshot nor a catalog look there is no accent to take and there are no
        // effects to add, so building ends here.
        showMedia(SaverMediaView::Gradient {}, lastResortAccent);
        return;
    }
    bool const calm = m_services.reducesMotion && m_services.reducesMotion();
    // Calming comes before the backdrop and effects are built, because both read from this look.
    if (calm && m_services.calmedLook)
        look = m_services.calmedLook(*look);

    DebugLog::note("saver: showing " + look->id + " preview=" + text(m_isPreview) + " snapshot=" + text(snapshot.has_value()) + " calm=" + text(calm));

    auto const screenWidth = m_services.mainScreenWidth ? m_services.mainScreenWidth() : std::nullopt;
    buildBackdrop(*look, snapshot, folder, catalog, sizeFactor(m_isPreview, bounds().width, screenWidth), calm);

    if (!look->effects.empty() && m_services.makeEffects) {
        auto effects = m_services.makeEffects(bounds());
        effects.view->setAutoresizingMask(resizesWithView);
        effects.setPace(calm ? effectsPaceWhenCalm : 1);
        auto layers = look->effects;
        if (calm && m_services.calmedEffects)
            layers = m_services.calmedEffects(layers);
        effects.apply(layers);
        // The second flag is the running state that `setRunning` passes later; false keeps the
        // effects still until the animation starts.
        effects.setEffects(true, false);
        // Added after the backdrop, so the effects lie over it.
        addSubview(effects.view);
        m_effects = std::move(effects);
    }
}

void TavrasSaverView::buildBackdrop(Look const& look, std::optional<SaverSnapshot> const& snapshot, std::optional<std::filesystem::path> const& folder,
    SaverCatalog const* catalog, double factor, bool calm)
{
    // A snapshot that hides the backdrop is treated as a desktop one, whatever its look says. In
    // the switch below, a case returns once it has shown something and breaks to reach the
    // gradient at the end.
    Backdrop const backdrop = snapshot && !snapshot->showsBackdrop ? Backdrop::desktop() : look.backdrop;
    switch (backdrop.kind) {
    case Backdrop::Kind::media:
        if (backdrop.media) {
            if (auto url = fileIn(folder, backdrop.media->file)) {
                auto const& reference = *backdrop.media;
                if (reference.kind == MediaKind::video)
                    showMedia(SaverMediaView::Video { *url, reference.fit, reference.crop }, look.accent);
                else
                    showMedia(SaverMediaView::Picture { *url, reference.fit, reference.crop }, look.accent);
                return;
            }
        }
        break;
    case Backdrop::Kind::desktop:
        if (folder && snapshot) {
            if (auto url = SaverSnapshotReading::url(snapshot->wallpaperFile, *folder)) {
                showMedia(SaverMediaView::Picture { *url, MediaFit::fill, std::nullopt }, look.accent);
                return;
            }
        }
        break;
    case Backdrop::Kind::slideshow: {
        std::vector<SaverSlideshowView::Slide> slides;
        for (auto const& entry : backdrop.slides.value_or(std::vector<MediaReference> {})) {
            // Slides are pictures only; entries of another kind, and those whose file cannot be
            // opened, are left out without ending the show.
            if (!MediaKinds::pictures().contains(entry.kind))
                continue;
            if (auto url = fileIn(folder, entry.file))
                slides.push_back({ *url, entry.fit, entry.crop });
        }
        if (slides.empty())
            break;
        // A backdrop made of a built-in photo stays still even when motion is not reduced.
        bool const still = calm || backdrop.builtInPhotoFile().has_value();
        m_slideshow = SaverSlideshowView::make(bounds(), std::move(slides), backdrop.slideSeconds, still);
        m_slideshow->setAutoresizingMask(resizesWithView);
        m_slideshow->wantsAnimation = m_isRunning;
        m_slideshow->applyPlayback();
        addSubviewBelowAll(m_slideshow);
        return;
    }
    case Backdrop::Kind::scene: {
        if (!catalog || !m_services.makeSky)
            break;
        std::optional<std::string> sceneID;
        // A scene the catalog does not know is replaced by its first scene; only an empty catalog
        // leaves none.
        if (backdrop.sceneID && catalog->sceneIDs.contains(*backdrop.sceneID))
            sceneID = backdrop.sceneID;
        else if (!catalog->scenes.empty())
            sceneID = catalog->scenes.front();
        if (!sceneID)
            break;
        std::optional<double> pixelScale;
        if (m_isPreview) {
            double const artScale = catalog->pixelScale ? catalog->pixelScale(*sceneID).value_or(1) : 1;
            // Only a preview sets its own scale, in whole steps of at least 1: a factor of 0.2
            // with an art scale of 8 gives 1.6, rounded to 2. Otherwise `makeSky` gets no value.
            pixelScale = std::max(1.0, std::round(factor * artScale));
        }
        auto sky = m_services.makeSky(bounds(), *catalog, *sceneID, pixelScale);
        if (!sky)
            break;
        sky->view->setAutoresizingMask(resizesWithView);
        sky->setEffects(true, false);
        if (calm)
            sky->setPace(scenePaceWhenCalm);
        addSubview(sky->view);
        m_sky = std::move(sky);
        return;
    }
    }
    // Reached when a file, slide, catalog or sky was missing; the gradient still carries the
    // look's accent.
    showMedia(SaverMediaView::Gradient {}, look.accent);
}

void TavrasSaverView::startAnimation()
{
    setRunning(true);
}

void TavrasSaverView::stopAnimation()
{
    setRunning(false);
}

void TavrasSaverView::setRunning(bool running)
{
    // Parts that were not built are skipped, so this may be called whichever backdrop was chosen,
    // and repeated calls with the same value are allowed.
    m_isRunning = running;
    if (m_sky)
        m_sky->setEffects(true, running);
    if (m_effects)
        m_effects->setEffects(true, running);
    if (m_media) {
        m_media->wantsAnimation = running;
        // The video player is made on the first start, not while building, so a view that never
        // runs has none from here. Later starts find it and do not make another.
        if (running && std::holds_alternative<SaverMediaView::Video>(m_media->content()) && !m_media->player()) {
            m_media->makePlayer();
            m_media->layoutPlayer();
        }
        // Playback is applied last, after the wish is set and a player exists to act on it.
        m_media->applyPlayback();
    }
    if (m_slideshow) {
        m_slideshow->wantsAnimation = running;
        m_slideshow->applyPlayback();
    }
}

void TavrasSaverView::screenSaverWillStop()
{
    // The notification is sent across the system, so a preview hears it too, and must keep
    // playing.
    if (m_isPreview)
        return;
    // Motion stops first, then the media and slideshow are suspended, which `stopAnimation` alone
    // does not do.
    setRunning(false);
    if (m_media)
        m_media->suspend();
    if (m_slideshow)
        m_slideshow->suspend();
}

}
