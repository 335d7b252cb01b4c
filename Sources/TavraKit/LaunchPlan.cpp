/*
 * Keeps launch stages in order. mayStart walks allStages, which is listed by rising value, and
 * finish records a stage in m_done only when mayStart allows it.
 */
#include "TavraKit/LaunchPlan.hpp"

namespace tavras {

std::optional<LaunchPlan::Stage> LaunchPlan::stage(int rawValue)
{
    if (rawValue < 0 || rawValue >= static_cast<int>(allStages.size()))
        return std::nullopt;
    return static_cast<Stage>(rawValue);
}

bool LaunchPlan::mayStart(Stage stage) const
{
    for (auto earlier : allStages) {
        if (earlier >= stage)
            break;
        if (!m_done.contains(earlier))
            return false;
    }
    return true;
}

bool LaunchPlan::finish(Stage stage)
{
    if (!mayStart(stage))
        return false;
    m_done.insert(stage);
    return true;
}

LaunchPlan::MacDockStep LaunchPlan::macDockStep(bool wantsTavrasDock, bool standInShown) const
{
    if (!mayStart(Stage::macDock))
        return MacDockStep::wait;
    if (wantsTavrasDock)
        return standInShown ? MacDockStep::hide : MacDockStep::wait;
    return MacDockStep::putBackLeftover;
}

}
