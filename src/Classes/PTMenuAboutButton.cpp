/*
 * Draws a half-transparent plate picture beneath the platform button's own drawing and swaps in a
 * lit one while a finger is down. The touch handlers set a flag, ask for a redraw and then pass
 * the touch to Button. Drawing and isTouchDown() read that same flag, which all instances share.
 */
#include "PTMenuAboutButton.h"

#include "Image.h"

#include <QPainter>

using namespace platform;

namespace {
bool fingerOnAboutButton = false;
}

PTMenuAboutButton::PTMenuAboutButton(QWidget* parent) : Button(parent) {}

PTMenuAboutButton::PTMenuAboutButton(const QRectF& frame, QWidget* parent) : Button(frame, parent) {}

bool PTMenuAboutButton::isTouchDown() { return fingerOnAboutButton; }

QRectF PTMenuAboutButton::plateRect() const
{
    // Bounds of 180 by 64 lose 22.5 at each side and 8 at top and bottom, leaving a plate of 135
    // by 48.
    const QRectF b = bounds();
    return b.adjusted(b.width() / 8, b.height() / 8, -b.width() / 8, -b.height() / 8);
}

void PTMenuAboutButton::drawRect(QPainter& p, const QRectF& rect)
{
    const QImage plate = Image::imageNamed(fingerOnAboutButton ? QStringLiteral("menuAboutBackgroundHilited.png") : QStringLiteral("menuAboutBackground.png"));
    if (!plate.isNull()) {
        p.save();
        p.setOpacity(p.opacity() * 0.5);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(plateRect(), plate);
        p.restore();
    }
    Button::drawRect(p, rect);
}

void PTMenuAboutButton::touchesBegan(const TouchSet& touches)
{
    fingerOnAboutButton = true;
    update();
    Button::touchesBegan(touches);
}

void PTMenuAboutButton::touchesEnded(const TouchSet& touches)
{
    fingerOnAboutButton = false;
    update();
    Button::touchesEnded(touches);
}

void PTMenuAboutButton::touchesCancelled(const TouchSet& touches)
{
    fingerOnAboutButton = false;
    update();
    Button::touchesCancelled(touches);
}
