/*
 * Keeps a stack of screens and shows the topmost live one between a navigation bar and a toolbar.
 * Push, pop and replacement first end any running change, then edit m_stack and normally hand the
 * old and new top to transition(), which records the change in m_slide. finishTransition() closes
 * that record, at once or when the animation stops: it detaches views, sends the did callbacks and
 * releases removed screens. Until loadView() has run there are no bars or container, so
 * layoutContent() and updateBars() return early and loadView() catches up from the stack.
 */
#include "NavigationController.h"

#include "Animation.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "RunLoop.h"
#include "Toolbar.h"
#include "View.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {
// The navigation controller's own view: lays its bars and content out whenever its size changes.
class NavigationView : public View {
public:
    NavigationView(const QRectF& frame, std::function<void()> layout) : View(frame), m_layout(std::move(layout)) {}
    void layoutSubviews() override
    {
        if (m_layout) m_layout();
    }

private:
    std::function<void()> m_layout;
};
} // namespace

// One change of the top screen, alive from transition() to finishTransition(). The screens are
// held as QPointers because callbacks or their owners may delete them while a slide runs, so they
// are checked for null before use.
struct NavigationController::Slide {
    std::uint64_t serial = 0; // tells a late end of an older slide from the running one
    QPointer<ViewController> from, to;
    bool animated = true;
    // True when the new screen enters from the right (push, setViewControllers), false when it
    // enters from the left (pop).
    bool forward = true;
    // Screens this change took off the stack; finishTransition() lets go of them only after the
    // did callbacks have run.
    std::vector<QPointer<ViewController>> removed;
};

NavigationController::NavigationController(ViewController* rootViewController, QObject* parent) : ViewController(parent)
{
    if (rootViewController) {
        adopt(rootViewController);
        m_stack.emplace_back(rootViewController);
    }
}

NavigationController::~NavigationController()
{
    // A running slide is dropped here, not finished, so its remaining callbacks are not sent.
    delete m_slide;
    // Screens this stack adopted are its QObject children and go with it; their views go first, out of
    // this view's tree, so each controller deletes its own.
    for (const auto& vc : m_stack)
        if (vc && vc->isViewLoaded()) vc->view()->setParent(nullptr);
}

// Takes ownership only of a controller without a QObject parent and notes that in m_adopted; one
// that already has a parent stays with it.
void NavigationController::adopt(ViewController* vc)
{
    if (!vc->parent()) {
        vc->setParent(this);
        vc->m_adopted = true;
    }
    vc->setParentViewController(this);
    // A screen can be adopted again, for example when setViewControllers() keeps it, so the old
    // connection goes first and one change of items is handled once.
    disconnect(vc, &ViewController::toolbarItemsChanged, this, nullptr);
    // A covered screen's new items are ignored here; updateBars() reads them when that screen is
    // on top again.
    connect(vc, &ViewController::toolbarItemsChanged, this, [this, vc](bool animated) {
        if (vc == topViewController() && m_toolbar) m_toolbar->setItems(vc->toolbarItems(), animated);
    });
}

// The container is made in loadView(), so the view is asked for first; navigationBar() and
// toolbar() do the same for their bars.
View* NavigationController::container()
{
    view();
    return m_container;
}

// Builds the view for whatever the stack holds by now, so screens pushed earlier need no slide:
// the top one is placed straight into the content area.
void NavigationController::loadView()
{
    auto* v = new NavigationView(QRectF(0, 0, ScreenWidth, ScreenHeight), [this] { layoutContent(); });
    v->setBackgroundColor(Color::whiteColor());
    m_container = new View(v);
    m_container->show();
    m_bar = new NavigationBar(v);
    m_bar->show();
    m_toolbar = new Toolbar(v);
    m_toolbar->setVisible(!m_toolbarHidden);
    connect(m_bar, &NavigationBar::backButtonTapped, this, [this] { backTapped(); });
    setView(v);
    layoutContent();
    if (ViewController* top = topViewController()) {
        m_container->addSubview(top->view());
        top->view()->setFrame(QRectF(QPointF(0, 0), m_container->frame().size()));
    }
    updateBars(false);
}

// Takes the bars' heights off the view's size, or off the screen's size before the view loads. A
// 320 by 480 view with both bars showing gives (0, 44, 320, 392); if the top screen hides the
// bottom bar, the height is 436. The height stops at 0 in a view shorter than its bars.
QRectF NavigationController::contentFrame() const
{
    const double w = isViewLoaded() ? m_container->parentWidget()->width() : ScreenWidth;
    const double h = isViewLoaded() ? m_container->parentWidget()->height() : ScreenHeight;
    const double top = m_barHidden ? 0.0 : BarHeight;
    ViewController* vc = topViewController();
    const bool toolbar = !m_toolbarHidden && !(vc && vc->hidesBottomBarWhenPushed());
    return QRectF(0, top, w, std::max(0.0, h - top - (toolbar ? BarHeight : 0.0)));
}

void NavigationController::layoutContent()
{
    if (!m_container) return;
    QWidget* v = m_container->parentWidget();
    const double w = v->width(), h = v->height();
    const QRectF content = contentFrame();
    m_bar->setFrame(QRectF(0, 0, w, BarHeight));
    m_bar->setHidden(m_barHidden);
    ViewController* top = topViewController();
    const bool toolbar = !m_toolbarHidden && !(top && top->hidesBottomBarWhenPushed());
    m_toolbar->setFrame(QRectF(0, h - BarHeight, w, BarHeight));
    m_toolbar->setHidden(!toolbar);
    // The bars were made after the content area, so they stay above it; views others add to this
    // view later (a splash screen) stay above everything.
    m_container->setFrame(content);
    // While a slide runs, the animation owns both screens' frames and finishTransition() sets the
    // final one. Otherwise the top screen fills the container, in the container's own coordinates.
    if (!m_slide) {
        for (View* child : m_container->subviews())
            if (top && top->isViewLoaded() && child == top->view()) child->setFrame(QRectF(QPointF(0, 0), content.size()));
    }
}

void NavigationController::updateBars(bool animated)
{
    if (!m_bar) return;
    std::vector<NavigationItem*> items;
    for (const auto& vc : m_stack)
        if (vc) items.push_back(vc->navigationItem());
    m_bar->setItems(items, animated);
    ViewController* top = topViewController();
    m_toolbar->setItems(top ? top->toolbarItems() : QList<BarButtonItem*>(), animated);
    // The new top screen may hide the toolbar, which changes the content area, so a layout follows
    // each change of items.
    layoutContent();
}

NavigationBar* NavigationController::navigationBar()
{
    view();
    return m_bar;
}

Toolbar* NavigationController::toolbar()
{
    view();
    return m_toolbar;
}

// The change takes effect at once, whatever `animated` says. Before the view loads only the flag
// is stored, and loadView() lays out from it.
void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_barHidden = hidden;
    layoutContent();
}

void NavigationController::setToolbarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_toolbarHidden = hidden;
    layoutContent();
}

std::vector<ViewController*> NavigationController::viewControllers() const
{
    std::vector<ViewController*> out;
    for (const auto& vc : m_stack)
        if (vc) out.push_back(vc);
    return out;
}

// Deleted controllers leave null entries in m_stack; these are skipped, so the next live screen
// below counts as the top.
ViewController* NavigationController::topViewController() const
{
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

// A modal screen on this controller wins over the top screen, then the chain is followed to its
// end: if the top presents M and M presents N, the answer is N.
ViewController* NavigationController::visibleViewController() const
{
    ViewController* vc = topViewController();
    if (modalViewController()) vc = modalViewController();
    while (vc && vc->modalViewController()) vc = vc->modalViewController();
    return vc;
}

// Null is refused up front because a dead entry would compare equal to it.
bool NavigationController::contains(const ViewController* vc) const
{
    return vc && std::any_of(m_stack.begin(), m_stack.end(), [vc](const auto& p) { return p == vc; });
}

void NavigationController::pushViewController(ViewController* vc, bool animated)
{
    if (!vc || contains(vc) || vc == this) return;
    // Ending the old change first makes `from` the settled top, and leaves m_slide free for
    // transition() to fill.
    finishTransition();
    ViewController* from = topViewController();
    adopt(vc);
    m_stack.emplace_back(vc);
    transition(from, vc, animated, true, {});
}

ViewController* NavigationController::popViewController(bool animated)
{
    finishTransition();
    // Counts live controllers rather than entries, so a dead entry cannot let the last screen be
    // popped.
    if (viewControllers().size() < 2) return nullptr;
    ViewController* from = topViewController();
    // Removed by value, since dead entries may lie above the live top.
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), from), m_stack.end());
    transition(from, topViewController(), animated, false, {from});
    return from;
}

std::vector<ViewController*> NavigationController::popToViewController(ViewController* vc, bool animated)
{
    finishTransition();
    // Past this check vc lies below the top, so the loop removes at least one screen and
    // popped.back() is valid.
    if (!contains(vc) || vc == topViewController()) return {};
    std::vector<ViewController*> popped;
    std::vector<QPointer<ViewController>> removed;
    // With A, B, C, D on the stack and B as the target, `popped` ends as C, D (stack order) and
    // `removed` as D, C. D is the screen that slides away; C gets no disappear callbacks and is
    // only let go.
    while (topViewController() && topViewController() != vc) {
        ViewController* top = topViewController();
        popped.insert(popped.begin(), top);
        removed.emplace_back(top);
        m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), top), m_stack.end());
    }
    transition(popped.back(), vc, animated, false, removed);
    return popped;
}

// With only the root left, the target is already the top and the answer is empty.
std::vector<ViewController*> NavigationController::popToRootViewController(bool animated)
{
    const auto all = viewControllers();
    if (all.empty()) return {};
    return popToViewController(all.front(), animated);
}

void NavigationController::setViewControllers(const std::vector<ViewController*>& controllers, bool animated)
{
    finishTransition();
    ViewController* from = topViewController();
    std::vector<QPointer<ViewController>> removed;
    // Must run before the stack is cleared: screens missing from the new list are noted for
    // release, and kept ones are left out.
    for (const auto& old : m_stack)
        if (old && std::find(controllers.begin(), controllers.end(), old.data()) == controllers.end()) removed.push_back(old);
    m_stack.clear();
    for (ViewController* vc : controllers) {
        // contains() looks at the stack being rebuilt, so a repeated controller keeps its first
        // place: A, B, A becomes A, B.
        if (!vc || contains(vc) || vc == this) continue;
        adopt(vc);
        m_stack.emplace_back(vc);
    }
    ViewController* to = topViewController();
    // With the same top screen nothing slides and neither the delegate nor the screens get
    // callbacks. The bars are still refreshed, as the back title may differ, and removed screens
    // are let go here because no finishTransition() will follow.
    if (to == from) {
        updateBars(false);
        for (const auto& r : removed)
            if (r && r != from) {
                r->setParentViewController(nullptr);
                if (r->isViewLoaded()) r->view()->removeFromSuperview();
                r->releaseIfAbandoned();
            }
        return;
    }
    transition(from, to, animated, true, removed);
}

// Expects m_stack to be changed already, with `to` as its new top (null if the stack is empty).
// Without animation the whole change, callbacks included, ends before this returns.
void NavigationController::transition(ViewController* from, ViewController* to, bool animated, bool forward,
                                      std::vector<QPointer<ViewController>> removed)
{
    if (m_delegate && to) m_delegate->willShowViewController(*this, to, animated);
    const bool visible = m_appeared && isViewLoaded();
    // A slide needs a view that has appeared and a screen on both sides; otherwise the change is
    // immediate, and the callbacks are told so.
    animated = animated && visible && from && to && Animation::areAnimationsEnabled();
    static std::uint64_t slides = 0;
    m_slide = new Slide;
    m_slide->serial = ++slides;
    m_slide->from = from;
    m_slide->to = to;
    m_slide->animated = animated;
    m_slide->forward = forward;
    m_slide->removed = std::move(removed);
    m_transitioning = true;
    if (!isViewLoaded()) {
        // Nothing shows yet: the stack changes, and the view shows the top screen when it loads.
        finishTransition();
        return;
    }
    updateBars(animated);
    // Read after updateBars(), whose layout may have resized the container for the new top screen.
    const QRectF content(QPointF(0, 0), m_container->frame().size());
    const double w = content.width();
    if (to) {
        View* tv = to->view();
        if (tv->parentWidget() != m_container) m_container->addSubview(tv);
        // At a width of 320 a push starts the new screen at x = 320 and moves the old one to -320;
        // a pop mirrors this.
        tv->setFrame(animated ? content.translated(forward ? w : -w, 0) : content);
        tv->setHidden(false);
        tv->raise();
    }
    if (visible && to) to->viewWillAppear(animated);
    if (visible && from) from->viewWillDisappear(animated);
    if (!animated) {
        finishTransition();
        return;
    }
    // The two screens move as one view animation; its end finishes this slide unless a newer change
    // already did.
    const std::uint64_t serial = m_slide->serial;
    Animation::beginAnimations(QStringLiteral("navigationSlide"));
    Animation::setAnimationDuration(SlideDuration);
    Animation::setAnimationCurve(AnimationCurve::EaseInOut);
    Animation::setAnimationDidStop(
        [this, serial](const QString&, bool, void*) {
            if (m_slide && m_slide->serial == serial) finishTransition();
        },
        this);
    // Set between begin and commit, these frames are the end points of the slide, while the start
    // frame above was set outside the block.
    if (to) to->view()->setFrame(content);
    if (from && from->isViewLoaded()) from->view()->setFrame(content.translated(forward ? -w : w, 0));
    Animation::commitAnimations();
}

void NavigationController::finishTransition()
{
    if (!m_slide) return;
    Slide* s = m_slide;
    // Cleared before anything else, so that a stop handler or a callback that changes the stack
    // cannot finish this slide twice. It also lets the layout in updateBars() size the top screen
    // again.
    m_slide = nullptr;
    const bool visible = m_appeared && isViewLoaded();
    if (isViewLoaded()) {
        const QRectF content(QPointF(0, 0), m_container->frame().size());
        // Outside an animation block these land at once and end a running slide.
        if (s->to && s->to->isViewLoaded()) s->to->view()->setFrame(content);
        // Setting the frame to its own value moves nothing; it is done to end the old screen's
        // animation before its view is detached.
        if (s->from && s->from != s->to && s->from->isViewLoaded() && Animation::isAnimating(s->from->view()))
            s->from->view()->setFrame(s->from->view()->frame());
        // Covered and popped screens leave the view tree (a memory warning may then release them).
        if (s->from && s->from != s->to && s->from->isViewLoaded()) s->from->view()->removeFromSuperview();
        for (const auto& r : s->removed)
            if (r && r != s->to && r->isViewLoaded()) r->view()->removeFromSuperview();
        updateBars(false);
    }
    // Reset before the callbacks, so a screen or delegate that asks from there sees the change as
    // over.
    m_transitioning = false;
    if (visible && s->from && s->from != s->to) s->from->viewDidDisappear(s->animated);
    if (visible && s->to) s->to->viewDidAppear(s->animated);
    for (const auto& r : s->removed) {
        // A callback may have put the screen back on the stack, in which case it must be kept.
        if (!r || contains(r)) continue;
        disconnect(r, nullptr, this, nullptr);
        r->setParentViewController(nullptr);
        r->releaseIfAbandoned();
    }
    if (m_delegate && s->to) m_delegate->didShowViewController(*this, s->to, s->animated);
    delete s;
}

// A tap during a slide is ignored, whereas popViewController() would finish the slide and pop
// again. A quick double tap thus goes back one screen, not two.
void NavigationController::backTapped()
{
    if (!m_transitioning) popViewController(true);
}

void NavigationController::viewWillAppear(bool animated)
{
    // Set from will-appear until did-disappear; only in that span does a stack change animate or
    // send appearance callbacks to its screens.
    m_appeared = true;
    if (ViewController* top = topViewController()) top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    if (ViewController* top = topViewController()) top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (ViewController* top = topViewController()) top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    // Cleared before the top screen is told, so a stack change made from its callback runs without
    // animation or appearance callbacks.
    m_appeared = false;
    if (ViewController* top = topViewController()) top->viewDidDisappear(animated);
}

void NavigationController::didReceiveMemoryWarning()
{
    if (isViewLoaded() && !view()->parentWidget()) {
        // Releasing this view must not take the screens' own views with it.
        finishTransition();
        for (const auto& vc : m_stack)
            if (vc && vc->isViewLoaded()) vc->view()->removeFromSuperview();
        // These are raw pointers to children of the view and must be cleared by hand; m_container
        // is a QPointer and turns null by itself when deleted.
        m_bar = nullptr;
        m_toolbar = nullptr;
    }
    ViewController::didReceiveMemoryWarning();
}

} // namespace platform
