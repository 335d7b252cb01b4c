#pragma once

#include "Platform/Views/View.hpp"
#include "TavraKit/EffectLayer.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavraRender/FireworksLayer.hpp"
#include "TavraRender/LayerPauser.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

class FramePacedEmitter;

// The transparent overlay that shows a look's weather and ambient effects:
// one layer per effect kind, built for the view's size, adjusted in place
// when the list changes, and paused, paced, thinned or rested on request.
// Takes no mouse events. Main thread only.
class EffectsView : public platform::View {
public:
    static std::shared_ptr<EffectsView> make(platform::Rect frame, DebugLog::Log& log = DebugLog::shared());
    ~EffectsView() override;

    // Each kind at most once.
    void apply(std::vector<EffectLayer> effects);
    void setEffects(bool visible, bool animating);
    void setResting(bool resting);
    // Steps every emitter for a while after the display wakes.
    void wakeDisplay();

    double pace() const { return m_pace; }
    // Rebuilds every layer at the next layout.
    void setPace(double pace);
    // 1 is full quality; lower thins the particles and lowers their frame rate, in place.
    double stepBack() const { return m_stepBack; }
    void setStepBack(double stepBack);
    bool runsOffscreen() const { return m_runsOffscreen; }
    void setRunsOffscreen(bool runs) { m_runsOffscreen = runs; }

    // Where each launcher's seed comes from; the system's random source unless replaced.
    FireworksLayer::Seeds fireworkSeeds = FireworksLayer::systemSeed;

    // What is shown, for the owner and tests.
    std::vector<EffectLayer> const& effects() const { return m_effects; }
    platform::Size renderedSize() const { return m_renderedSize; }
    bool isResting() const { return m_isResting; }
    std::shared_ptr<platform::Layer> effectLayer(EffectKind kind) const;
    std::shared_ptr<FramePacedEmitter> emitter(EffectKind kind) const;
    bool isPaused(EffectKind kind) const;

    void screenChanged();

protected:
    EffectsView(platform::Rect frame, DebugLog::Log& log);

    void layout() override;
    void viewDidMoveToWindow() override;
    bool takesMouseEvents() const override { return false; }

private:
    void addLayer(EffectLayer const& entry);
    void setIntensity(EffectLayer const& entry);
    void applyEffectsState();
    void removeEffectLayers();
    void removeLayer(EffectKind kind);
    void rebuildIfPacingChanged();
    std::shared_ptr<platform::View> self();

    std::map<EffectKind, std::shared_ptr<platform::Layer>> m_layers;
    std::map<EffectKind, LayerPauser> m_pausers;
    std::map<EffectKind, std::shared_ptr<FramePacedEmitter>> m_emitters;
    std::vector<EffectLayer> m_effects;
    platform::Size m_renderedSize;
    bool m_showsEffects = true;
    bool m_animatesEffects = true;
    bool m_isResting = false;
    bool m_runsOffscreen = false;
    double m_pace = 1.0;
    double m_stepBack = 1.0;
    std::optional<std::string> m_rebuildReason;

    DebugLog::Log& m_log;
    std::weak_ptr<platform::Window> m_observedWindow;
    int m_screenObserver = -1;
};

}
