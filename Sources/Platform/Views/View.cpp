/*
 * Keeps the view tree, the matching layer tree and each view's window in step. Inserting or
 * removing a view changes the subview list and the layers together, then carries the window down
 * the subtree. A new frame reaches the layer and the flexible subviews at once, while layout waits
 * for layoutSubtreeIfNeeded(). Window starts the same downward walks from its content view.
 */
#include "Platform/Views/View.hpp"

#include <algorithm>

namespace tavras::platform {

void Window::setScreen(std::shared_ptr<Screen> screen)
{
    if (screen == m_screen)
        return;
    double oldScale = backingScaleFactor();
    m_screen = std::move(screen);
    // Iterates over a copy, so an observer may add or remove observers during the loop.
    auto observers = m_observers;
    for (auto const& [id, observer] : observers)
        observer();
    if (m_contentView && oldScale != backingScaleFactor())
        m_contentView->backingPropertiesChanged();
}

void Window::setContentView(std::shared_ptr<View> view)
{
    if (m_contentView)
        m_contentView->moveToWindow({});
    m_contentView = std::move(view);
    if (m_contentView) {
        // Must come before the window is set, because removal from a superview ends by clearing
        // the window.
        m_contentView->removeFromSuperview();
        m_contentView->moveToWindow(weak_from_this());
    }
}

int Window::addScreenObserver(std::function<void()> observer)
{
    int id = ++m_nextObserver;
    m_observers.emplace(id, std::move(observer));
    return id;
}

void Window::removeScreenObserver(int id)
{
    m_observers.erase(id);
}

View::View(Rect frame)
    : m_layer(Layer::make())
    , m_frame(frame)
{
    // With the anchor at the corner, the layer's position is simply the frame's origin.
    m_layer->setAnchorPoint({ 0, 0 });
    syncLayer();
}

void View::syncLayer()
{
    m_layer->setBounds({ 0, 0, m_frame.width, m_frame.height });
    m_layer->setPosition(m_frame.origin());
}

void View::setFrame(Rect frame)
{
    Size old = m_frame.size();
    m_frame = frame;
    syncLayer();
    if (old == frame.size())
        return;
    m_needsLayout = true;
    // Growing from 100 to 140 wide takes a flexible subview from 30 to 70. Shrinking by 40 instead
    // stops it at 0, and growing back then gives 40, not 30.
    double dw = frame.width - old.width, dh = frame.height - old.height;
    for (auto const& sub : m_subviews) {
        Rect f = sub->frame();
        if (contains(sub->m_autoresizing, Autoresizing::flexibleWidth))
            f.width = std::max(0.0, f.width + dw);
        if (contains(sub->m_autoresizing, Autoresizing::flexibleHeight))
            f.height = std::max(0.0, f.height + dh);
        sub->setFrame(f);
    }
}

void View::insert(std::shared_ptr<View> view, std::size_t index)
{
    if (!view || view.get() == this)
        return;
    view->removeFromSuperview();
    // Clamped after the removal, which may have shortened this very list: adding one of three
    // subviews again passes 3, but two remain, so it goes in at 2.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    m_layer->insertSublayer(view->m_layer, index);
    view->m_superview = weak_from_this();
    view->moveToWindow(m_window);
}

void View::addSubview(std::shared_ptr<View> view)
{
    insert(std::move(view), m_subviews.size());
}

void View::addSubviewBelowAll(std::shared_ptr<View> view)
{
    insert(std::move(view), 0);
}

void View::removeFromSuperview()
{
    auto parent = m_superview.lock();
    if (!parent)
        return;
    // The parent's list may hold the last reference, and erasing it would destroy this view before
    // the lines below have run.
    auto keep = shared_from_this();
    std::erase_if(parent->m_subviews, [&](auto const& v) { return v.get() == this; });
    m_layer->removeFromSuperlayer();
    m_superview.reset();
    moveToWindow({});
}

void View::moveToWindow(std::weak_ptr<Window> window)
{
    bool changed = window.lock() != m_window.lock();
    m_window = window;
    if (changed)
        viewDidMoveToWindow();
    for (auto const& sub : m_subviews)
        sub->moveToWindow(window);
}

void View::backingPropertiesChanged()
{
    viewDidChangeBackingProperties();
    for (auto const& sub : m_subviews)
        sub->backingPropertiesChanged();
}

void View::layoutSubtreeIfNeeded()
{
    if (m_needsLayout) {
        // Cleared first, so that a setNeedsLayout() made inside layout() stands for the next pass.
        m_needsLayout = false;
        layout();
    }
    // A copy, since a subview's layout may change this list while it is walked.
    for (auto const& sub : std::vector(m_subviews))
        sub->layoutSubtreeIfNeeded();
}

std::shared_ptr<View> View::hitTest(Point point)
{
    if (isHidden() || !takesMouseEvents() || !m_frame.contains(point))
        return nullptr;
    Point local { point.x - m_frame.x, point.y - m_frame.y };
    // Later subviews lie on top, so the search runs backwards. The point is made local first: (15,
    // 30) in a frame at (10, 20) becomes (5, 10).
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        if (auto hit = (*it)->hitTest(local))
            return hit;
    }
    return shared_from_this();
}

}
