/*
 * Runs the life of a screen: its view is built on first access, may be dropped on a memory warning
 * and is then built again. Presenting and dismissing go through one helper, which links presenter
 * and presented screen both ways, makes the will-calls, moves the view and makes the did-calls
 * from a closure once the move ends. The constructors and the destructor keep a shared list of
 * live controllers, which memory warnings walk. Adopted screens are deleted on a later run loop
 * pass, so that the lifecycle calls of a dismissal are over by then.
 */
#include "ViewController.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "RunLoop.h"
#include "View.h"
#include "Window.h"

#include <algorithm>

namespace platform {

namespace {
// Holds plain pointers, so the destructor has to take each controller out again. Being a
// function-local static, the list exists as soon as the first controller registers.
std::vector<ViewController*>& live()
{
    static std::vector<ViewController*> controllers;
    return controllers;
}

// The controller whose view fills the window for vc: vc's outermost container.
ViewController* outermost(ViewController* vc)
{
    while (vc && vc->parentViewController()) vc = vc->parentViewController();
    return vc;
}
} // namespace

// Modal presentation and dismissal, kept in one place so that the order of lifecycle calls is the
// same everywhere: incoming will-appear, outgoing will-disappear, [slide], outgoing did-disappear,
// incoming did-appear.
class ModalPresentation {
public:
    static void present(ViewController* presenter, ViewController* vc, bool animated)
    {
        // A screen that is already presented is refused, because it has room for one presenting
        // link only.
        if (!vc || !presenter || vc == presenter || vc->m_presentingViewController) return;
        while (presenter->m_modalViewController) presenter = presenter->m_modalViewController;
        // A screen without a parent becomes a child of its presenter, so it goes with the
        // presenter at the latest. The mark stays set, and later dismissals may then delete it.
        if (!vc->parent()) {
            vc->setParent(presenter);
            vc->m_adopted = true;
        }
        presenter->m_modalViewController = vc;
        vc->m_presentingViewController = presenter;

        // The screen that gets hidden and hears the appearance calls is the container. For a
        // presenter inside a navigation controller that is the outermost container, not the
        // presenter.
        ViewController* covered = outermost(presenter);
        Window* window = covered->isViewLoaded() ? qobject_cast<Window*>(covered->view()->window()) : nullptr;
        if (!window) window = Window::keyWindow();
        // May load the view, which puts viewDidLoad ahead of viewWillAppear.
        View* v = vc->view();
        const QRectF shown(0, 0, Window::Width, Window::Height);
        v->setFrame(animated ? shown.translated(0, Window::Height) : shown);
        // Without a window nothing shows; the view must not become a window of its own.
        if (window) {
            window->addSubview(v);
            v->raise();
            v->setHidden(false);
        }

        vc->viewWillAppear(animated);
        covered->viewWillDisappear(animated);
        // Either screen may be deleted while the slide runs, so the closure holds guarded pointers
        // and skips whichever is gone.
        QPointer<ViewController> in(vc), out(covered);
        auto finish = [in, out, animated] {
            // If the screen was dismissed during its slide, the covered view has already been
            // unhidden, and hiding it now would leave it hidden.
            if (out && out->isViewLoaded() && in && in->m_presentingViewController) out->view()->setHidden(true);
            if (out) out->viewDidDisappear(animated);
            if (in) in->viewDidAppear(animated);
        };
        slide(v, shown, animated, finish);
    }

    // Takes the screen presented by this one first, else the nearest presented screen going up
    // from itself. With A presenting B and B presenting C, a call on B or C removes C, while a
    // call on A removes C and then B.
    static void dismiss(ViewController* from, bool animated)
    {
        ViewController* vc = nullptr;
        if (from->m_modalViewController) {
            vc = from->m_modalViewController;
        } else {
            for (ViewController* c = from; c; c = c->parentViewController())
                if (c->m_presentingViewController) {
                    vc = c;
                    break;
                }
        }
        if (!vc) return;
        // Screens presented on the one going away go with it.
        if (vc->m_modalViewController) dismiss(vc, false);
        // Both links are cut before any lifecycle call, so those calls already see the
        // presentation as over.
        ViewController* presenter = vc->m_presentingViewController;
        presenter->m_modalViewController = nullptr;
        vc->m_presentingViewController = nullptr;

        ViewController* covered = outermost(presenter);
        // Shown before the slide so that it can be seen as the other moves off. A view without a
        // parent widget is left alone, since showing it would open a window of its own.
        if (covered->isViewLoaded() && covered->view()->parentWidget()) covered->view()->setHidden(false);
        covered->viewWillAppear(animated);
        vc->viewWillDisappear(animated);
        QPointer<ViewController> in(covered), out(vc);
        View* v = vc->isViewLoaded() ? vc->view() : nullptr;
        auto finish = [in, out, animated] {
            if (out && out->isViewLoaded() && !out->m_presentingViewController) out->view()->removeFromSuperview();
            if (out) out->viewDidDisappear(animated);
            if (in) in->viewDidAppear(animated);
            if (out && !out->m_presentingViewController) out->releaseIfAbandoned();
        };
        // The distance is measured from the present y, so a view caught at y 100 moves by Height -
        // 100 and still ends exactly at Height.
        slide(v, v ? v->frame().translated(0, Window::Height - v->frame().y()) : QRectF(), animated, finish);
    }

private:
    static void slide(View* v, const QRectF& to, bool animated, std::function<void()> finish)
    {
        if (!animated || !v) {
            if (v) v->setFrame(to);
            finish();
            return;
        }
        Animation::beginAnimations(QStringLiteral("modalTransition"));
        Animation::setAnimationDuration(ViewController::ModalDuration);
        Animation::setAnimationCurve(AnimationCurve::EaseInOut);
        // The closure ignores the arguments, so the did-calls are made however the animation
        // ended.
        Animation::setAnimationDidStop([finish](const QString&, bool, void*) { finish(); });
        v->setFrame(to);
        Animation::commitAnimations();
    }
};

void ViewController::releaseIfAbandoned()
{
    if (!m_adopted) return;
    // The test is made when the delayed call runs, not now, so a screen presented or pushed again
    // in between is kept.
    RunLoop::main().performAfterDelay(0, this, [this] {
        if (!m_presentingViewController && !m_parentViewController) delete this;
    });
}

ViewController::ViewController(QObject* parent) : QObject(parent) { live().push_back(this); }

ViewController::ViewController(const QString& nibName, QObject* parent) : ViewController(parent)
{
    m_nibName = nibName;
}

ViewController::~ViewController()
{
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    if (m_presentingViewController && m_presentingViewController->m_modalViewController == this)
        m_presentingViewController->m_modalViewController = nullptr;
    delete m_view.data();
}

View* ViewController::view()
{
    // While loadView runs, a nested call returns the view as it stands, possibly null, instead of
    // recursing. If an override sets no view, the plain default is used.
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        if (!m_view) ViewController::loadView();
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(View* view)
{
    if (view == m_view) return;
    // The new view is in place before the old one is deleted, so code run by that deletion finds
    // the new one.
    View* old = m_view;
    m_view = view;
    delete old;
}

void ViewController::loadView()
{
    auto* v = new View(QRectF(0, 0, ScreenWidth, ScreenHeight));
    v->setBackgroundColor(Color::whiteColor());
    setView(v);
}

void ViewController::releaseView()
{
    if (!m_view) return;
    delete m_view.data();
    m_view = nullptr;
    viewDidUnload();
}

void ViewController::didReceiveMemoryWarning()
{
    // A view outside every window is rebuilt from its layout on next use.
    if (m_view && !m_view->parentWidget() && !qobject_cast<Window*>(m_view.data())) releaseView();
}

bool ViewController::isViewVisible() const { return m_view && m_view->isVisible(); }

void ViewController::setTitle(const QString& title)
{
    m_title = title;
    navigationItem()->setTitle(title);
}

NavigationItem* ViewController::navigationItem()
{
    if (!m_navigationItem) m_navigationItem = new NavigationItem(m_title, this);
    return m_navigationItem;
}

NavigationController* ViewController::navigationController() const
{
    for (ViewController* c = m_parentViewController; c; c = c->parentViewController())
        if (auto* nav = qobject_cast<NavigationController*>(c)) return nav;
    return nullptr;
}

QList<BarButtonItem*> ViewController::toolbarItems() const
{
    QList<BarButtonItem*> out;
    for (const auto& i : m_toolbarItems)
        if (i) out.push_back(i);
    return out;
}

void ViewController::setToolbarItems(const QList<BarButtonItem*>& items, bool animated)
{
    m_toolbarItems.clear();
    for (BarButtonItem* i : items) {
        if (!i) continue;
        if (!i->parent()) i->setParent(this);
        m_toolbarItems.push_back(i);
    }
    emit toolbarItemsChanged(animated);
}

void ViewController::presentModalViewController(ViewController* vc, bool animated)
{
    ModalPresentation::present(this, vc, animated);
}

void ViewController::dismissModalViewController(bool animated) { ModalPresentation::dismiss(this, animated); }

std::vector<ViewController*> ViewController::liveControllers() { return live(); }

void ViewController::sendMemoryWarningToAll()
{
    // Handlers may delete or create controllers, which changes the live list, so the walk uses a
    // guarded copy.
    std::vector<QPointer<ViewController>> all;
    for (ViewController* c : live()) all.emplace_back(c);
    for (const auto& c : all)
        if (c) c->didReceiveMemoryWarning();
}

} // namespace platform
