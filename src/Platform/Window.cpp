#include "Window.h"

#include "Application.h"
#include "ViewController.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
std::vector<QPointer<Window>>& windows()
{
    static std::vector<QPointer<Window>> all;
    return all;
}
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
}

Window::~Window() = default;

Window* Window::keyWindow()
{
    if (keyWindowRef()) return keyWindowRef();
    auto& all = windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

void Window::makeKey() { keyWindowRef() = this; }

void Window::makeKeyAndVisible()
{
    makeKey();
    show();
}

void Window::setRootViewController(ViewController* vc)
{
    if (vc == m_root) return;
    ViewController* old = m_root;
    if (old) {
        old->viewWillDisappear(false);
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        old->viewDidDisappear(false);
    }
    m_root = vc;
    if (!vc) return;
    View* v = vc->view();
    addSubview(v);
    v->setFrame(bounds());
    v->lower(); // modal screens and alerts stay above
    vc->viewWillAppear(false);
    vc->viewDidAppear(false);
}

ViewController* Window::rootViewController() const { return m_root; }

double Window::scale() const
{
    const double s = devicePixelRatioF();
    return std::isfinite(s) && s >= 1.0 ? s : 1.0;
}

QImage Window::snapshot(double s)
{
    if (!(s > 0.0) || !std::isfinite(s)) s = scale();
    s = std::clamp(s, 1.0, 4.0);
    QImage img(QSize(int(std::lround(Width * s)), int(std::lround(Height * s))), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(s);
    img.fill(Qt::black);
    render(&img, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    Application::noteFrameRendered();
    img.setDevicePixelRatio(1.0);
    return img.convertToFormat(QImage::Format_RGB32);
}

void Window::presentFrame()
{
    const double s = scale();
    QImage img(QSize(int(std::lround(Width * s)), int(std::lround(Height * s))), QImage::Format_ARGB32_Premultiplied);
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
        const QRect px(QPoint(int(std::lround(r.x() * s)), int(std::lround(r.y() * s))),
                       QSize(std::max(1, int(std::lround(r.width() * s))), std::max(1, int(std::lround(r.height() * s)))));
        QImage part = m_lastFrame.copy(px);
        part.setDevicePixelRatio(s);
        return part;
    }
    // On a display: what the screen shows now, before the pending repaint.
    if (isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        if (QScreen* sc = screen()) {
            const QPixmap pm = sc->grabWindow(winId(), int(r.x()), int(r.y()), int(std::ceil(r.width())), int(std::ceil(r.height())));
            if (!pm.isNull()) return pm.toImage();
        }
    }
    return QImage();
}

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
    if (phase == Touch::Phase::Began) {
        if (m_activeTouches.empty() || !m_touchTarget) {
            m_activeTouches.clear();
            m_touchTarget = viewAtPoint(touches.front().windowLocation);
        }
        for (const Touch& t : touches)
            if (std::find(m_activeTouches.begin(), m_activeTouches.end(), t.id) == m_activeTouches.end()) m_activeTouches.push_back(t.id);
        if (!m_touchTarget) return;
        const TouchSet admitted = m_touchTarget->admitTouches(touches, phase);
        if (!admitted.empty()) m_touchTarget->touchesBegan(admitted);
        return;
    }
    QPointer<View> target = m_touchTarget;
    if (phase == Touch::Phase::Ended || phase == Touch::Phase::Cancelled) {
        for (const Touch& t : touches) m_activeTouches.erase(std::remove(m_activeTouches.begin(), m_activeTouches.end(), t.id), m_activeTouches.end());
        if (m_activeTouches.empty()) m_touchTarget = nullptr;
    }
    if (!target) return;
    const TouchSet admitted = target->admitTouches(touches, phase);
    if (admitted.empty()) return;
    switch (phase) {
    case Touch::Phase::Moved:
    case Touch::Phase::Stationary: target->touchesMoved(admitted); break;
    case Touch::Phase::Ended: target->touchesEnded(admitted); break;
    case Touch::Phase::Cancelled: target->touchesCancelled(admitted); break;
    case Touch::Phase::Began: break;
    }
}

static QWidget* keyTarget(Window* w)
{
    if (QWidget* f = w->focusWidget()) return f;
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == w) return f;
    return w;
}

void Window::sendText(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = keyTarget(this);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(keyTarget(this), &release);
    }
}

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

void Window::paintEvent(QPaintEvent* event)
{
    View::paintEvent(event);
    Application::noteFrameRendered();
}

void Window::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

} // namespace platform
