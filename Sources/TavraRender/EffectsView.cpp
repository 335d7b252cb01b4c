/*
 * Keeps one layer per effect kind in step with a list of kinds and intensities. apply compares the
 * list with m_layers and adds, drops or retunes layers, while layout discards them all and applies
 * the list again when the size differs from m_renderedSize. Clearing m_renderedSize and asking for
 * layout is therefore how a full rebuild is requested. Fog and clouds are plain layers; the other
 * kinds run inside a FramePacedEmitter whose host is the layer shown. applyEffectsState has to
 * follow the adding of layers, since it sets whether they are hidden, paused or running.
 */
#include "TavraRender/EffectsView.hpp"

#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "Platform/Text.hpp"
#include "TavraRender/DriftingBands.hpp"
#include "TavraRender/EffectEmitters.hpp"
#include "TavraRender/FramePacedEmitter.hpp"
#include "TavraRender/RenderSupport.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

    constexpr double fullFrameRate = 60;
    constexpr double fireworksMargin = 40;
    constexpr double wakeSteppingSeconds = 8.0;

    std::string sizeText(platform::Size size)
    {
        return "(" + platform::swiftDescription(size.width) + ", " + platform::swiftDescription(size.height) + ")";
    }

    bool isBand(EffectKind kind) { return kind == EffectKind::fog || kind == EffectKind::clouds; }

}

std::shared_ptr<EffectsView> EffectsView::make(platform::Rect frame, DebugLog::Log& log)
{
    return std::shared_ptr<EffectsView>(new EffectsView(frame, log));
}

EffectsView::EffectsView(platform::Rect frame, DebugLog::Log& log)
    : View(frame)
    , m_log(log)
{
    layer()->setMasksToBounds(true);
    setNeedsLayout();
}

EffectsView::~EffectsView()
{
    // The window is held weakly and may already be gone; if it still lives, it must drop the
    // observer this view registered.
    if (auto window = m_observedWindow.lock())
        window->removeScreenObserver(m_screenObserver);
    for (auto& [kind, emitter] : m_emitters)
        emitter->setRunning(false);
}

// Works only while a shared_ptr owns the view, so neither the constructor nor the destructor may
// call it.
std::shared_ptr<platform::View> EffectsView::self()
{
    return shared_from_this();
}

std::shared_ptr<platform::Layer> EffectsView::effectLayer(EffectKind kind) const
{
    auto found = m_layers.find(kind);
    return found == m_layers.end() ? nullptr : found->second;
}

std::shared_ptr<FramePacedEmitter> EffectsView::emitter(EffectKind kind) const
{
    auto found = m_emitters.find(kind);
    return found == m_emitters.end() ? nullptr : found->second;
}

bool EffectsView::isPaused(EffectKind kind) const
{
    auto found = m_pausers.find(kind);
    return found != m_pausers.end() && found->second.isPaused;
}

void EffectsView::apply(std::vector<EffectLayer> effects)
{
    // The old intensities are noted before the list is replaced, so that a kind whose intensity
    // did not change is left untouched below.
    std::map<EffectKind, double> before;
    for (auto const& entry : m_effects)
        before.emplace(entry.kind, entry.intensity);
    m_effects = std::move(effects);
    // The new list is kept even at rest; setResting(false) builds the layers from it.
    if (m_isResting)
        return;
    // Either no usable size has been laid out yet or a rebuild is pending. In both cases layout
    // builds everything from the stored list.
    if (m_renderedSize == platform::Size {}) {
        setNeedsLayout();
        return;
    }
    // Collected first, because removeLayer erases from m_layers and would invalidate the iterator
    // of the loop over it.
    std::vector<EffectKind> dropped;
    for (auto const& [kind, shown] : m_layers) {
        if (std::none_of(m_effects.begin(), m_effects.end(), [shownKind = kind](EffectLayer const& entry) { return entry.kind == shownKind; }))
            dropped.push_back(kind);
    }
    for (EffectKind kind : dropped)
        removeLayer(kind);
    for (auto const& entry : m_effects) {
        if (m_layers.contains(entry.kind)) {
            auto old = before.find(entry.kind);
            if (old == before.end() || old->second != entry.intensity)
                setIntensity(entry);
        } else {
            addLayer(entry);
        }
    }
    applyEffectsState();
}

void EffectsView::removeLayer(EffectKind kind)
{
    if (auto found = m_layers.find(kind); found != m_layers.end()) {
        found->second->removeFromSuperlayer();
        m_layers.erase(found);
    }
    m_pausers.erase(kind);
    if (auto found = m_emitters.find(kind); found != m_emitters.end()) {
        found->second->setRunning(false);
        m_emitters.erase(found);
    }
}

void EffectsView::addLayer(EffectLayer const& entry)
{
    platform::Transaction::Scope transaction;
    platform::Rect const area = bounds();
    std::shared_ptr<platform::Layer> shown;
    if (isBand(entry.kind)) {
        auto window = this->window();
        double const scale = window ? window->backingScaleFactor() : 1;
        shown = entry.kind == EffectKind::fog ? DriftingBands::makeFog(area.size(), scale) : DriftingBands::makeClouds(area.size(), scale);
    } else {
        std::shared_ptr<platform::Layer> particles;
        if (entry.kind == EffectKind::fireworks)
            particles = FireworksLayer::make(area.size(), fireworksMargin, m_pace < 1, fireworkSeeds);
        else
            particles = EffectEmitters::makeEmitter(entry.kind, area.size());
        // The step-back lowers the frame rate, so 0.5 asks for 30 frames per second. The pace is
        // handed over at construction, which is why setPace rebuilds while setStepBack can work in
        // place.
        auto paced = FramePacedEmitter::make(particles, area, self(), fullFrameRate * m_stepBack, m_pace);
        m_emitters[entry.kind] = paced;
        shown = paced->host();
    }
    shown->setFrame(area);
    layer()->addSublayer(shown);
    m_layers[entry.kind] = shown;
    // Comes last because setIntensity looks the kind up in both m_layers and m_emitters.
    setIntensity(entry);
}

void EffectsView::setIntensity(EffectLayer const& entry)
{
    auto shown = m_layers.find(entry.kind);
    if (shown == m_layers.end())
        return;
    // Negative and NaN intensities become 0, and values above 1 become 1.
    double const v = entry.intensity > 0 ? std::min(entry.intensity, 1.0) : 0;
    if (auto paced = m_emitters.find(entry.kind); paced != m_emitters.end()) {
        platform::Transaction::Scope transaction;
        // The square root lifts weak effects: intensity 0.25 gives strength 0.5. With pace 1 and
        // step-back 0.5, the birth rate of an emitter layer is then 0.25.
        float const strength = std::sqrt(static_cast<float>(v));
        auto const& particles = paced->second->layer();
        if (auto emitter = std::dynamic_pointer_cast<platform::EmitterLayer>(particles))
            emitter->setBirthRate(strength * static_cast<float>(m_pace * m_stepBack));
        else
            FireworksLayer::setStrength(strength, *particles);
        return;
    }
    // Intensity alone does not make a band vanish: 0 gives opacity 0.25, 0.5 gives 0.625 and 1
    // gives 1.
    shown->second->setOpacity(static_cast<float>(0.25 + (0.75 * v)));
}

void EffectsView::setEffects(bool visible, bool animating)
{
    m_showsEffects = visible;
    m_animatesEffects = animating;
    applyEffectsState();
}

void EffectsView::applyEffectsState()
{
    // Outside a window nothing runs unless m_runsOffscreen is set. That flag is only read here, so
    // a change to it counts from the next call.
    bool const running = m_showsEffects && m_animatesEffects && (window() || m_runsOffscreen);
    std::string kinds;
    for (auto const& [kind, shown] : m_layers)
        kinds += (kinds.empty() ? "\"" : ", \"") + std::string(platform::rawValue(kind)) + "\"";
    auto const free = std::count_if(m_emitters.begin(), m_emitters.end(), [](auto const& entry) { return entry.second->runsFree(); });
    m_log.note("effects running=" + std::string(running ? "true" : "false") + " layers=[" + kinds + "] size=" + sizeText(m_renderedSize) + " emitters "
        + std::to_string(free) + " free, " + std::to_string(static_cast<std::ptrdiff_t>(m_emitters.size()) - free) + " stepped");

    for (auto const& [kind, shown] : m_layers) {
        // Hiding depends on visibility alone, so effects that are visible but not animating stay
        // on screen as a frozen picture.
        shown->setHidden(!m_showsEffects);
        LayerPauser pauser = m_pausers.contains(kind) ? m_pausers[kind] : LayerPauser {};
        if (running && pauser.isPaused)
            pauser.resume(*shown, 1);
        else if (!running && !pauser.isPaused)
            pauser.pause(*shown);
        // The pauser was worked on as a copy. Without storing it back, the next call would not
        // know that the layer is paused and would pause it again.
        m_pausers[kind] = pauser;
        if (auto paced = m_emitters.find(kind); paced != m_emitters.end())
            paced->second->setRunning(running);
    }
}

void EffectsView::layout()
{
    platform::Size const size = bounds().size();
    // The negated comparisons also reject NaN. An empty view keeps its effect list and waits for a
    // usable size.
    if (!(size.width > 0) || !(size.height > 0) || size == m_renderedSize)
        return;
    if (!m_layers.empty())
        m_log.note("effects rebuilt: " + m_rebuildReason.value_or("size " + sizeText(m_renderedSize) + " -> " + sizeText(size)));
    m_rebuildReason.reset();
    m_renderedSize = size;
    removeEffectLayers();
    // The list is taken out and m_effects emptied, since a moved-from vector has no guaranteed
    // content. With no layers left, apply then adds each kind afresh, and m_renderedSize must
    // already be set or it would only ask for another layout.
    auto taken = std::move(m_effects);
    m_effects.clear();
    apply(std::move(taken));
}

void EffectsView::removeEffectLayers()
{
    for (auto const& [kind, shown] : m_layers)
        shown->removeFromSuperlayer();
    m_layers.clear();
    m_pausers.clear();
    for (auto const& [kind, paced] : m_emitters)
        paced->setRunning(false);
    m_emitters.clear();
}

void EffectsView::setPace(double pace)
{
    if (pace == m_pace)
        return;
    m_rebuildReason = "pace " + platform::swiftDescription(m_pace) + " -> " + platform::swiftDescription(pace);
    m_pace = pace;
    layer()->setSpeed(static_cast<float>(pace));
    // The bounds have not changed, so without clearing this, layout would return early and keep
    // the layers built for the old pace.
    m_renderedSize = {};
    setNeedsLayout();
}

void EffectsView::setStepBack(double stepBack)
{
    if (stepBack == m_stepBack)
        return;
    m_log.note("effects step back " + platform::swiftDescription(m_stepBack) + " -> " + platform::swiftDescription(stepBack) + ", in place");
    m_stepBack = stepBack;
    // m_stepBack must be set before this loop, since setIntensity reads it for the birth rate. At
    // rest no layers are found and nothing happens; addLayer uses the new value later.
    for (auto const& entry : m_effects) {
        setIntensity(entry);
        if (auto paced = m_emitters.find(entry.kind); paced != m_emitters.end())
            paced->second->setFrameRate(fullFrameRate * m_stepBack, self());
    }
}

void EffectsView::viewDidMoveToWindow()
{
    if (auto old = m_observedWindow.lock())
        old->removeScreenObserver(m_screenObserver);
    m_observedWindow.reset();
    if (auto window = this->window()) {
        m_observedWindow = window;
        // The observer holds the view weakly; a strong pointer would keep the view alive as long
        // as the window keeps the observer.
        m_screenObserver = window->addScreenObserver([weak = std::weak_ptr<View>(self())] {
            if (auto view = std::static_pointer_cast<EffectsView>(weak.lock()))
                view->screenChanged();
        });
    }
    rebuildIfPacingChanged();
    applyEffectsState();
}

void EffectsView::screenChanged()
{
    // Stopped first, so that applyEffectsState starts them anew on the changed screen.
    for (auto const& [kind, paced] : m_emitters)
        paced->setRunning(false);
    rebuildIfPacingChanged();
    applyEffectsState();
}

void EffectsView::rebuildIfPacingChanged()
{
    auto view = self();
    for (auto const& [kind, paced] : m_emitters) {
        // One unsuited emitter is enough, because the rebuild replaces all layers.
        if (!paced->suits(view)) {
            m_rebuildReason = "a display of another refresh rate";
            m_renderedSize = {};
            setNeedsLayout();
            return;
        }
    }
}

void EffectsView::setResting(bool resting)
{
    if (resting == m_isResting)
        return;
    m_isResting = resting;
    auto own = layer();
    if (!resting) {
        // The layers are brought back before the fade in, so there is something to show. The list
        // is passed as a copy, as apply overwrites m_effects.
        apply(m_effects);
        fadeForRest(*own, 1);
        return;
    }
    auto window = this->window();
    // Fading is only worth it when somebody could see it; otherwise the layers go at once.
    if (window && window->isVisible() && m_showsEffects && m_animatesEffects) {
        fadeForRest(*own, 0, [weak = std::weak_ptr<View>(self())] {
            auto view = std::static_pointer_cast<EffectsView>(weak.lock());
            // The view may have been woken during the fade, and then its layers are in use again
            // and must stay.
            if (view && view->m_isResting)
                view->removeEffectLayers();
        });
        return;
    }
    own->setOpacity(0);
    removeEffectLayers();
}

void EffectsView::wakeDisplay()
{
    if (m_emitters.empty())
        return;
    m_log.note("effects: stepped for " + platform::swiftDescription(wakeSteppingSeconds) + " s, somebody is watching again");
    for (auto const& [kind, paced] : m_emitters)
        paced->stepForAWhile(wakeSteppingSeconds, self());
}

}
