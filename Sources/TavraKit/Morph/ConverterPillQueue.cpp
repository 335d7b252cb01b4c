/*
 * Picks the conversion that a single pill stands for. Ids join the list through follow(), and
 * update() chooses among them, a finished one before a running one. A chosen result stays until
 * resultShown() or forget() removes it, and the following update() moves on.
 */
#include "TavraKit/Morph/ConverterPillQueue.hpp"

#include <algorithm>

namespace tavras {

std::optional<std::string> ConverterPillQueue::stops() const
{
    if (showing && showing->kind == Showing::Kind::running)
        return showing->id;
    return std::nullopt;
}

void ConverterPillQueue::follow(std::string const& id)
{
    if (std::ranges::find(following, id) == following.end())
        following.push_back(id);
}

std::optional<ConverterPillQueue::Showing> ConverterPillQueue::update(std::set<std::string> const& finished)
{
    // A result still followed is held, so another conversion finishing cannot replace it before it
    // has been shown.
    if (showing && showing->kind == Showing::Kind::result && std::ranges::find(following, showing->id) != following.end())
        return showing;
    auto const done = std::ranges::find_if(following, [&](std::string const& id) { return finished.contains(id); });
    if (done != following.end())
        showing = Showing::result(*done);
    else if (!following.empty())
        showing = Showing::running(following.front());
    else
        showing.reset();
    return showing;
}

void ConverterPillQueue::resultShown()
{
    if (showing && showing->kind == Showing::Kind::result)
        forget(showing->id);
}

void ConverterPillQueue::forget(std::string const& id)
{
    // Callers should pass an id that outlives this erase.
    std::erase(following, id);
    if (showing && showing->id == id)
        showing.reset();
}

}
