#pragma once

#include "Button.h"

// The menu's small button that brings up the splash screen: a soft plate under the platform button's
// own title, lit while a finger is down on it.
class PTMenuAboutButton : public platform::Button {
    Q_OBJECT
public:
    explicit PTMenuAboutButton(QWidget* parent = nullptr);
    explicit PTMenuAboutButton(const QRectF& frame, QWidget* parent = nullptr);

    // Whether a finger is down on an about button now (one flag for the whole process).
    static bool isTouchDown();
    // The rectangle the plate is drawn in: the bounds inset by an eighth of each side.
    QRectF plateRect() const;

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;
};
