/*
 * Shows a message box over a host view and reports the answer to a delegate. showInView attaches
 * the alert to the host and fades it in; a release on a button, or Escape, tells the delegate and
 * leads to dismissWithClickedButtonIndex, which ends in finishDismissal, where the alert leaves
 * its host and schedules its own deletion. layoutSubviews computes the box and the button
 * rectangles that touches, accessibility and drawing read. m_shown and m_dismissing keep a second
 * show or dismissal from starting while one is under way.
 */
#include "AlertView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "Control.h"
#include "Window.h"

namespace platform {

namespace {
constexpr double kBoxWidth = 284.0;
constexpr double kPadding = 12.0;
constexpr double kButtonHeight = 43.0;
constexpr double kButtonGap = 8.0;
constexpr double kFade = 0.2;

QFont titleFont() { return boldSystemFontOfSize(18); }
QFont messageFont() { return systemFontOfSize(16); }
QFont buttonFont() { return boldSystemFontOfSize(18); }

double textHeight(const QString& text, const QFont& font, double width)
{
    // No height at all, so that layoutSubviews also drops the gap between title and message.
    if (text.isEmpty()) return 0;
    QFontMetricsF fm(font);
    // The huge height leaves the width as the only limit on wrapping; rounding up keeps a fraction
    // of the last line from being cut.
    return std::ceil(fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignHCenter, text).height());
}
} // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : View(nullptr), m_title(title), m_message(message), m_delegate(delegate), m_fade(this)
{
    // Only a null title means no cancel button: an empty but non-null one still makes a button at
    // index 0. Without one m_cancelIndex stays -1.
    if (!cancelButtonTitle.isNull()) {
        m_buttons << cancelButtonTitle;
        m_cancelIndex = 0;
    }
    m_buttons << otherButtonTitles;
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

AlertView::~AlertView() = default;

void AlertView::setTitle(const QString& t)
{
    m_title = t;
    layoutSubviews();
    update();
}

void AlertView::setMessage(const QString& m)
{
    m_message = m;
    layoutSubviews();
    update();
}

int AlertView::addButtonWithTitle(const QString& title)
{
    m_buttons << title;
    layoutSubviews();
    update();
    return static_cast<int>(m_buttons.size()) - 1;
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : QString();
}

void AlertView::show()
{
    View* host = Window::keyWindow();
    if (!host) host = qobject_cast<View*>(QApplication::activeWindow());
    if (!host) {
        // The loop does not stop at the first match, so the last visible view in the list becomes
        // the host.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<View*>(w); v && v != this && v->isVisible()) host = v;
    }
    if (!host) {
        // No screen to show it on: nobody can answer it, so it goes away unanswered.
        deleteLater();
        return;
    }
    showInView(host);
}

void AlertView::showInView(View* host)
{
    if (m_shown || !host || host == this) return;
    m_shown = true;
    m_dismissing = false;
    // The delegate may delete the alert inside its callback; self turns null then and nothing of
    // the object is touched again.
    QPointer<AlertView> self(this);
    if (m_delegate) m_delegate->willPresentAlertView(*this);
    if (!self) return;
    host->addSubview(this);
    // The frame must be set before layoutSubviews, which centres the box in the bounds.
    setFrame(host->bounds());
    layoutSubviews();
    raise();
    View::show();
    setFocus(Qt::OtherFocusReason);
    setAlpha(0.0f);
    const double start = RunLoop::main().now();
    m_fade.start([this, start](double now) {
        const double t = (now - start) / kFade;
        setAlpha(static_cast<float>(std::clamp(t, 0.0, 1.0)));
        if (t < 1.0) return true;
        if (m_delegate) m_delegate->didPresentAlertView(*this);
        return false;
    });
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (!m_shown || m_dismissing) return;
    // Set before the delegate is told, so a dismissal started from inside the callback returns at
    // the check above.
    m_dismissing = true;
    m_pressed = -1;
    QPointer<AlertView> self(this);
    if (m_delegate) m_delegate->willDismissWithButtonIndex(*this, index);
    if (!self) return;
    if (!animated) {
        // A fade in may still be running and would go on changing the alpha.
        m_fade.stop();
        finishDismissal(index);
        return;
    }
    const double start = RunLoop::main().now();
    // Starting from the current alpha avoids a jump when the fade in is cut short: from 0.5,
    // halfway through the fade out gives 0.25.
    const float from = alpha();
    m_fade.start([this, start, from, index](double now) {
        const double t = (now - start) / kFade;
        setAlpha(static_cast<float>(from * std::clamp(1.0 - t, 0.0, 1.0)));
        if (t < 1.0) return true;
        finishDismissal(index);
        return false;
    });
}

void AlertView::finishDismissal(int index)
{
    m_shown = false;
    hide();
    removeFromSuperview();
    AlertViewDelegate* d = m_delegate;
    // Deletion waits for the event loop, so the reference handed to the delegate below is still
    // valid.
    deleteLater();
    if (d) d->didDismissWithButtonIndex(*this, index);
}

// With a cancel button at 0, two buttons give 0, 1 and three give 1, 2, 0.
std::vector<int> AlertView::drawOrder() const
{
    std::vector<int> order;
    const int n = numberOfButtons();
    const bool row = n == 2;
    if (row && m_cancelIndex >= 0) order.push_back(m_cancelIndex);
    for (int i = 0; i < n; ++i)
        if (i != m_cancelIndex) order.push_back(i);
    if (!row && m_cancelIndex >= 0) order.push_back(m_cancelIndex);
    return order;
}

void AlertView::layoutSubviews()
{
    const QRectF b = bounds();
    const double inner = kBoxWidth - 2 * kPadding;
    const double titleH = textHeight(m_title, titleFont(), inner);
    const double messageH = textHeight(m_message, messageFont(), inner);
    const int n = numberOfButtons();
    const bool row = n == 2;
    const int lines = n == 0 ? 0 : (row ? 1 : n);
    // A title of 22 and a message of 40 give 12 + 22 + 6 + 40 + 12 = 92; a row of buttons then
    // adds 43 + 12, making 147.
    double h = kPadding + titleH + (titleH > 0 && messageH > 0 ? 6 : 0) + messageH + kPadding;
    // Many buttons get lower so that all of them fit on the screen.
    const double room = std::max(0.0, b.height() - 20 - 3 * kPadding - std::max(0, lines - 1) * kButtonGap);
    // Five buttons on a height of 240 leave room for 240 - 20 - 36 - 32 = 152, so each is 30.4
    // high; on 460 they keep the full 43.
    const double buttonHeight = lines > 0 ? std::clamp(room / lines, 0.0, kButtonHeight) : kButtonHeight;
    if (lines > 0) h += lines * buttonHeight + (lines - 1) * kButtonGap + kPadding;
    // A long message never pushes the buttons off the screen.
    h = std::min(h, std::max(0.0, b.height() - 20));
    const double w = std::min(kBoxWidth, std::max(0.0, b.width() - 16));
    m_box = QRectF(std::round((b.width() - w) / 2), std::round((b.height() - h) / 2), w, h);

    m_buttonRects.assign(static_cast<size_t>(n), QRectF());
    const auto order = drawOrder();
    // Counted up from the bottom of the box, so the buttons keep their place when the height was
    // capped and the text area shrinks instead.
    double y = m_box.bottom() - kPadding - (lines > 0 ? lines * buttonHeight + (lines - 1) * kButtonGap : 0);
    const double bw = m_box.width() - 2 * kPadding;
    for (size_t i = 0; i < order.size(); ++i) {
        QRectF r;
        if (row) {
            // In a box 284 wide, bw is 260 and each half 126, so the second button starts 134 to
            // the right of the first.
            const double half = (bw - kButtonGap) / 2;
            r = QRectF(m_box.left() + kPadding + i * (half + kButtonGap), y, half, buttonHeight);
        } else {
            r = QRectF(m_box.left() + kPadding, y + i * (buttonHeight + kButtonGap), bw, buttonHeight);
        }
        // Placed by drawing position but stored by button index, so buttonAt returns the index the
        // delegate expects.
        m_buttonRects[static_cast<size_t>(order[i])] = r;
    }
}

QRectF AlertView::rectForButtonAtIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_buttonRects.size())) return QRectF();
    return m_buttonRects[static_cast<size_t>(index)];
}

// A point in a gap or outside the buttons gives -1, which the touch methods treat as no button.
int AlertView::buttonAt(const QPointF& p) const
{
    for (size_t i = 0; i < m_buttonRects.size(); ++i)
        if (m_buttonRects[i].contains(p)) return static_cast<int>(i);
    return -1;
}

std::vector<AccessiblePart> AlertView::accessibleParts() const
{
    std::vector<AccessiblePart> parts;
    // Titles exist from construction but rectangles only after a layout, so both sizes limit the
    // loop.
    for (size_t i = 0; i < m_buttonRects.size() && i < size_t(m_buttons.size()); ++i)
        parts.push_back({m_buttons[int(i)], m_buttonRects[i], true});
    return parts;
}

void AlertView::touchesBegan(const TouchSet& touches)
{
    // The alert takes every touch on the window while it is up.
    if (touches.empty() || m_touchId >= 0 || m_dismissing) return;
    // One finger is followed at a time: until it ends or is cancelled, other touches are ignored.
    // An id of -1 means none is followed.
    m_touchId = touches.front().id;
    m_pressed = buttonAt(touches.front().locationInView(this));
    update();
}

void AlertView::touchesMoved(const TouchSet& touches)
{
    for (const Touch& t : touches) {
        if (t.id != m_touchId) continue;
        // The highlight follows the finger: sliding off a button clears it and sliding onto
        // another lights that one.
        const int over = buttonAt(t.locationInView(this));
        if (over != m_pressed) {
            m_pressed = over;
            update();
        }
    }
}

void AlertView::touchesEnded(const TouchSet& touches)
{
    for (const Touch& t : touches) {
        if (t.id != m_touchId) continue;
        m_touchId = -1;
        // The button under the finger at release counts, even if the touch began on another one.
        const int index = buttonAt(t.locationInView(this));
        m_pressed = -1;
        update();
        if (index < 0 || m_dismissing) return;
        QPointer<AlertView> self(this);
        if (m_delegate) m_delegate->clickedButtonAtIndex(*this, index);
        // If the delegate has already dismissed the alert in its callback, this call does nothing.
        if (self) dismissWithClickedButtonIndex(index, true);
        return;
    }
}

void AlertView::touchesCancelled(const TouchSet&)
{
    m_touchId = -1;
    m_pressed = -1;
    update();
}

void AlertView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_shown && !m_dismissing) {
        QPointer<AlertView> self(this);
        if (m_delegate) m_delegate->alertViewCancel(*this);
        // Without a cancel button the delegate gets -1 as the index.
        if (self) dismissWithClickedButtonIndex(m_cancelIndex, true);
        return;
    }
    View::keyPressEvent(event);
}

void AlertView::drawRect(QPainter& p, const QRectF&)
{
    p.fillRect(bounds(), QColor(0, 0, 0, 100));
    // Before the first layout the box is empty and m_buttonRects may have no entries, so the
    // button loop below must not run.
    if (m_box.isEmpty()) return;
    QPainterPath box;
    // Moved in by 1 so that the outline, 2 wide, stays inside m_box.
    box.addRoundedRect(m_box.adjusted(1, 1, -1, -1), 10, 10);
    // Opaque, so nothing of the page behind can be read through the box.
    QLinearGradient g(m_box.topLeft(), m_box.bottomLeft());
    g.setColorAt(0, QColor(40, 60, 120));
    g.setColorAt(1, QColor(10, 25, 75));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(box);
    // The glossy top: a broad arc of light over the upper part of the box, brightest at the edge.
    {
        // The gloss takes 45 percent of a low box but at most 56: a height of 100 gives 45, a
        // height of 200 gives 56.
        const double glossBottom = m_box.top() + std::min(56.0, m_box.height() * 0.45);
        const double w = m_box.width();
        QPainterPath arc;
        // An ellipse much wider than the box, centred on it, with its lowest point at glossBottom;
        // the clip to the box path cuts off the rest.
        arc.addEllipse(QRectF(m_box.left() - w * 0.6, glossBottom - w * 1.6, w * 2.2, w * 1.6));
        QLinearGradient shine(m_box.topLeft(), QPointF(m_box.left(), glossBottom));
        shine.setColorAt(0, QColor(255, 255, 255, 110));
        shine.setColorAt(1, QColor(255, 255, 255, 28));
        p.save();
        p.setClipPath(box);
        p.fillPath(arc, shine);
        p.restore();
    }
    p.setPen(QPen(QColor(255, 255, 255, 220), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(box);

    const QRectF inner = m_box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const double titleH = textHeight(m_title, titleFont(), inner.width());
    // The smallest top is searched for because the cancel button, index 0, is the lowest one in a
    // column.
    const double buttonsTop = m_buttonRects.empty() ? inner.bottom() : std::min_element(m_buttonRects.begin(), m_buttonRects.end(),
        [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); })->top() - kPadding;
    // Texts too long for the screen are cut above the buttons, which always stay reachable.
    p.save();
    p.setClipRect(QRectF(inner.left(), inner.top(), inner.width(), std::max(0.0, buttonsTop - inner.top())));
    p.setPen(Qt::white);
    p.setFont(titleFont());
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), titleH), Qt::TextWordWrap | Qt::AlignHCenter, m_title);
    const double messageTop = inner.top() + titleH + (titleH > 0 ? 6 : 0);
    p.setFont(messageFont());
    p.drawText(QRectF(inner.left(), messageTop, inner.width(), std::max(0.0, buttonsTop - messageTop)),
               Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, m_message);
    p.restore();

    p.setFont(buttonFont());
    for (int i = 0; i < numberOfButtons(); ++i) {
        const QRectF r = m_buttonRects[static_cast<size_t>(i)];
        // A cancel button standing alone is drawn like an ordinary one.
        const bool cancel = i == m_cancelIndex && numberOfButtons() > 1;
        QLinearGradient bg(r.topLeft(), r.bottomLeft());
        // Tested first, so a pressed cancel button also lights up.
        if (i == m_pressed) {
            bg.setColorAt(0, QColor(150, 170, 220));
            bg.setColorAt(1, QColor(90, 110, 170));
        } else if (cancel) {
            bg.setColorAt(0, QColor(80, 95, 135));
            bg.setColorAt(1, QColor(40, 55, 95));
        } else {
            bg.setColorAt(0, QColor(120, 140, 190));
            bg.setColorAt(1, QColor(55, 75, 135));
        }
        p.setPen(QPen(QColor(20, 30, 60), 1.0));
        p.setBrush(bg);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, m_buttons.at(i));
    }
}

} // namespace platform
