#pragma once

#include <array>
#include <optional>
#include <set>

namespace tavras {

// The four stages by which the app brings the Mac into the chosen look at
// start; each may start only when every earlier one is done.
class LaunchPlan {
public:
    enum class Stage { backdrop = 0, tavrasDock = 1, macDock = 2, extras = 3 };
    static constexpr std::array allStages { Stage::backdrop, Stage::tavrasDock, Stage::macDock, Stage::extras };
    static std::optional<Stage> stage(int rawValue);

    enum class MacDockStep { wait, hide, putBackLeftover };

    std::set<Stage> const& done() const { return m_done; }
    bool mayStart(Stage stage) const;
    // Recorded only in order; a stage reported early answers false.
    bool finish(Stage stage);
    bool isComplete() const { return m_done.size() == allStages.size(); }
    // The macOS Dock is hidden only once its replacement is on screen.
    MacDockStep macDockStep(bool wantsTavrasDock, bool standInShown) const;

    bool operator==(LaunchPlan const&) const = default;

private:
    std::set<Stage> m_done;
};

}
