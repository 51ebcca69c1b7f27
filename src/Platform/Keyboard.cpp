/*
 * Tracks which single responder owns the keyboard and announces its coming and going. An editor
 * calls claim, then didBegin once it owns the keyboard, and didEnd when it stops. The file-level
 * variables carry the state between those calls, so that moving from one editor to another does
 * not look like a hide.
 */
#include "Keyboard.h"

#include "NotificationCenter.h"

#include <QWidget>

namespace platform {

namespace {
KeyboardResponder* g_responder = nullptr;
bool g_handingOver = false;
bool g_shown = false; // a will-show has been posted that no will-hide has answered
constexpr QSizeF kDefaultWindow(320, 460);

void post(const QString& will, const QString& did, const QVariantMap& info)
{
    NotificationCenter::defaultCenter().postNotification(will, nullptr, info);
    NotificationCenter::defaultCenter().postNotification(did, nullptr, info);
}
} // namespace

KeyboardResponder::~KeyboardResponder() = default;

KeyboardResponder* Keyboard::firstResponder()
{
    return g_responder;
}

QRectF Keyboard::endFrame(const QSizeF& windowSize)
{
    return QRectF(0, windowSize.height(), windowSize.width(), 0);
}

QVariantMap Keyboard::userInfo(const QWidget* widget)
{
    QSizeF size = kDefaultWindow;
    // Without a usable window, the default size stands in so the frames still have a width.
    if (widget && widget->window() && !widget->window()->size().isEmpty()) size = QSizeF(widget->window()->size());
    const QRectF frame = endFrame(size);
    QVariantMap info;
    // Begin and end frames are equal, since nothing moves on screen.
    info.insert(UIKeyboardFrameBeginUserInfoKey, frame);
    info.insert(UIKeyboardFrameEndUserInfoKey, frame);
    info.insert(UIKeyboardBoundsUserInfoKey, QRectF(QPointF(0, 0), frame.size()));
    info.insert(UIKeyboardCenterBeginUserInfoKey, frame.center());
    info.insert(UIKeyboardCenterEndUserInfoKey, frame.center());
    info.insert(UIKeyboardAnimationDurationUserInfoKey, AnimationDuration);
    info.insert(UIKeyboardAnimationCurveUserInfoKey, 0);
    return info;
}

bool Keyboard::claim(KeyboardResponder* responder)
{
    if (g_responder && g_responder != responder) {
        KeyboardResponder* current = g_responder;
        const bool wasHandingOver = g_handingOver;
        // While the old responder resigns, its didEnd sees this flag and posts no hide. The
        // earlier value is put back afterwards so that a nested claim does not end the outer
        // hand-over.
        g_handingOver = true;
        const bool resigned = current->resignFirstResponder();
        g_handingOver = wasHandingOver;
        if (!resigned) return false;
    }
    // Reached directly when nobody holds the keyboard or the same responder claims it again.
    g_responder = responder;
    return true;
}

void Keyboard::didBegin(KeyboardResponder* responder, const QWidget* widget)
{
    // A responder that has not claimed the keyboard, or has since lost it, cannot announce it.
    if (g_responder != responder) return;
    g_shown = true;
    post(UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, userInfo(widget));
}

void Keyboard::didEnd(KeyboardResponder* responder, const QWidget* widget)
{
    if (g_responder != responder) return;
    // Cleared before posting, so observers of the hide already find no first responder.
    g_responder = nullptr;
    if (g_handingOver || !g_shown) return;
    g_shown = false;
    post(UIKeyboardWillHideNotification, UIKeyboardDidHideNotification, userInfo(widget));
}

void Keyboard::responderDestroyed(KeyboardResponder* responder)
{
    // Passes no widget, so the posted frames use the default window size.
    didEnd(responder, nullptr);
}

} // namespace platform
