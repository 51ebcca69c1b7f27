#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace artwork {

// One image of the application: its file name (without ".png"), its size in points, and how to draw it
// into a painter already scaled to points with a transparent canvas of that size.
struct Artwork {
    QString name;
    QSizeF size;
    void (*draw)(QPainter& painter, const QSizeF& size);
};

// Every image the generator knows, in the order it writes them. Add new artwork here.
const std::vector<Artwork>& catalogue();

// The image at a scale (1 or 2), with that device pixel ratio.
QImage render(const Artwork& art, int scale);

// The file name at a scale: "name.png" at 1x, "name@2x.png" otherwise.
QString fileName(const Artwork& art, int scale);

} // namespace artwork
