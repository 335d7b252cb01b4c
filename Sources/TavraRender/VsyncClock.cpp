/*
 * Ties a view's clock to the shared beat of a screen: start picks the screen and joins its beat,
 * and stop leaves it with the stored beat and id.
 */
#include "TavraRender/VsyncClock.hpp"

#include "Platform/Views/View.hpp"

#include <algorithm>

namespace tavras {

void ScreenDisplayLinkClock::start(SharedBeat::Tick tick)
{
    if (m_subscription)
        return;
    std::shared_ptr<platform::Screen> screen;
    if (auto view = m_view.lock()) {
        if (auto window = view->window())
            screen = window->screen();
    }
    if (!screen)
        screen = platform::Screens::main();
    // Without a screen the clock stays stopped, so a later start can try again.
    if (!screen)
        return;
    auto beat = SharedBeat::on(*screen, m_rate);
    auto id = beat->add(std::move(tick));
    m_subscription = Subscription { std::move(beat), id };
}

void ScreenDisplayLinkClock::stop()
{
    if (!m_subscription)
        return;
    auto subscription = std::move(*m_subscription);
    // Cleared before the removal, so the clock already counts as stopped while that runs.
    m_subscription.reset();
    subscription.beat->remove(subscription.id);
}

std::shared_ptr<ScreenDisplayLinkClock> VsyncClocks::make(std::shared_ptr<platform::View> const& view, double fps)
{
    return std::make_shared<ScreenDisplayLinkClock>(view, static_cast<float>(std::max(fps, 1.0)));
}

}
