#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include <optional>

namespace helppictures {

// A view of the described screen: its class, its frame in window points and its name (the quoted
// text after the frame, when there is one). Bar buttons drawn by a bar come as class "part".
struct DescribedView {
    QString className;
    QRectF frame;
    QString name;
};

// The views of a `describe` listing, in its order; lines it cannot read are skipped.
QList<DescribedView> parseDescription(const QString& text);

// The region one page of the tour explains, in window points, as a path (several parts may make one).
struct Region {
    QString shadeName;   // the shade image's name, without ".png"
    bool upper = false;  // over the upper picture, else the lower one
    QList<QRectF> rects; // rectangles of the region
    QList<QRectF> ovals; // ellipses of the region
};

// The pictures' place on the wheel screen, in window points.
inline constexpr QRectF UpperArea{0, 0, 320, 270};
inline constexpr QRectF LowerArea{0, 190, 320, 270};

// The regions of the six pages and the two plain shades, found from the described wheel screen;
// nullopt when a view a page needs is not on it.
std::optional<QList<Region>> regionsOfWheelScreen(const QList<DescribedView>& views, QString* missing = nullptr);

// The part of the screen picture (made at `scale`) under an area, at that scale.
QImage cropPicture(const QImage& screen, const QRectF& area, int scale);

// A shade of `area`'s size at `scale`: dark all over, clear with a soft edge and a light rim over the
// region.
QImage drawShade(const Region& region, const QRectF& area, int scale);

} // namespace helppictures
