#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace platform {

// Posted (object: none) when a text field or text view starts editing and when editing ends. On a
// desktop there is no on-screen keyboard: its frame has zero height at the window's bottom edge.
inline const QString UIKeyboardWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
inline const QString UIKeyboardDidShowNotification = QStringLiteral("UIKeyboardDidShowNotification");
inline const QString UIKeyboardWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
inline const QString UIKeyboardDidHideNotification = QStringLiteral("UIKeyboardDidHideNotification");

// userInfo keys, in window points: frames and bounds are QRectF, centres QPointF, the duration a
// double (seconds) and the curve an int (0 ease-in-out).
inline const QString UIKeyboardFrameBeginUserInfoKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
inline const QString UIKeyboardFrameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
inline const QString UIKeyboardBoundsUserInfoKey = QStringLiteral("UIKeyboardBoundsUserInfoKey");
inline const QString UIKeyboardCenterBeginUserInfoKey = QStringLiteral("UIKeyboardCenterBeginUserInfoKey");
inline const QString UIKeyboardCenterEndUserInfoKey = QStringLiteral("UIKeyboardCenterEndUserInfoKey");
inline const QString UIKeyboardAnimationDurationUserInfoKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
inline const QString UIKeyboardAnimationCurveUserInfoKey = QStringLiteral("UIKeyboardAnimationCurveUserInfoKey");

// A character range in a text, in UTF-16 code units as QString counts them.
struct TextRange {
    int location = 0;
    int length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// What takes keyboard input: a text field or a text view that is editing.
class KeyboardResponder {
public:
    virtual ~KeyboardResponder();
    virtual bool resignFirstResponder() = 0;
};

// The one keyboard: which responder has it, and its notifications.
class Keyboard {
public:
    static constexpr double AnimationDuration = 0.3;

    static KeyboardResponder* firstResponder();
    static bool isVisible() { return firstResponder() != nullptr; }

    // The keyboard's frame for a window of the given size: zero height along its bottom edge.
    static QRectF endFrame(const QSizeF& windowSize);
    static QVariantMap userInfo(const QWidget* inWindowOf);

    // For editors. claim asks the current responder to give up the keyboard and answers false when it
    // refuses; didBegin and didEnd post the notifications. A hand-over from one editor to another posts
    // no will-hide in between.
    static bool claim(KeyboardResponder* responder);
    static void didBegin(KeyboardResponder* responder, const QWidget* widget);
    static void didEnd(KeyboardResponder* responder, const QWidget* widget);
    // An editor going away while it has the keyboard: the keyboard hides.
    static void responderDestroyed(KeyboardResponder* responder);
};

} // namespace platform
