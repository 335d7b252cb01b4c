/*
 * Holds an emitter's settings and keeps a history of what it emits. A new birth rate or new cells,
 * whether from a setter or by property name, are stored first and then recorded by stamp(), which
 * copies the current fields into a change at the layer's local time. Shape, mode, render mode,
 * position, size and seed are stored without a stamp, so the history does not show them.
 */
#include "Platform/Layers/EmitterLayer.hpp"

#include "Platform/Layers/MediaClock.hpp"

#include <atomic>
#include <utility>

namespace tavras::platform {

// The first stamp puts the default state into the history, and stamp() adds an entry again after
// clearing, so the history is not empty from here on.
EmitterLayer::EmitterLayer()
{
    stamp();
}

EmitterShape EmitterLayer::emitterShape() const { return read(m_shape); }
void EmitterLayer::setEmitterShape(EmitterShape shape) { write(m_shape, shape); }
EmitterMode EmitterLayer::emitterMode() const { return read(m_mode); }
void EmitterLayer::setEmitterMode(EmitterMode mode) { write(m_mode, mode); }
EmitterRenderMode EmitterLayer::renderMode() const { return read(m_renderMode); }
void EmitterLayer::setRenderMode(EmitterRenderMode mode) { write(m_renderMode, mode); }
Point EmitterLayer::emitterPosition() const { return read(m_position); }
void EmitterLayer::setEmitterPosition(Point p) { write(m_position, p); }
Size EmitterLayer::emitterSize() const { return read(m_size); }
void EmitterLayer::setEmitterSize(Size size) { write(m_size, size); }
std::uint32_t EmitterLayer::seed() const { return read(m_seed); }
void EmitterLayer::setSeed(std::uint32_t seed) { write(m_seed, seed); }
float EmitterLayer::birthRate() const { return read(m_birthRate); }
std::vector<EmitterCell> EmitterLayer::emitterCells() const { return read(m_cells); }
std::vector<EmitterLayer::Change> EmitterLayer::changes() const { return read(m_changes); }
std::uint64_t EmitterLayer::changesRevision() const { return read(m_changesRevision); }

void EmitterLayer::setBirthRate(float rate)
{
    // One hold of the lock covers both the assignment and the stamp, so no other holder finds the
    // new rate without its entry in the history.
    std::lock_guard guard(treeLock());
    m_birthRate = rate;
    stamp();
}

void EmitterLayer::setEmitterCells(std::vector<EmitterCell> cells)
{
    std::lock_guard guard(treeLock());
    m_cells = std::move(cells);
    stamp();
}

void EmitterLayer::stamp()
{
    // Copies the rate and the cells as they are now, so callers must assign the new value before
    // they stamp.
    Change change { localTime(MediaClock::now()), m_birthRate, m_cells };
    // A time that went back, by a new begin time or a move into another
    // tree's time, restarts the layer: its particles start again from
    // nothing. A looping time goes back by itself and keeps its history.
    double const begin = beginTime();
    // Without a duration the time cannot loop, so any step back counts as a restart. With entries
    // at 2 and 5 and a local time of 1, the list is cleared and holds only the entry at 1; in a
    // loop that entry is appended after 5.
    bool const restarted = begin != m_stampedBeginTime || !(duration() > 0);
    if (!m_changes.empty() && restarted && change.layerTime < m_changes.back().layerTime)
        m_changes.clear();
    // Stored only after the comparison above, which needs the begin time of the previous stamp.
    m_stampedBeginTime = begin;
    // Several changes at one moment are one change.
    if (!m_changes.empty() && m_changes.back().layerTime == change.layerTime)
        m_changes.back() = std::move(change);
    else
        m_changes.push_back(std::move(change));
    // One counter serves all emitters, which keeps their numbers distinct, and it is atomic
    // because they may stamp on different threads. It moves on even when the same value is set
    // again.
    static std::atomic<std::uint64_t> revisions { 0 };
    m_changesRevision = ++revisions;
}

namespace {

constexpr std::string_view cellPrefix = "emitterCells.";
constexpr std::string_view birthRateSuffix = ".birthRate";

}

// Cuts the name out between prefix and suffix: "emitterCells.spark.birthRate" looks for "spark".
// The first cell of that name wins, and cells nested inside other cells are not searched.
EmitterCell const* EmitterLayer::cellNamed(std::string const& property) const
{
    std::string_view p = property;
    if (!p.starts_with(cellPrefix) || !p.ends_with(birthRateSuffix))
        return nullptr;
    auto name = p.substr(cellPrefix.size(), p.size() - cellPrefix.size() - birthRateSuffix.size());
    for (auto const& cell : m_cells) {
        if (cell.name == name)
            return &cell;
    }
    return nullptr;
}

EmitterCell* EmitterLayer::cellNamed(std::string const& property)
{
    // The cast only removes the const added by as_const; the object itself is not const in this
    // overload.
    return const_cast<EmitterCell*>(std::as_const(*this).cellNamed(property));
}

std::optional<AnimationValue> EmitterLayer::modelProperty(std::string const& property) const
{
    if (property == "emitterPosition")
        return m_position;
    // Widened because AnimationValue holds double and has no float; setModelProperty narrows it
    // again.
    if (property == "birthRate")
        return static_cast<double>(m_birthRate);
    if (auto const* cell = cellNamed(property))
        return static_cast<double>(cell->birthRate);
    return Layer::modelProperty(property);
}

bool EmitterLayer::setModelProperty(std::string const& property, AnimationValue const& value)
{
    // Kind and name must both match; otherwise the value falls through to the base class at the
    // end.
    if (auto* p = std::get_if<Point>(&value); p && property == "emitterPosition") {
        m_position = *p;
        return true;
    }
    if (auto* number = std::get_if<double>(&value)) {
        if (property == "birthRate") {
            m_birthRate = static_cast<float>(*number);
            stamp();
            return true;
        }
        if (auto* cell = cellNamed(property)) {
            cell->birthRate = static_cast<float>(*number);
            stamp();
            return true;
        }
    }
    return Layer::setModelProperty(property, value);
}

}
