/*
 * Paints a large menu button from an icon, a title and a subtitle, and tracks its pressed look
 * from the touches themselves. Each touch handler first settles the highlight, then lets Control
 * handle the touch with m_passingOn raised, so that highlight changes made by the base class in
 * that time are ignored. The content setters store their value and ask for a redraw.
 */
#include "PTMenuButton.h"

#include "Label.h"
#include "ViewDescription.h"

#include <QPainter>

using namespace platform;

PTMenuButton::PTMenuButton(QWidget* parent) : Control(parent) { commonInit(); }

PTMenuButton::PTMenuButton(const QRectF& frame, QWidget* parent) : Control(frame, parent) { commonInit(); }

void PTMenuButton::commonInit()
{
    m_titleFont = boldSystemFontOfSize(22);
    m_subtitleFont = boldSystemFontOfSize(14);
}

void PTMenuButton::setHighlighted(bool highlighted)
{
    // Calls that arrive while a touch handler is inside Control are dropped; at other times the
    // value is stored.
    if (!m_passingOn) m_highlighted = highlighted;
}

void PTMenuButton::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PTMenuButton::setTitle(const QString& title)
{
    m_title = title;
    // Titles may hold a line break for the layout; the accessible name gets a space there, so
    // "Color\nWheel" reads as "Color Wheel".
    setAccessibleName(QString(title).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    update();
}

void PTMenuButton::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    update();
}

void PTMenuButton::setSubtitle(const QString& subtitle)
{
    m_subtitle = subtitle;
    update();
}

void PTMenuButton::setSubtitleFont(const QFont& font)
{
    m_subtitleFont = font;
    update();
}

QSizeF PTMenuButton::imageSize() const { return m_image.isNull() ? QSizeF(0, 0) : m_image.deviceIndependentSize(); }

QRectF PTMenuButton::titleRect() const
{
    const QRectF b = bounds();
    const qreal iw = imageSize().width();
    // An icon 80 wide in a button 300 wide puts the text at x 90 with width 200; without an icon
    // it starts at 10 with width 280.
    return QRectF(10 + iw, 10, b.width() - 20 - iw, b.height() - 20);
}

QRectF PTMenuButton::subtitleRect() const
{
    const QRectF box = titleRect();
    // The subtitle starts two and a half title sizes down, clearing a two-line title: at 22 points
    // the lift is 55, so it begins at y 65.
    const qreal lift = 2.5 * fontPointSize(m_titleFont);
    return QRectF(box.x(), 10 + lift, box.width(), box.height() - lift);
}

void PTMenuButton::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds();
    if (m_highlighted) {
        p.save();
        // Source mode replaces the pixels below, alpha included, instead of blending with them;
        // the restore brings back normal blending for the outline and text.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(b, QColor(0, 0, 0, 85));
        p.restore();
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(Qt::NoBrush);
        // The half-unit inset keeps the one-unit outline wholly inside the bounds.
        p.drawRect(b.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!m_image.isNull()) {
        const QSizeF size = imageSize();
        p.drawImage(QRectF(QPointF(0, b.height() / 2 - size.height() / 2), size), m_image);
    }
    if (!m_title.isEmpty()) {
        p.setPen(Qt::white);
        TextDrawing{m_title, m_titleFont, TextAlignment::Left, 0, LineBreakMode::WordWrap}.draw(p, titleRect(), false);
    }
    if (!m_subtitle.isEmpty()) {
        p.setPen(QColor(255, 255, 255, 102));
        TextDrawing{m_subtitle, m_subtitleFont, TextAlignment::Left, 0, LineBreakMode::WordWrap}.draw(p, subtitleRect(), false);
    }
}

void PTMenuButton::touchesBegan(const TouchSet& touches)
{
    m_highlighted = true;
    update();
    m_passingOn = true;
    Control::touchesBegan(touches);
    m_passingOn = false;
}

void PTMenuButton::touchesMoved(const TouchSet& touches)
{
    if (const Touch* t = trackedTouch(touches)) {
        // Sliding off the button drops the highlight and sliding back restores it; a redraw is
        // asked for only when that changes.
        const bool inside = bounds().contains(t->locationInView(this));
        if (inside != m_highlighted) {
            m_highlighted = inside;
            update();
        }
    }
    m_passingOn = true;
    Control::touchesMoved(touches);
    m_passingOn = false;
}

void PTMenuButton::touchesEnded(const TouchSet& touches)
{
    m_highlighted = false;
    update();
    m_passingOn = true;
    Control::touchesEnded(touches);
    m_passingOn = false;
}

void PTMenuButton::touchesCancelled(const TouchSet& touches)
{
    m_highlighted = false;
    update();
    m_passingOn = true;
    Control::touchesCancelled(touches);
    m_passingOn = false;
}

QString PTMenuButton::describeContent() const
{
    QString text = ViewDescription::quoted(m_subtitle);
    if (m_highlighted) text += QStringLiteral(" highlighted");
    return text;
}
