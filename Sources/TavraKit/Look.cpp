/*
 * Reads, checks and writes a look, the full set of choices for the desktop, and derives variants
 * of it. decode fills the fields without calling validate, so the limits hold only once validate
 * has passed; encode writes the same keys back apart from the two for sound. Backdrop and effects
 * exist look-wide and as overrides by display. backdropFor and effectsFor choose between them, and
 * scoped and merging build on that choice to edit one display. Methods that derive a look return a
 * copy and leave this one as it was.
 */
#include "TavraKit/Look.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/PixelArtScene.hpp"
#include "TavraKit/ReducedMotion.hpp"

#include <algorithm>
#include <unordered_set>

namespace tavras {

namespace {

constexpr std::string_view builtInPrefix = "builtin.";

// A number that is not a number lies outside every range.
bool within(double value, double lower, double upper)
{
    return value >= lower && value <= upper;
}

std::string number(double value)
{
    return std::to_string(static_cast<long long>(value));
}

// The answer is a phrase about the look that validate passes on beside its name; nullopt means no
// problem. Only the fields belonging to the backdrop's kind are checked.
std::optional<std::string> backdropProblem(Backdrop const& backdrop, std::set<std::string> const& sceneIDs)
{
    switch (backdrop.kind) {
    case Backdrop::Kind::scene:
        if (!backdrop.sceneID || !sceneIDs.contains(*backdrop.sceneID))
            return "uses a scene this version of Tavras doesn't have";
        return std::nullopt;
    case Backdrop::Kind::media:
        if (!backdrop.media)
            return "has a media backdrop without a file";
        if (!MediaKinds::visual().contains(backdrop.media->kind))
            return "has a backdrop that isn't a picture or video";
        return backdrop.media->problem();
    case Backdrop::Kind::slideshow:
        if (!backdrop.slides || backdrop.slides->empty() || backdrop.slides->size() > static_cast<std::size_t>(Backdrop::maxSlides))
            return "a slideshow needs 1 to " + number(Backdrop::maxSlides) + " pictures";
        if (backdrop.slideSeconds && !within(*backdrop.slideSeconds, Backdrop::minimumSlideSeconds, Backdrop::maximumSlideSeconds))
            return "slideshow timing must be " + number(Backdrop::minimumSlideSeconds) + " to " + number(Backdrop::maximumSlideSeconds) + " seconds";
        for (auto const& slide : *backdrop.slides) {
            if (!MediaKinds::pictures().contains(slide.kind))
                return "slideshows show pictures only";
            if (auto problem = slide.problem())
                return problem;
        }
        return std::nullopt;
    case Backdrop::Kind::desktop: return std::nullopt;
    }
    return std::nullopt;
}

constexpr std::size_t maxDisplayIDLength = 64;

std::optional<std::string> effectsProblem(std::string const& display, std::vector<EffectLayer> const& layers)
{
    if (platform::characterCount(display) > maxDisplayIDLength)
        return "has an invalid display id";
    std::set<EffectKind> kinds;
    for (auto const& layer : layers) {
        // insert reports false for a kind already seen, whatever its intensity. effect returns the
        // first match, so a second one would stay hidden.
        if (!kinds.insert(layer.kind).second)
            return "lists an effect twice";
    }
    for (auto const& layer : layers) {
        if (!within(layer.intensity, 0, 1))
            return "has an effect intensity outside 0–1";
    }
    return std::nullopt;
}

// Stops at the first problem, so the order of the checks decides which message is shown when
// several apply. The number of overrides is checked before the loops over them.
std::optional<std::string> firstProblem(Look const& look, std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs)
{
    constexpr std::size_t maxIDLength = 100;
    constexpr std::size_t maxSummaryLength = 400;
    constexpr std::size_t maxDisplayOverrides = 16;

    if (auto length = platform::characterCount(look.id); length < 1 || length > maxIDLength)
        return "has an invalid id";
    if (look.basedOn && platform::characterCount(*look.basedOn) > maxIDLength)
        return "has an invalid original";
    if (auto length = platform::characterCount(look.name); length < 1 || length > Look::maxNameLength
        || platform::characterCount(look.summary) > maxSummaryLength)
        return "name or summary is too long";
    if (look.displayBackdrops.size() > maxDisplayOverrides || look.displayEffects.size() > maxDisplayOverrides)
        return "has too many display overrides";
    if (auto problem = backdropProblem(look.backdrop, sceneIDs))
        return problem;
    for (auto const& [display, backdrop] : look.displayBackdrops) {
        if (platform::characterCount(display) > maxDisplayIDLength)
            return "has an invalid display id";
        if (auto problem = backdropProblem(backdrop, sceneIDs))
            return problem;
    }
    if (auto problem = effectsProblem("", look.effects))
        return problem;
    for (auto const& [display, layers] : look.displayEffects) {
        if (auto problem = effectsProblem(display, layers))
            return problem;
    }
    if (look.companion) {
        if (auto problem = look.companion->problem(petIDs))
            return problem;
    }
    if (look.cursorTrail && !(within(look.cursorTrail->size, 0.5, 2) && within(look.cursorTrail->amount, 0, 1)))
        return "has a cursor trail size or amount out of range";
    if (look.clock && !within(look.clock->size, 0.5, 2))
        return "has a clock size out of range";
    if (look.clickEffect && !within(look.clickEffect->size, 0.5, 2))
        return "has a click effect size out of range";
    // tint2 without tint is refused, while tint alone passes.
    if (look.dockDecoration && look.dockDecoration->tint2 && !look.dockDecoration->tint)
        return "has a Dock gradient without its first colour";
    if (look.menuBarDecoration && !within(look.menuBarDecoration->intensity, 0, 1))
        return "has a menu bar decoration intensity outside 0–1";
    return std::nullopt;
}

}

// A required key must be there and an optional one may be missing. A tolerant key that can't be
// read just leaves its field empty, so one unknown value there doesn't cost the whole look.
Look Look::decode(platform::Decoder const& d)
{
    Look look;
    look.id = d.required<std::string>("id");
    look.name = d.required<std::string>("name");
    look.summary = d.optional<std::string>("summary").value_or("");
    look.accent = d.optional<RGBAColor>("accent").value_or(defaultAccent);
    look.backdrop = d.required<Backdrop>("backdrop");
    look.displayBackdrops = d.optional<std::map<std::string, Backdrop>>("displayBackdrops").value_or(std::map<std::string, Backdrop> {});
    // The list must be a list; an element a newer version added drops out.
    look.effects = presentValues(d.optional<std::vector<SavedEffect>>("effects").value_or(std::vector<SavedEffect> {}));
    if (auto entries = d.tolerant<std::map<std::string, std::vector<SavedEffect>>>("displayEffects")) {
        // A list whose elements all drop out is still stored empty, and effectsFor then gives that
        // display no effects instead of the look-wide ones.
        for (auto const& [display, elements] : *entries)
            look.displayEffects.emplace(display, presentValues(elements));
    }
    look.companion = d.optional<CompanionChoice>("companion");
    look.menuBar = d.optional<MenuBarStyle>("menuBar");
    look.folderIcons = d.optional<FolderIconStyle>("folderIcons");
    look.cursorTrail = d.tolerant<CursorTrail>("cursorTrail");
    look.clock = d.optional<DesktopClock>("clock");
    // Both sound keys are read into the former fields only; encode leaves them out, so they are
    // gone from the data once the look is written again.
    if (auto sound = d.tolerant<AmbientSound>("sound"))
        look.formerSound = sound->playable();
    look.formerAlertSound = d.tolerant<AlertSoundKind>("alertSound");
    look.appearance = d.optional<SystemAppearance>("appearance");
    look.notch = d.tolerant<NotchDecoration>("notch");
    look.dockDecoration = d.optional<DockDecoration>("dockDecoration");
    look.dockWidgets = d.optional<DockWidgets>("dockWidgets");
    look.clickEffect = d.tolerant<ClickEffect>("clickEffect");
    look.menuBarDecoration = d.optional<MenuBarDecoration>("menuBarDecoration");
    look.iconStyle = d.tolerant<SceneIconStyle>("iconStyle");
    look.folderStyle = d.tolerant<SceneIconStyle>("folderStyle");
    look.trashLook = d.tolerant<SceneTrashStyle>("trashLook");
    look.collection = d.tolerant<SceneCollection>("collection");
    look.basedOn = d.optional<std::string>("basedOn");
    return look;
}

// Keys must match those in decode. The collections are written even when empty, while an unset
// choice leaves its key out, which decode reads back as unset.
void Look::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("summary", summary);
    e.set("accent", accent);
    e.set("backdrop", backdrop);
    e.set("displayBackdrops", displayBackdrops);
    e.set("effects", effects);
    e.set("displayEffects", displayEffects);
    e.setIfPresent("companion", companion);
    e.setIfPresent("menuBar", menuBar);
    e.setIfPresent("folderIcons", folderIcons);
    e.setIfPresent("cursorTrail", cursorTrail);
    e.setIfPresent("clock", clock);
    e.setIfPresent("appearance", appearance);
    e.setIfPresent("notch", notch);
    e.setIfPresent("dockDecoration", dockDecoration);
    e.setIfPresent("dockWidgets", dockWidgets);
    e.setIfPresent("clickEffect", clickEffect);
    e.setIfPresent("menuBarDecoration", menuBarDecoration);
    e.setIfPresent("iconStyle", iconStyle);
    e.setIfPresent("folderStyle", folderStyle);
    e.setIfPresent("trashLook", trashLook);
    e.setIfPresent("collection", collection);
    e.setIfPresent("basedOn", basedOn);
}

void Look::validate(std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs) const
{
    if (auto problem = firstProblem(*this, sceneIDs, petIDs))
        throw ContentError::invalidLook(name, *problem);
}

// Without a display, or for one without an entry, the look-wide backdrop applies. The reference
// points into this look and must not outlive it.
Backdrop const& Look::backdropFor(std::optional<std::string> const& display) const
{
    if (display) {
        if (auto entry = displayBackdrops.find(*display); entry != displayBackdrops.end())
            return entry->second;
    }
    return backdrop;
}

// The presence of an entry decides, not its content, so an empty list means a display without
// effects. The reference has the same limit as in backdropFor.
std::vector<EffectLayer> const& Look::effectsFor(std::optional<std::string> const& display) const
{
    if (display) {
        if (auto entry = displayEffects.find(*display); entry != displayEffects.end())
            return entry->second;
    }
    return effects;
}

// Puts what the display shows into the look-wide fields, so code that reads only those gets the
// right values. The overrides stay in the copy.
Look Look::scoped(std::string const& display) const
{
    Look result = *this;
    result.backdrop = backdropFor(display);
    result.effects = effectsFor(display);
    return result;
}

// The way back from scoped: edited carries the display's backdrop and effects in its look-wide
// fields, so those fields are restored from this look and the edits become an override only where
// they changed. With A look-wide and B on the display, getting B back changes nothing, C is stored
// as the override, and so is A. Other fields come from edited and apply to the whole look.
Look Look::merging(Look const& edited, std::string const& display) const
{
    Look result = edited;
    result.backdrop = backdrop;
    result.effects = effects;
    // An entry is never removed here, even when it now equals the look-wide value.
    if (edited.backdrop != backdropFor(display))
        result.displayBackdrops[display] = edited.backdrop;
    if (edited.effects != effectsFor(display))
        result.displayEffects[display] = edited.effects;
    return result;
}

// Lists a file once, in the order first met, the look-wide backdrop before the overrides. It goes
// by which fields are filled, not by the kind, so media left in a scene backdrop counts too.
std::vector<MediaReference> Look::mediaReferences() const
{
    std::vector<MediaReference> result;
    std::unordered_set<MediaReference> seen;
    auto add = [&](Backdrop const& source) {
        if (source.media && seen.insert(*source.media).second)
            result.push_back(*source.media);
        if (source.slides) {
            for (auto const& slide : *source.slides) {
                if (seen.insert(slide).second)
                    result.push_back(slide);
            }
        }
    };
    add(backdrop);
    for (auto const& [display, displayBackdrop] : displayBackdrops)
        add(displayBackdrop);
    return result;
}

// Searches the look-wide list only; for one display, call it on the result of scoped.
std::optional<EffectLayer> Look::effect(EffectKind kind) const
{
    auto found = std::ranges::find(effects, kind, &EffectLayer::kind);
    if (found == effects.end())
        return std::nullopt;
    return *found;
}

bool Look::isBuiltIn() const
{
    return id.starts_with(builtInPrefix);
}

Look Look::ownCopy(std::string newID, std::string_view newName) const
{
    Look copy = *this;
    copy.id = std::move(newID);
    copy.name = platform::prefixCharacters(newName, maxNameLength);
    // A copy points at the built-in look it came from, and a copy of that copy keeps the same one
    // instead of pointing at its parent.
    copy.basedOn = isBuiltIn() ? std::optional(id) : basedOn;
    copy.collection = std::nullopt;
    return copy;
}

// Keeps this look's id and name and takes the rest through ownCopy, so basedOn is set anew and
// collection is cleared.
Look Look::resetToOriginal(Look const& original) const
{
    return original.ownCopy(id, name);
}

Look Look::replacingRemovedScenes() const
{
    Look result = *this;
    result.backdrop = backdrop.replacingRemovedScene();
    for (auto& [display, displayBackdrop] : result.displayBackdrops)
        displayBackdrop = displayBackdrop.replacingRemovedScene();
    return result;
}

Look Look::replacingRemovedCompanions() const
{
    Look result = *this;
    if (companion)
        result.companion = companion->replacingRemovedCompanion();
    return result;
}

// A scene is pixel at once, even in the person's own look. Otherwise an own look is mine, and only
// a built-in one gets the provisional style, which stays empty for a plain desktop or a slideshow
// without a built-in photo.
std::optional<LookStyle> Look::style() const
{
    if (id == LookStyles::macDefaultLookID)
        return std::nullopt;
    std::optional<LookStyle> provisional;
    switch (backdrop.kind) {
    case Backdrop::Kind::scene: return LookStyle::pixel;
    case Backdrop::Kind::media: provisional = LookStyle::live; break;
    case Backdrop::Kind::slideshow:
        if (backdrop.builtInPhotoFile())
            provisional = LookStyle::photo;
        break;
    case Backdrop::Kind::desktop: break;
    }
    return isBuiltIn() ? provisional : LookStyle::mine;
}

// Judges the look-wide backdrop only. A scene the caller couldn't supply counts as still, and so
// does a slideshow although its pictures change.
bool Look::isLive(std::optional<PixelArtScene> const& scene) const
{
    switch (backdrop.kind) {
    case Backdrop::Kind::desktop:
    case Backdrop::Kind::slideshow: return false;
    case Backdrop::Kind::scene: return scene && scene->isLive();
    case Backdrop::Kind::media: return backdrop.media && (backdrop.media->kind == MediaKind::animatedImage || backdrop.media->kind == MediaKind::video);
    }
    return false;
}

// min only lowers, so values already below the limits stay. The trail amount is multiplied
// instead, so start from the saved look each time: calming a calmed look would scale it again.
Look Look::calmed() const
{
    Look result = *this;
    if (result.companion)
        result.companion->movement.speed = std::min(result.companion->movement.speed, ReducedMotion::companionSpeed);
    if (result.dockDecoration)
        result.dockDecoration->motion = DockDecoration::Motion::none;
    if (result.cursorTrail) {
        result.cursorTrail->amount *= ReducedMotion::trailShare;
        result.cursorTrail->size = std::min(result.cursorTrail->size, ReducedMotion::effectSize);
    }
    if (result.clickEffect)
        result.clickEffect->size = std::min(result.clickEffect->size, ReducedMotion::effectSize);
    if (result.menuBarDecoration)
        result.menuBarDecoration->motion = MenuBarDecoration::Motion::none;
    return result;
}

}
