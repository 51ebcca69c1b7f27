/*
 * Keeps one fixed-size screen widget that turns Qt input into touches and renders itself to
 * images. Mouse, touch-screen, trackpad and Ctrl + wheel handlers map positions to window points,
 * build Touch values and hand them to deliver(). That method owns the record of fingers down
 * (m_fingers) and the view they belong to (m_touchTarget), and calls that view's touch methods.
 * Pinches are made up as two fingers by PinchEmulator and take the same route. presentFrame()
 * stores a rendered frame that presentedPicture() later cuts pieces from. A list of living windows
 * and a key window pointer, shared by the windows, decide which one sets the display scale for
 * images.
 */
#include "Window.h"

#include "Application.h"
#include "Image.h"
#include "RunLoop.h"
#include "ViewController.h"
#include "ViewDescription.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
// Windows in order of creation, which keyWindow() relies on. The entries are QPointers, so a
// destroyed window leaves a null entry behind, not a dangling one; the constructor sweeps those
// out.
std::vector<QPointer<Window>>& windows()
{
    static std::vector<QPointer<Window>> all;
    return all;
}
// Ctrl+Q everywhere, and whatever else the desktop's own key scheme names for quitting (some schemes
// name nothing).
QList<QKeySequence> quitKeys()
{
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Q)};
    // Empty and repeated sequences are dropped: where the scheme also names Ctrl+Q, the list still
    // holds it once.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Quit))
        if (!k.isEmpty() && !keys.contains(k)) keys.push_back(k);
    return keys;
}
// A QPointer, so it turns null when the key window is destroyed and keyWindow() falls back to the
// list.
QPointer<Window>& keyWindowRef()
{
    static QPointer<Window> key;
    return key;
}
} // namespace

Window::Window(QWidget* parent) : View(parent)
{
    setFrame(QRectF(0, 0, Width, Height));
    setFixedSize(int(Width), int(Height));
    setBackgroundColor(Color::blackColor());
    QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty()) name = QCoreApplication::applicationName();
    setWindowTitle(name);
    auto& all = windows();
    all.erase(std::remove_if(all.begin(), all.end(), [](const QPointer<Window>& w) { return !w; }), all.end());
    all.emplace_back(this);
    ViewDescription::installAccessibility();

    // Ctrl+Q (the desktop's quit keys) ends the application the way closing the window does, wherever
    // the focus is in the window.
    auto* quit = new QAction(this);
    quit->setShortcuts(quitKeys());
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, this, [] { QCoreApplication::quit(); });
    addAction(quit);
}


// Searches from the newest window backwards when no key window is set, skipping null entries.
// Returns null when no window is alive, so callers have to check.
Window* Window::keyWindow()
{
    if (keyWindowRef()) return keyWindowRef();
    auto& all = windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

void Window::makeKey()
{
    keyWindowRef() = this;
    // A hidden window does not hand on its scale yet; showEvent() does that once it appears.
    if (isVisible()) updateDisplayScale();
}

void Window::makeKeyAndVisible()
{
    // Key first, then shown: showEvent() calls updateDisplayScale(), which does nothing unless
    // this window is already the key one.
    makeKey();
    show();
}

// Setting the same controller again does nothing, so no appear or disappear calls repeat. Null
// just removes the current one. m_root is a QPointer, so a controller deleted by its owner reads
// as null here and is treated as no previous controller.
void Window::setRootViewController(ViewController* vc)
{
    if (vc == m_root) return;
    ViewController* old = m_root;
    if (old) {
        old->viewWillDisappear(false);
        // The old controller is asked for its view only when that view is loaded.
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        old->viewDidDisappear(false);
    }
    m_root = vc;
    if (!vc) return;
    View* v = vc->view();
    addSubview(v);
    v->setFrame(bounds());
    v->lower(); // modal screens and alerts stay above
    // Sent after the view is in the tree with its final frame, so the controller can rely on both
    // in these calls.
    vc->viewWillAppear(false);
    vc->viewDidAppear(false);
}

ViewController* Window::rootViewController() const { return m_root; }

// A ratio that is not finite or is below 1 counts as 1; fractional ratios such as 1.5 pass through
// unchanged.
double Window::scale() const
{
    const double s = devicePixelRatioF();
    return std::isfinite(s) && s >= 1.0 ? s : 1.0;
}

// Zero, negative and non-finite scales mean the window's own; the result is then held between 1
// and 4. A scale of 2 gives 640 x 920 pixels, and 10 is cut to 4, giving 1280 x 1840.
QImage Window::snapshot(double s)
{
    if (!(s > 0.0) || !std::isfinite(s)) s = scale();
    s = std::clamp(s, 1.0, 4.0);
    QImage img(QSize(int(std::lround(Width * s)), int(std::lround(Height * s))), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set before rendering, the views draw in points and the painter scales them up
    // to the larger pixel grid.
    img.setDevicePixelRatio(s);
    img.fill(Qt::black);
    render(&img, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    Application::noteFrameRendered();
    // Back to 1 so that the caller gets a plain picture whose size in points equals its size in
    // pixels.
    img.setDevicePixelRatio(1.0);
    return img.convertToFormat(QImage::Format_RGB32);
}

void Window::presentFrame()
{
    const double s = scale();
    QImage img(QSize(int(std::lround(Width * s)), int(std::lround(Height * s))), QImage::Format_ARGB32_Premultiplied);
    // The ratio stays on the stored frame, unlike in snapshot(): presentedPicture() reads it back
    // to turn points into pixels, even if the window's scale has changed since.
    img.setDevicePixelRatio(s);
    img.fill(Qt::black);
    render(&img, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    m_lastFrame = img;
}

QImage Window::presentedPicture(const View* view) const
{
    if (!view) return QImage();
    const QRectF r = view == this ? QRectF(0, 0, Width, Height) : view->convertRectToView(view->bounds(), nullptr);
    if (!m_lastFrame.isNull()) {
        const double s = m_lastFrame.devicePixelRatio();
        // Points are scaled and rounded to whole pixels: at ratio 2, a rect at (10.25, 20) sized
        // 50 x 30 becomes (21, 40) sized 100 x 60. Sides are at least 1 pixel, because
        // QImage::copy() given a null rect copies the whole image. Parts of the rect beyond the
        // frame come out transparent.
        const QRect px(QPoint(int(std::lround(r.x() * s)), int(std::lround(r.y() * s))),
                       QSize(std::max(1, int(std::lround(r.width() * s))), std::max(1, int(std::lround(r.height() * s)))));
        QImage part = m_lastFrame.copy(px);
        part.setDevicePixelRatio(s);
        return part;
    }
    // On a display: what the screen shows now, before the pending repaint.
    if (isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        if (QScreen* sc = screen()) {
            // The size is rounded up so that a fractional edge is not cut off. A null grab falls
            // through to the null image.
            const QPixmap pm = sc->grabWindow(winId(), int(r.x()), int(r.y()), int(std::ceil(r.width())), int(std::ceil(r.height())));
            if (!pm.isNull()) return pm.toImage();
        }
    }
    return QImage();
}

// A two-finger pinch about a point, made from a trackpad's zoom gesture or from Ctrl + wheel, for the
// multi-touch view under the pointer. The fingers sit on the diagonal through the point; their
// city-block distance starts at StartDistance and follows the zoom.
class Window::PinchEmulator {
public:
    static constexpr double StartDistance = 100.0;
    static constexpr double MinDistance = 4.0;
    static constexpr double MaxDistance = 4000.0;
    // Ctrl + wheel has no end of its own: the pinch lifts after this long without a turn.
    static constexpr double WheelIdleSeconds = 0.3;

    explicit PinchEmulator(Window* window) : m_window(window) {}
    // The idle task captures this object, so it must not outlive it.
    ~PinchEmulator() { RunLoop::main().cancel(m_idle); }

    bool isActive() const { return m_active; }

    // Answers false (and starts nothing) when no multi-touch view is under the point or a finger is down.
    bool begin(const QPointF& centre)
    {
        // A pinch already under way keeps its centre and its target; the new point is ignored.
        if (m_active) return true;
        if (!m_window->m_fingers.empty()) return false;
        // Climbs from the view hit to its nearest ancestor that accepts several touches, so a
        // plain label inside a zoomable view still lets the pinch through.
        View* v = m_window->viewAtPoint(centre);
        while (v && !v->isMultipleTouchEnabled()) v = v->superview();
        if (!v) return false;
        m_active = true;
        m_centre = centre;
        m_distance = StartDistance;
        // The target is passed along because deliver() would otherwise hit-test the first finger,
        // which sits 25 points up and left of the centre and may lie over another view.
        send(Touch::Phase::Began, m_distance, v);
        return true;
    }

    // Multiplies the finger distance, so 100 with a factor of 1.1 becomes 110. Once the distance
    // is at a limit, further zooming the same way sends nothing.
    void scaleBy(double factor)
    {
        if (!m_active || !std::isfinite(factor) || factor <= 0) return;
        const double previous = m_distance;
        m_distance = std::clamp(m_distance * factor, MinDistance, MaxDistance);
        if (m_distance != previous) send(Touch::Phase::Moved, previous);
    }

    void end()
    {
        RunLoop::main().cancel(m_idle);
        m_idle = 0;
        if (!m_active) return;
        // Cleared before the touches go out, so that a touch handler that sends touches of its own
        // does not end this pinch a second time.
        m_active = false;
        send(Touch::Phase::Ended, m_distance);
    }

    // Each call replaces the waiting task, so the pinch ends 0.3 seconds after the last wheel
    // turn, not the first.
    void endWhenIdle()
    {
        RunLoop::main().cancel(m_idle);
        m_idle = RunLoop::main().performAfterDelay(WheelIdleSeconds, m_window, [this] {
            m_idle = 0;
            end();
        });
    }

private:
    void send(Touch::Phase phase, double previous, View* target = nullptr)
    {
        TouchSet both;
        for (int i = 0; i < 2; ++i) {
            const double sign = i == 0 ? -1.0 : 1.0;
            Touch t;
            t.id = PinchTouchIds[i];
            t.phase = phase;
            // A quarter of the distance on each axis, in opposite directions. At distance 100 the
            // fingers are at -25 and +25 on both axes, so they are 50 apart across and 50 down,
            // which adds up to 100.
            t.windowLocation = m_centre + sign * QPointF(m_distance / 4, m_distance / 4);
            t.previousWindowLocation = m_centre + sign * QPointF(previous / 4, previous / 4);
            t.timestamp = RunLoop::main().now();
            both.push_back(t);
        }
        // Goes to deliver() directly: sendTouches() would end the very pinch that is sending.
        m_window->deliver(phase, both, nullptr, target);
    }

    Window* m_window;
    bool m_active = false;
    QPointF m_centre;
    double m_distance = StartDistance;
    RunLoop::TaskId m_idle = 0;
};

// Tries subviews front to back, the reverse of their stacking order, and gives each the point
// relative to its presentation frame. A point inside the window that hits no subview yields the
// window itself; null means the point is outside.
View* Window::viewAtPoint(const QPointF& p)
{
    if (!QRectF(0, 0, Width, Height).contains(p)) return nullptr;
    const auto kids = subviews();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (View* hit = (*it)->hitTest(p - (*it)->presentationFrame().topLeft())) return hit;
    return this;
}

void Window::sendTouches(Touch::Phase phase, const TouchSet& touches)
{
    if (touches.empty()) return;
    // An emulated pinch is lifted first, so its two fingers do not mix with the incoming ones.
    if (m_pinch && m_pinch->isActive()) m_pinch->end();
    deliver(phase, touches);
}

// Records the fingers, settles the target, then calls it. Without eventTouches, the full set is
// built from m_fingers: with fingers 1 and 2 down and 1 moving, it holds 1 as Moved and 2 as
// Stationary. forcedTarget replaces the hit test when a target is chosen.
void Window::deliver(Touch::Phase phase, TouchSet changed, const std::vector<Touch>* eventTouches, View* forcedTarget)
{
    if (changed.empty()) return;
    // Read before the loop below adds the new fingers, or it would be false for the first press
    // too.
    const bool firstFinger = m_fingers.empty();
    const bool lifting = phase == Touch::Phase::Ended || phase == Touch::Phase::Cancelled;
    for (const Touch& t : changed)
        if (!lifting) m_fingers[t.id] = t;
    std::vector<Touch> all;
    if (eventTouches) {
        all = *eventTouches;
    } else {
        for (const auto& [id, finger] : m_fingers) {
            auto it = std::find_if(changed.begin(), changed.end(), [id = id](const Touch& t) { return t.id == id; });
            Touch t = it != changed.end() ? *it : finger;
            if (it == changed.end()) t.phase = Touch::Phase::Stationary;
            all.push_back(t);
        }
        // Lifting fingers are part of their event though they are down no longer.
        if (lifting)
            for (const Touch& t : changed)
                if (!m_fingers.count(t.id)) all.push_back(t);
    }
    // Later fingers join the first one's target. A new target is also chosen when the old view has
    // been destroyed, but just on a press; moves until then go nowhere.
    if (phase == Touch::Phase::Began && (firstFinger || !m_touchTarget))
        m_touchTarget = forcedTarget ? forcedTarget : viewAtPoint(changed.front().windowLocation);
    // A copy, since the member may be cleared just below while the view still has to hear of the
    // lift.
    QPointer<View> target = m_touchTarget;
    if (lifting) {
        // Fingers are removed before the view is called, so a handler that starts new touches
        // finds the record up to date.
        for (const Touch& t : changed) m_fingers.erase(t.id);
        if (m_fingers.empty()) m_touchTarget = nullptr;
    }
    if (!target) return;
    // The view may turn down some touches, and hears nothing if none is left. The full set
    // attached next still includes those it turned down.
    TouchSet admitted = target->admitTouches(changed, phase);
    if (admitted.empty()) return;
    admitted.setAllTouches(std::move(all));
    switch (phase) {
    case Touch::Phase::Began: target->touchesBegan(admitted); break;
    case Touch::Phase::Moved:
    case Touch::Phase::Stationary: target->touchesMoved(admitted); break;
    case Touch::Phase::Ended: target->touchesEnded(admitted); break;
    case Touch::Phase::Cancelled: target->touchesCancelled(admitted); break;
    }
}

// Maps the receiver's origin and adds the point afterwards, which keeps fractions that an integer
// mapping would lose: (3.5, 4) in a view at (10, 20) is (13.5, 24).
QPointF Window::windowPoint(const QPointF& p, const QWidget* receiver) const
{
    if (!receiver || receiver == this) return p;
    return QPointF(receiver->mapTo(this, QPoint(0, 0))) + p;
}

bool Window::handleMouseEvent(QMouseEvent* e, const QWidget* receiver)
{
    const QPointF p = windowPoint(e->position(), receiver);
    auto touch = [&](Touch::Phase phase, const QPointF& previous) {
        Touch t;
        t.id = MouseTouchId;
        t.phase = phase;
        t.windowLocation = p;
        t.previousWindowLocation = previous;
        // Qt reports the second quick press as a double click in place of a press, so it begins a
        // touch like one, with a count of 2.
        t.tapCount = e->type() == QEvent::MouseButtonDblClick ? 2 : 1;
        t.timestamp = RunLoop::main().now();
        return t;
    };
    const bool mouseDown = m_fingers.count(MouseTouchId) > 0;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (e->button() != Qt::LeftButton) return false;
        if (m_pinch && m_pinch->isActive()) m_pinch->end();
        // A press whose release never came (the button let go outside the window) ends that touch first.
        if (mouseDown) deliver(Touch::Phase::Cancelled, {touch(Touch::Phase::Cancelled, m_mouseLast)});
        deliver(Touch::Phase::Began, {touch(Touch::Phase::Began, p)});
        break;
    case QEvent::MouseMove:
        // Without a tracked press this is mere hovering, which is left to the caller.
        if (!mouseDown || !(e->buttons() & Qt::LeftButton)) return false;
        deliver(Touch::Phase::Moved, {touch(Touch::Phase::Moved, m_mouseLast)});
        break;
    case QEvent::MouseButtonRelease:
        if (!mouseDown || e->button() != Qt::LeftButton) return false;
        deliver(Touch::Phase::Ended, {touch(Touch::Phase::Ended, m_mouseLast)});
        break;
    default: return false;
    }
    // Stored after delivery, because the touches above use the old value as their previous
    // location: press at (10, 10), move to (14, 10), and the move reports (10, 10) as previous.
    m_mouseLast = p;
    return true;
}

bool Window::handleTouchEvent(QTouchEvent* e, const QWidget* receiver)
{
    if (m_pinch && m_pinch->isActive()) m_pinch->end();
    if (e->type() == QEvent::TouchCancel) {
        TouchSet cancelled;
        // Works on copies and collects them first: deliver() erases from m_fingers and must not do
        // so during this loop.
        for (auto [id, t] : m_fingers) {
            t.phase = Touch::Phase::Cancelled;
            t.previousWindowLocation = t.windowLocation;
            cancelled.push_back(t);
        }
        if (!cancelled.empty()) deliver(Touch::Phase::Cancelled, cancelled);
        return true;
    }
    std::vector<Touch> all;
    TouchSet began, moved, ended;
    for (const QEventPoint& point : e->points()) {
        Touch t;
        t.id = point.id();
        // Events made for the window itself (scripts) carry only the scene position, the window's own.
        t.windowLocation = receiver == this ? point.scenePosition() : windowPoint(point.position(), receiver);
        // The previous location comes from the finger's last record; a finger not yet known
        // reports no movement.
        auto known = m_fingers.find(t.id);
        t.previousWindowLocation = known != m_fingers.end() ? known->second.windowLocation : t.windowLocation;
        t.timestamp = RunLoop::main().now();
        switch (point.state()) {
        case QEventPoint::Pressed:
            t.phase = Touch::Phase::Began;
            t.previousWindowLocation = t.windowLocation;
            began.push_back(t);
            break;
        case QEventPoint::Released: t.phase = Touch::Phase::Ended; ended.push_back(t); break;
        case QEventPoint::Stationary:
            // A finger that did not move is where it was last seen.
            t.phase = Touch::Phase::Stationary;
            if (known != m_fingers.end()) t.windowLocation = known->second.windowLocation;
            break;
        default: t.phase = Touch::Phase::Moved; moved.push_back(t); break;
        }
        all.push_back(t);
    }
    // Presses go first. If one event lifts finger 1 and presses finger 2, the record never becomes
    // empty in between, so the target stays the same. Stationary fingers travel only in the full
    // set, and an empty group sends nothing.
    deliver(Touch::Phase::Began, began, &all);
    deliver(Touch::Phase::Moved, moved, &all);
    deliver(Touch::Phase::Ended, ended, &all);
    return true;
}

// Placed here because the header just declares PinchEmulator, and destroying m_pinch needs its
// full definition. The key window pointer still points at this window now; it is cleared later, in
// the base class destructors.
Window::~Window()
{
    // The scale it handed on goes with it: images then follow the application's own density.
    if (keyWindowRef() == this) Image::setDisplayScale(0);
}

// Feeds a trackpad zoom to the pinch: a value of 0.05 multiplies the distance by 1.05, taking 100
// to 105. Answers false when there is no multi-touch view to pinch, and for other gestures.
bool Window::handleNativeGesture(QNativeGestureEvent* e, const QWidget* receiver)
{
    if (!m_pinch) m_pinch = std::make_unique<PinchEmulator>(this);
    const QPointF p = windowPoint(e->position(), receiver);
    switch (e->gestureType()) {
    case Qt::BeginNativeGesture: return m_pinch->begin(p);
    case Qt::ZoomNativeGesture:
        // Some trackpads send the zoom without a begin.
        if (!m_pinch->isActive() && !m_pinch->begin(p)) return false;
        // The value is the change of scale since the last event.
        m_pinch->scaleBy(1.0 + e->value());
        return true;
    case Qt::EndNativeGesture:
        if (!m_pinch->isActive()) return false;
        m_pinch->end();
        return true;
    default: return false;
    }
}

bool Window::handleWheelEvent(QWheelEvent* e, const QWidget* receiver)
{
    if (!(e->modifiers() & Qt::ControlModifier)) return false;
    if (!m_pinch) m_pinch = std::make_unique<PinchEmulator>(this);
    const QPoint pixels = e->pixelDelta();
    // One notch (120 eighths of a degree) or 50 pixels of a smooth scroll is a tenth bigger.
    const double steps = !pixels.isNull() ? pixels.y() / 50.0 : e->angleDelta().y() / 120.0;
    // A turn with no vertical part changes nothing, but still counts as taken while a pinch is
    // running.
    if (steps == 0) return m_pinch->isActive();
    if (!m_pinch->isActive() && !m_pinch->begin(windowPoint(e->position(), receiver))) return false;
    // A power makes opposite turns cancel out: one notch up takes 100 to 110, one down brings it
    // back. The limit of 20 steps keeps a single event to a factor of about 6.7.
    m_pinch->scaleBy(std::pow(1.1, std::clamp(steps, -20.0, 20.0)));
    m_pinch->endWhenIdle();
    return true;
}

// The window's own focus widget comes first, as it is known even while the window is inactive. The
// application's focus widget counts only if it is in this window.
static QWidget* keyTarget(Window* w)
{
    if (QWidget* f = w->focusWidget()) return f;
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == w) return f;
    return w;
}

// Sends one press and release per UTF-16 unit, with key code 0, so receivers must read the text. A
// character outside the basic plane, such as most emoji, arrives as two halves.
void Window::sendText(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = keyTarget(this);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        // Looked up again, since the press may have moved the focus or removed its target.
        QCoreApplication::sendEvent(keyTarget(this), &release);
    }
}

// These four keys carry the control character that goes with them; other keys are sent with empty
// text.
void Window::sendKey(int qtKey)
{
    QString text;
    switch (qtKey) {
    case Qt::Key_Return: text = QStringLiteral("\r"); break;
    case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
    case Qt::Key_Escape: text = QString(QChar(0x1b)); break;
    case Qt::Key_Tab: text = QStringLiteral("\t"); break;
    default: break;
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(keyTarget(this), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(keyTarget(this), &release);
}

// The image scale is shared by the whole application, so windows other than the key one leave it
// alone.
void Window::updateDisplayScale()
{
    if (keyWindow() == this) Image::setDisplayScale(scale());
}

void Window::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    updateDisplayScale();
}

bool Window::event(QEvent* event)
{
    // The base class handles the event first, and its answer is returned whether or not the scale
    // is updated.
    const bool handled = View::event(event);
    // Moving to a screen of another density changes the scale the window renders at.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::WindowActivate) updateDisplayScale();
    return handled;
}

void Window::paintEvent(QPaintEvent* event)
{
    View::paintEvent(event);
    Application::noteFrameRendered();
}

// Closing a window quits the application, even if other windows are open.
void Window::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

// Compares the key together with its modifiers, so a plain Q goes on to the base class.
void Window::keyPressEvent(QKeyEvent* event)
{
    // The quit keys handed to the window itself, without the shortcut machinery (the window not yet
    // active, a script's keys): the same end as the shortcut.
    if (quitKeys().contains(QKeySequence(event->keyCombination()))) {
        event->accept();
        QCoreApplication::quit();
        return;
    }
    View::keyPressEvent(event);
}

} // namespace platform
