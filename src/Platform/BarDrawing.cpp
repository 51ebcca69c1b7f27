/*
 * Measures and paints the parts of a bar with a caller's QPainter, keeping no state between calls.
 * The width functions and the drawing functions use the same fonts and padding, so a button laid
 * out at its measured width has room for its content; change them together. All shades come from
 * one tint through lighter(), so a new tint recolours background, buttons and borders at once.
 */
#include "BarDrawing.h"

#include "View.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace platform::bar {

QFont buttonFont()
{
    QFont f;
    f.setPixelSize(12);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont titleFont()
{
    QFont f;
    f.setPixelSize(20);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Color lighter(const Color& c, float amount)
{
    auto mix = [amount](float v) { return amount >= 0 ? v + (1.0f - v) * amount : v * (1.0f + amount); };
    return Color(mix(c.red), mix(c.green), mix(c.blue), c.alpha);
}

void drawBackground(QPainter& p, const QRectF& r, const Color& tint, bool topEdgeLine)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, lighter(tint, 0.45f).toQColor());
    g.setColorAt(0.5, lighter(tint, 0.15f).toQColor());
    // A stop just past the middle makes the shade jump there instead of blending, which gives the
    // upper half its glossy edge.
    g.setColorAt(0.5001, tint.toQColor());
    g.setColorAt(1.0, lighter(tint, -0.08f).toQColor());
    p.fillRect(r, g);
    const QColor line = lighter(tint, -0.45f).toQColor();
    if (topEdgeLine) p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), line);
    else p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), line);
}

double naturalWidth(const BarButtonItem& item, bool bordered)
{
    // A set width wins over everything else, so this test must come before the one for spaces: a
    // fixed space returns its width here, and a space without one falls through to 0.
    if (item.width() > 0.0) return item.width();
    if (item.isSpace()) return 0.0;
    if (View* v = item.customView()) return v->frame().width();
    double content = 0.0;
    if (!item.image().isNull()) content = item.image().width() / std::max(1.0, item.image().devicePixelRatio());
    else content = QFontMetricsF(buttonFont()).horizontalAdvance(item.title());
    // Text 41.3 wide gives 42 + 20 = 62. Text 3 wide would give 23, so the minimum applies: 32
    // with a border, 24 without.
    return std::max(bordered ? 32.0 : 24.0, std::ceil(content) + 2 * ButtonPadding);
}

static void drawContent(QPainter& p, const QRectF& r, const BarButtonItem& item, bool enabled)
{
    // Multiplying keeps any opacity the caller had set. drawButton() paints the frame before this
    // call, so only the content of a disabled item fades, and its restore() undoes the change.
    p.setOpacity(p.opacity() * (enabled ? 1.0 : 0.45));
    if (!item.image().isNull()) {
        // image() returns by value; binding it to a const reference keeps that temporary alive to
        // the end of the block.
        const QImage& img = item.image();
        const double dpr = std::max(1.0, img.devicePixelRatio());
        QRectF ir(0, 0, img.width() / dpr, img.height() / dpr);
        ir.moveCenter(r.center());
        p.drawImage(ir, img);
    } else {
        p.setFont(buttonFont());
        p.setPen(Qt::white);
        const QString text = QFontMetricsF(buttonFont()).elidedText(item.title(), Qt::ElideRight, r.width() - 8);
        p.drawText(r, Qt::AlignCenter, text);
    }
}

void drawButton(QPainter& p, const QRectF& r, const BarButtonItem& item, const Color& tint, bool bordered, bool pressed)
{
    if (item.isSpace() || item.customView()) return;
    p.save();
    if (bordered) {
        Color fill = item.style() == BarButtonItem::Style::Done ? DoneBlue : lighter(tint, -0.1f);
        // The fill is darkened before the gradient and the border are derived from it, so the
        // whole button follows the press.
        if (pressed) fill = lighter(fill, -0.3f);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, lighter(fill, 0.3f).toQColor());
        g.setColorAt(0.5, fill.toQColor());
        g.setColorAt(1.0, lighter(fill, -0.1f).toQColor());
        p.setPen(QPen(lighter(fill, -0.5f).toQColor(), 1.0));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    } else if (pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRoundedRect(r, 5, 5);
    }
    drawContent(p, r, item, item.isEnabled());
    p.restore();
}

double backButtonWidth(const QString& title)
{
    const double w = QFontMetricsF(buttonFont()).horizontalAdvance(title);
    // A title 40.2 wide gives 41 + 20 + 10 - 4 = 67. One 100 wide gives 126, is held to 110, and
    // drawBackButton() then elides it to the 92 that remain for text.
    return std::clamp(std::ceil(w) + 2 * ButtonPadding + BackArrow - 4, 50.0, 110.0);
}

void drawBackButton(QPainter& p, const QRectF& r, const QString& title, const Color& tint, bool pressed)
{
    p.save();
    Color fill = lighter(tint, -0.1f);
    if (pressed) fill = lighter(fill, -0.3f);
    QPainterPath path;
    const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
    // The outline runs clockwise from the arrow's tip at mid-height, rounds the two right corners
    // with curves of 5, and closes along the lower slant back to the tip.
    path.moveTo(b.left(), b.center().y());
    path.lineTo(b.left() + BackArrow, b.top());
    path.lineTo(b.right() - 5, b.top());
    path.quadTo(b.right(), b.top(), b.right(), b.top() + 5);
    path.lineTo(b.right(), b.bottom() - 5);
    path.quadTo(b.right(), b.bottom(), b.right() - 5, b.bottom());
    path.lineTo(b.left() + BackArrow, b.bottom());
    path.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, lighter(fill, 0.3f).toQColor());
    g.setColorAt(0.5, fill.toQColor());
    g.setColorAt(1.0, lighter(fill, -0.1f).toQColor());
    p.setPen(QPen(lighter(fill, -0.5f).toQColor(), 1.0));
    p.setBrush(g);
    p.drawPath(path);
    p.setFont(buttonFont());
    p.setPen(Qt::white);
    // Leaving out the arrow centres the title in the button's body rather than across its full
    // width.
    const QRectF tr = r.adjusted(BackArrow, 0, -4, 0);
    p.drawText(tr, Qt::AlignCenter, QFontMetricsF(buttonFont()).elidedText(title, Qt::ElideRight, tr.width() - 4));
    p.restore();
}

void drawTitle(QPainter& p, const QRectF& r, const QString& title)
{
    if (title.isEmpty() || r.width() <= 0) return;
    p.save();
    p.setFont(titleFont());
    const QString text = QFontMetricsF(titleFont()).elidedText(title, Qt::ElideRight, r.width());
    p.setPen(QColor(0, 0, 0, 90));
    // The dark copy goes one unit higher and is painted first, so the white text covers all but
    // its upper rim.
    p.drawText(r.translated(0, -1), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

} // namespace platform::bar
