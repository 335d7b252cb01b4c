/*
 * Gives each themed collection its display title.
 */
#include "TavraKit/SceneCollection.hpp"

namespace tavras {

std::string_view title(SceneCollection collection)
{
    // There is no default case, so compilers can warn when a new collection lacks a title. The
    // views point at literals and never expire.
    switch (collection) {
    case SceneCollection::workAndFocus: return "Work & Focus";
    case SceneCollection::cozy: return "Cozy";
    case SceneCollection::fun: return "Fun";
    case SceneCollection::nature: return "Nature";
    case SceneCollection::night: return "Night";
    case SceneCollection::seasonsAndHolidays: return "Seasons & Holidays";
    case SceneCollection::softAndPastel: return "Soft & Pastel";
    case SceneCollection::darkAndBold: return "Dark & Bold";
    }
    return {};
}

}
