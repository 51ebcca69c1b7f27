/*
 * Turns a text listing of views into regions of the screen, and regions into shade images with a
 * hole over each one. parseDescription feeds regionsOfWheelScreen, whose regions go one at a time
 * to drawShade; cropPicture cuts the matching background on its own. Coordinates stay in window
 * points throughout. They become relative to the picture only in pathOf, and pixels only through
 * the scale.
 */
#include "HelpPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace helppictures {

namespace {
// Names are written quoted, with \" and \\ for a quote and a backslash.
QString unescaped(const QString& quoted)
{
    QString out;
    for (int i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == QLatin1Char('\\') && i + 1 < quoted.size()) ++i;
        out += quoted[i];
    }
    return out;
}
} // namespace

QList<DescribedView> parseDescription(const QString& text)
{
    // A row such as `Slider 10,200 300x24 "Level"` gives the class Slider, the frame (10, 200,
    // 300, 24) and the name Level. Only the start is anchored, so text after the frame or name is
    // ignored. Positions may be negative, sizes may not.
    static const QRegularExpression line(
        QStringLiteral(R"re(^\s*([A-Za-z_][A-Za-z0-9_:]*) (-?[0-9.]+),(-?[0-9.]+) ([0-9.]+)x([0-9.]+)(?: "((?:[^"\\]|\\.)*)")?)re"));
    QList<DescribedView> views;
    for (const QString& row : text.split(QLatin1Char('\n'))) {
        const auto m = line.match(row);
        if (!m.hasMatch()) continue;
        views.push_back({m.captured(1),
                         QRectF(m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                m.captured(5).toDouble()),
                         unescaped(m.captured(6))});
    }
    return views;
}

namespace {

// The first match in listing order wins, and a null name accepts any. The result points into
// `views`, so it holds only while that list is alive and unchanged.
const DescribedView* find(const QList<DescribedView>& views, const QString& className, const QString& name = QString())
{
    for (const DescribedView& v : views)
        if (v.className == className && (name.isNull() || v.name == name)) return &v;
    return nullptr;
}

// Shifts the shapes from window points to the picture's own origin. Winding fill with simplified()
// merges overlapping shapes into one outline; otherwise the strokes in drawShade would also run
// through the inside of the opening.
QPainterPath pathOf(const Region& region, const QRectF& area)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& r : region.rects) path.addRoundedRect(r.translated(-area.topLeft()), 8, 8);
    for (const QRectF& o : region.ovals) path.addEllipse(o.translated(-area.topLeft()));
    return path.simplified();
}

} // namespace

std::optional<QList<Region>> regionsOfWheelScreen(const QList<DescribedView>& views, QString* missing)
{
    const DescribedView* wheel = find(views, QStringLiteral("PTWheel"));
    const DescribedView* well = find(views, QStringLiteral("PTSwatchWellControl"));
    const DescribedView* slider = find(views, QStringLiteral("Slider"));
    const DescribedView* options = find(views, QStringLiteral("PTWheelOptionsControl"));
    const DescribedView* lock = find(views, QStringLiteral("PTWheelUIButton"));
    const DescribedView* menu = find(views, QStringLiteral("part"), QStringLiteral("Menu"));
    const DescribedView* colors = find(views, QStringLiteral("part"), QStringLiteral("Colors"));
    const std::pair<const DescribedView*, const char*> needed[] = {
        {wheel, "the wheel"}, {well, "the colours well"}, {slider, "the brightness slider"}, {options, "the options button"},
        {lock, "the spin lock"}, {menu, "the Menu button"}, {colors, "the Colors button"}};
    // The first absent view in the table's order is the one reported; `missing` is left untouched
    // on success.
    for (const auto& [view, what] : needed) {
        if (!view) {
            if (missing) *missing = QString::fromLatin1(what);
            return std::nullopt;
        }
    }
    // For a wheel frame of 300x300 at 0,0 the disc spans 14 to 286, and the indicator below spans
    // 260 to 308 across and 126 to 174 down, so it reaches 22 points past the disc.
    const QRectF disc = wheel->frame.adjusted(14, 14, -14, -14);
    // The key indicator sits on the wheel's rim at the right, level with its centre.
    const QRectF indicator(disc.right() - 26, disc.center().y() - 24, 48, 48);
    const auto grow = [](const QRectF& r, qreal by) { return r.adjusted(-by, -by, by, by); };
    QList<Region> regions;
    regions.push_back({QStringLiteral("helpLowerWheelShadeWheel"), false, {}, {disc}});
    regions.push_back({QStringLiteral("helpLowerWheelShadeIndicator"), false, {}, {indicator, grow(lock->frame, 3)}});
    regions.push_back({QStringLiteral("helpLowerWheelShadeColors"), false, {grow(well->frame, 3)}, {}});
    regions.push_back({QStringLiteral("helpLowerWheelShadeBrightness"), false, {grow(slider->frame, 3)}, {}});
    regions.push_back({QStringLiteral("helpLowerWheelShadeOptions"), false, {}, {grow(options->frame, 4)}});
    regions.push_back({QStringLiteral("helpUpperWheelShadeButtons"), true, {grow(menu->frame, 3), grow(colors->frame, 3)}, {}});
    // With no shapes the path is empty, and drawShade returns an even shade without an opening.
    regions.push_back({QStringLiteral("helpLowerWheelShade"), false, {}, {}});
    regions.push_back({QStringLiteral("helpUpperWheelShade"), true, {}, {}});
    return regions;
}

QImage cropPicture(const QImage& screen, const QRectF& area, int scale)
{
    // At scale 2 an area at 0,190 of 320x270 becomes the pixels at 0,380 of 640x540.
    const QRect pixels((area.topLeft() * scale).toPoint(), (area.size() * scale).toSize());
    QImage picture = screen.copy(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    return picture;
}

QImage drawShade(const Region& region, const QRectF& area, int scale)
{
    QImage shade((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that the path and pen widths below are in points at either
    // scale.
    shade.setDevicePixelRatio(scale);
    shade.fill(QColor(0, 0, 0, 150));
    const QPainterPath hole = pathOf(region, area);
    if (hole.isEmpty()) return shade;
    QPainter p(&shade);
    p.setRenderHint(QPainter::Antialiasing);
    // The edge of the opening fades over a few points, then the opening itself is clear.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.setBrush(Qt::NoBrush);
    // Each pass removes a share of the darkness still there, from a 9 point pen at alpha 36 down
    // to a 1.5 point pen at alpha 218. Strokes are centred on the outline, so the fade starts 4.5
    // points outside it and deepens inwards as passes overlap: 4 points out only the widest one
    // reaches, taking alpha 150 to about 129.
    for (int i = 6; i >= 1; --i) {
        p.setPen(QPen(QColor(0, 0, 0, 255 * (7 - i) / 7), i * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(hole);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(hole);
    // A light rim picks the region out on dark and light parts of the screen alike.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    // The dark line is twice as wide as the light one over it, leaving 0.75 points showing on each
    // side.
    p.setPen(QPen(QColor(0, 0, 0, 120), 3.0));
    p.drawPath(hole);
    p.setPen(QPen(QColor(255, 250, 220, 230), 1.5));
    p.drawPath(hole);
    return shade;
}

} // namespace helppictures
