/*
 * Works out what animated properties show at a given moment and writes it into a
 * PresentationValues. Animation::apply turns the parent's time into an eased local time and calls
 * applyAt, which computes a value or, in a group, passes the time on to the children. Property
 * animations write through applyValue, which can replace one component or add to what is there.
 * Earlier writes are read back before the model is asked, so the order in which animations are
 * applied matters.
 */
#include "Platform/Layers/Animation.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::platform {

// A value already set wins over the model, which is how one animation builds on the result of the
// one applied before it.
std::optional<AnimationValue> PresentationValues::get(std::string const& property)
{
    if (auto found = m_values.find(property); found != m_values.end())
        return found->second;
    return m_model(property);
}

void PresentationValues::set(std::string const& property, AnimationValue value)
{
    m_values.insert_or_assign(property, std::move(value));
}

// A duration of zero or less counts as unset. A child then takes its group's duration, and an
// animation outside a group takes 0.25.
double Animation::simpleDuration(std::optional<double> groupDuration) const
{
    if (duration > 0)
        return duration;
    return groupDuration ? *groupDuration : 0.25;
}

bool Animation::isFinished(double parentTime, double begin, std::optional<double> groupDuration) const
{
    return localTime(parentTime, begin) >= activeDuration(simpleDuration(groupDuration));
}

void Animation::apply(double parentTime, double begin, PresentationValues& values, std::optional<double> groupDuration) const
{
    double d = simpleDuration(groupDuration);
    // A group's children end with their group, which removes them.
    if (!groupDuration && removedOnCompletion && isFinished(parentTime, begin))
        return;
    // No simple time means that the animation has no effect at this moment, and the values stay
    // untouched.
    auto time = simpleTime(localTime(parentTime, begin), d);
    if (!time)
        return;
    // The timing function works on a fraction, so the time is divided by d and scaled back. With d
    // 2 and time 0.5 it is given 0.25; an answer of 0.1 becomes an eased time of 0.2.
    double eased = timingFunction ? timingFunction->evaluate(*time / d) * d : *time;
    applyAt(eased, d, values);
}

// Names the whole property even when the key path addresses one component, since applyValue writes
// the whole value back.
std::vector<std::string> PropertyAnimation::properties() const
{
    return { KeyPath::parse(keyPath).property };
}

// Reads what is showing now, including the writes of animations applied earlier; modelValue asks
// the model instead.
std::optional<AnimationValue> PropertyAnimation::currentValue(PresentationValues& values) const
{
    auto key = KeyPath::parse(keyPath);
    auto whole = values.get(key.property);
    return whole ? key.read(*whole) : std::nullopt;
}

std::optional<AnimationValue> PropertyAnimation::modelValue(PresentationValues& values) const
{
    auto key = KeyPath::parse(keyPath);
    auto whole = values.model(key.property);
    return whole ? key.read(*whole) : std::nullopt;
}

void PropertyAnimation::applyValue(AnimationValue const& value, PresentationValues& values) const
{
    auto key = KeyPath::parse(keyPath);
    auto whole = values.get(key.property);
    if (!whole) {
        // Nothing to add to, and no whole value to put a component into.
        if (key.component.empty())
            values.set(key.property, value);
        return;
    }
    AnimationValue part = value;
    // Adds only to the addressed part: a number 5 over a current 10 writes 15. When that part
    // cannot be read, the value is written as it is.
    if (additive) {
        if (auto beneath = key.read(*whole))
            part = AnimationValues::add(*beneath, value);
    }
    values.set(key.property, key.write(*whole, part));
}

// Fills in missing ends before interpolating, and settles from first because to may be derived
// from it. With only a by of 4 and a current value of 3 the run is 3 to 7; with only from it ends
// at the model value. When from and to are both given, by is not used.
void BasicAnimation::applyAt(double time, double d, PresentationValues& values) const
{
    auto from = fromValue;
    auto to = toValue;
    if (!from) {
        if (to && byValue)
            from = AnimationValues::add(*to, std::visit([](auto const& by) -> AnimationValue {
                if constexpr (std::is_same_v<std::decay_t<decltype(by)>, double>)
                    return -by;
                else
                    return by;
            }, *byValue));
        else
            from = additive ? std::nullopt : currentValue(values);
    }
    if (!to) {
        if (byValue && from)
            to = AnimationValues::add(*from, *byValue);
        else
            to = additive ? std::nullopt : modelValue(values);
    }
    // An additive animation takes no default from the current or model value, as applyValue would
    // add that same value again. One with only a to value therefore writes nothing.
    if (!from || !to)
        return;
    applyValue(AnimationValues::interpolate(*from, *to, time / d), values);
}

namespace {

struct Segment {
    Point start;
    Path::Element element;
};

// Flattens a path into pieces that each know their start, so that a piece can be evaluated alone.
// A move only repositions the pen and yields no segment.
std::vector<Segment> segmentsOf(Path const& path)
{
    std::vector<Segment> segments;
    Point current, subpathStart;
    for (auto const& e : path.elements()) {
        switch (e.kind) {
        case Path::Kind::move:
            current = subpathStart = e.points[0];
            break;
        case Path::Kind::close:
            // Closing adds a line only when the pen is away from the start, which avoids a
            // zero-length segment. A move, two lines and a close make three segments when the
            // second line ends elsewhere.
            if (current != subpathStart)
                segments.push_back({ current, { Path::Kind::line, { subpathStart } } });
            current = subpathStart;
            break;
        default:
            segments.push_back({ current, e });
            current = e.end();
        }
    }
    return segments;
}

// Evaluates the Bézier form of the segment: t 0 gives the start and t 1 the last point of the
// element.
Point pointOn(Segment const& s, double t)
{
    double u = 1 - t;
    auto const& p = s.element.points;
    switch (s.element.kind) {
    case Path::Kind::quad:
        return { u * u * s.start.x + 2 * u * t * p[0].x + t * t * p[1].x, u * u * s.start.y + 2 * u * t * p[0].y + t * t * p[1].y };
    case Path::Kind::cubic:
        return { u * u * u * s.start.x + 3 * u * u * t * p[0].x + 3 * u * t * t * p[1].x + t * t * t * p[2].x,
            u * u * u * s.start.y + 3 * u * u * t * p[0].y + 3 * u * t * t * p[1].y + t * t * t * p[2].y };
    default:
        return { s.start.x + (p[0].x - s.start.x) * t, s.start.y + (p[0].y - s.start.y) * t };
    }
}

double lengthOf(Segment const& s)
{
    if (s.element.kind == Path::Kind::line)
        return std::hypot(s.element.points[0].x - s.start.x, s.element.points[0].y - s.start.y);
    // Curves are measured as 64 straight chords, which comes out slightly short of the true length
    // but is enough for the shares that pacedTimes takes.
    double length = 0;
    Point previous = s.start;
    for (int i = 1; i <= 64; ++i) {
        Point p = pointOn(s, i / 64.0);
        length += std::hypot(p.x - previous.x, p.y - previous.y);
        previous = p;
    }
    return length;
}

// Key times for n frames: the given ones when they fit, else even ones.
std::vector<double> frameTimes(std::vector<double> const& given, std::size_t n)
{
    if (given.size() == n)
        return given;
    std::vector<double> times;
    // Three frames get 0, 0.5 and 1. A single frame gets 0, which avoids dividing by zero.
    for (std::size_t i = 0; i < n; ++i)
        times.push_back(n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0);
    return times;
}

// Cumulative shares of the lengths, as key times; nothing when unmeasurable.
std::optional<std::vector<double>> pacedTimes(std::vector<double> const& lengths)
{
    double total = 0;
    for (double l : lengths)
        total += l;
    // Written as a negation so that a NaN total is refused along with zero.
    if (!(total > 0))
        return std::nullopt;
    // Lengths 1 and 3 give the times 0, 0.25 and 1, one more entry than there are lengths.
    std::vector<double> times { 0 };
    double sum = 0;
    for (double l : lengths) {
        sum += l;
        times.push_back(sum / total);
    }
    return times;
}

// The segment holding progress p among key times, and the progress inside it.
std::pair<std::size_t, double> locate(std::vector<double> const& times, double p)
{
    // Needs at least two times, since last - 1 would wrap otherwise. Callers ensure it by handling
    // empty paths and single values first.
    std::size_t last = times.size() - 1;
    if (p <= times.front())
        return { 0, 0 };
    if (p >= times[last])
        return { last - 1, 1 };
    std::size_t i = 0;
    // Stops at the last segment so that i + 1 stays a valid index. With times 0, 0.25, 1 and p
    // 0.5, i is 1 and the inner progress is 0.25 / 0.75, a third.
    while (i + 1 < last && p >= times[i + 1])
        ++i;
    double span = times[i + 1] - times[i];
    return { i, span > 0 ? (p - times[i]) / span : 1 };
}

}

std::optional<AnimationValue> KeyframeAnimation::valueAt(double p) const
{
    p = std::clamp(p, 0.0, 1.0);
    // A path takes precedence over the list of values. If it holds only moves, the animation rests
    // at the first point.
    if (path) {
        auto segments = segmentsOf(*path);
        if (segments.empty())
            return path->elements().empty() ? std::nullopt : std::optional<AnimationValue>(path->elements().front().points[0]);
        std::optional<std::vector<double>> times;
        if (calculationMode == CalculationMode::paced) {
            std::vector<double> lengths;
            for (auto const& s : segments)
                lengths.push_back(lengthOf(s));
            times = pacedTimes(lengths);
        }
        // Reached by the modes that are not paced, and by paced paths without a measurable length.
        if (!times)
            times = frameTimes(keyTimes, segments.size() + 1);
        auto [i, u] = locate(*times, p);
        // Holds the start of each segment and shows the end of the path once the last key time is
        // reached.
        if (calculationMode == CalculationMode::discrete)
            return u >= 1 ? segments[i].element.end() : segments[i].start;
        // Paced movement skips the per-segment easing, which would make the speed uneven again.
        if (calculationMode != CalculationMode::paced && i < timingFunctions.size())
            u = timingFunctions[i].evaluate(u);
        return pointOn(segments[i], u);
    }
    std::size_t n = values.size();
    if (n == 0)
        return std::nullopt;
    if (n == 1)
        return values[0];
    if (calculationMode == CalculationMode::discrete) {
        std::vector<double> times = keyTimes;
        // Discrete frames each fill a span, so the default times are i / n and the last frame gets
        // its share too. Four frames start at 0, 0.25, 0.5 and 0.75, and p 0.6 shows index 2. Key
        // times beyond the first n are ignored.
        if (times.size() < n) {
            times.clear();
            for (std::size_t i = 0; i < n; ++i)
                times.push_back(static_cast<double>(i) / static_cast<double>(n));
        }
        std::size_t shown = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (p >= times[i])
                shown = i;
        }
        return values[shown];
    }
    std::optional<std::vector<double>> times;
    if (calculationMode == CalculationMode::paced) {
        std::vector<double> lengths;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            auto d = AnimationValues::distance(values[i], values[i + 1]);
            // One pair without a distance makes pacing impossible for the whole list, so it falls
            // back to frameTimes.
            if (!d) {
                lengths.clear();
                break;
            }
            lengths.push_back(*d);
        }
        if (!lengths.empty())
            times = pacedTimes(lengths);
    }
    if (!times)
        times = frameTimes(keyTimes, n);
    auto [i, u] = locate(*times, p);
    if (calculationMode != CalculationMode::paced && i < timingFunctions.size())
        u = timingFunctions[i].evaluate(u);
    // The curve needs a neighbour on each side, so the end values are repeated: with three values
    // and i 1 it uses indices 0, 1, 2 and 2.
    if (calculationMode == CalculationMode::cubic)
        return AnimationValues::catmullRom(values[i == 0 ? 0 : i - 1], values[i], values[i + 1], values[std::min(i + 2, n - 1)], u);
    return AnimationValues::interpolate(values[i], values[i + 1], u);
}

void KeyframeAnimation::applyAt(double time, double d, PresentationValues& values) const
{
    double p = time / d;
    auto value = valueAt(p);
    if (!value)
        return;
    applyValue(*value, values);
    if (path && rotationMode == RotationMode::rotateAuto) {
        // The direction of travel, from a short step along the path.
        double h = 1e-4;
        // Clamping makes the step one-sided at either end of the path, so a direction is still
        // found there.
        auto before = valueAt(std::max(p - h, 0.0));
        auto after = valueAt(std::min(p + h, 1.0));
        auto const* a = before ? std::get_if<Point>(&*before) : nullptr;
        auto const* b = after ? std::get_if<Point>(&*after) : nullptr;
        auto whole = values.get("transform");
        // Two equal points give no direction, as in discrete mode between jumps, and the transform
        // is then left as it is.
        if (a && b && whole && std::holds_alternative<Transform3D>(*whole) && (a->x != b->x || a->y != b->y)) {
            auto angle = std::atan2(b->y - a->y, b->x - a->x);
            values.set("transform", concat(Transform3D::rotation(angle), std::get<Transform3D>(*whole)));
        }
    }
}

std::vector<std::string> KeyframeAnimation::properties() const
{
    auto own = PropertyAnimation::properties();
    // applyAt writes the transform as well when it turns along the path, so it has to be listed
    // here.
    if (path && rotationMode == RotationMode::rotateAuto)
        own.push_back("transform");
    return own;
}

std::unique_ptr<Animation> AnimationGroup::clone() const
{
    return std::make_unique<AnimationGroup>(*this);
}

// Lists a property once, in the order of first appearance, even when several children animate it.
std::vector<std::string> AnimationGroup::properties() const
{
    std::vector<std::string> all;
    for (auto const& child : animations) {
        for (auto& p : child->properties()) {
            if (std::find(all.begin(), all.end(), p) == all.end())
                all.push_back(p);
        }
    }
    return all;
}

void AnimationGroup::applyAt(double time, double d, PresentationValues& values) const
{
    // The group's eased time becomes the parent time of its children, so the group's timing
    // function bends their clocks too. Passing d lets a child without a duration inherit it and
    // keeps apply from dropping a finished child early.
    for (auto const& child : animations)
        child->apply(time, child->beginTime, values, d);
}

}
