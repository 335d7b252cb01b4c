#pragma once

#include "Platform/Layers/Layer.hpp"
#include "Platform/Views/Screen.hpp"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tavras::platform {

class View;

// A window on a screen; holds one content view. Used on the main thread.
class Window : public std::enable_shared_from_this<Window> {
public:
    static std::shared_ptr<Window> make(std::shared_ptr<Screen> screen) { return std::shared_ptr<Window>(new Window(std::move(screen))); }

    std::shared_ptr<Screen> screen() const { return m_screen; }
    // Moving to another screen tells the observers and, when the scale
    // changes, every view of the window.
    void setScreen(std::shared_ptr<Screen> screen);
    // The screen's, or 1 without a screen.
    double backingScaleFactor() const { return m_screen ? m_screen->backingScaleFactor() : 1; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    std::shared_ptr<View> contentView() const { return m_contentView; }
    void setContentView(std::shared_ptr<View> view);

    int addScreenObserver(std::function<void()> observer);
    void removeScreenObserver(int id);

private:
    explicit Window(std::shared_ptr<Screen> screen) : m_screen(std::move(screen)) { }

    std::shared_ptr<Screen> m_screen;
    bool m_visible = false;
    std::shared_ptr<View> m_contentView;
    std::map<int, std::function<void()>> m_observers;
    int m_nextObserver = 0;
};

enum class Autoresizing : unsigned { none = 0, flexibleWidth = 1, flexibleHeight = 2 };

constexpr Autoresizing operator|(Autoresizing a, Autoresizing b)
{
    return static_cast<Autoresizing>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool contains(Autoresizing mask, Autoresizing flag)
{
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(flag)) != 0;
}

// A layer-backed view in unflipped coordinates: its layer's sublayers follow
// its subviews. Subclasses override the protected hooks. Main thread only.
class View : public std::enable_shared_from_this<View> {
public:
    static std::shared_ptr<View> make(Rect frame = {}) { return std::shared_ptr<View>(new View(frame)); }
    virtual ~View() = default;
    View(View const&) = delete;
    View& operator=(View const&) = delete;

    std::shared_ptr<Layer> layer() const { return m_layer; }

    Rect frame() const { return m_frame; }
    // Resizes the subviews by their autoresizing masks and marks the view
    // as needing layout when the size changes.
    void setFrame(Rect frame);
    Rect bounds() const { return { 0, 0, m_frame.width, m_frame.height }; }
    Autoresizing autoresizingMask() const { return m_autoresizing; }
    void setAutoresizingMask(Autoresizing mask) { m_autoresizing = mask; }
    bool isHidden() const { return m_layer->isHidden(); }
    void setHidden(bool hidden) { m_layer->setHidden(hidden); }

    std::vector<std::shared_ptr<View>> const& subviews() const { return m_subviews; }
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    std::shared_ptr<Window> window() const { return m_window.lock(); }
    void addSubview(std::shared_ptr<View> view);
    // Below all others: drawn first.
    void addSubviewBelowAll(std::shared_ptr<View> view);
    void removeFromSuperview();

    bool needsLayout() const { return m_needsLayout; }
    void setNeedsLayout(bool needs = true) { m_needsLayout = needs; }
    // Lays out this view and its subviews where they need it, top down.
    void layoutSubtreeIfNeeded();

    // The deepest visible view under a point given in the superview's
    // coordinates (this view's frame coordinates).
    std::shared_ptr<View> hitTest(Point point);

protected:
    explicit View(Rect frame);

    virtual void layout() { }
    // A view that takes no mouse events lets clicks through to the views beneath it.
    virtual bool takesMouseEvents() const { return true; }
    virtual void viewDidMoveToWindow() { }
    virtual void viewDidChangeBackingProperties() { }

private:
    friend class Window;

    void insert(std::shared_ptr<View> view, std::size_t index);
    void moveToWindow(std::weak_ptr<Window> window);
    void backingPropertiesChanged();
    void syncLayer();

    std::shared_ptr<Layer> m_layer;
    Rect m_frame;
    Autoresizing m_autoresizing = Autoresizing::none;
    bool m_needsLayout = true;
    std::vector<std::shared_ptr<View>> m_subviews;
    std::weak_ptr<View> m_superview;
    std::weak_ptr<Window> m_window;
};

}
