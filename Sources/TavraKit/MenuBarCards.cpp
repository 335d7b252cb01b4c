/*
 * Turns clicks, pointer moves and closings into orders to open or close a card, with openID as the
 * only state kept between events. openID changes before the order is returned, so the caller has
 * to carry the order out to stay in step.
 */
#include "TavraKit/MenuBarCards.hpp"

namespace tavras {

std::optional<MenuBarCards::Action> MenuBarCards::handle(Event const& event)
{
    switch (event.kind) {
    case Event::Kind::clicked:
        if (openID == event.id) {
            openID = std::nullopt;
            return Action::close();
        }
        openID = event.id;
        return Action::open(event.id);
    case Event::Kind::pointerEntered:
        if (!openID || *openID == event.id)
            return std::nullopt;
        openID = event.id;
        return Action::open(event.id);
    // Only the state is cleared; no close order follows, as the card has closed already.
    case Event::Kind::closed:
        openID = std::nullopt;
        return std::nullopt;
    }
    return std::nullopt;
}

}
