#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <initializer_list>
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

// Every image the generator knows, ordered by name. Each drawing file adds its own images with a static
// registrar, so areas of the application keep their artwork in files of their own:
//
//     static artwork::Registrar registrar({{"spinIndicator", QSizeF(20, 20), drawSpinIndicator}});
const std::vector<Artwork>& catalogue();

struct Registrar {
    Registrar(std::initializer_list<Artwork> images);
};

// The image at a scale (1 or 2), with that device pixel ratio.
QImage render(const Artwork& art, int scale);

// The file name at a scale: "name.png" at 1x, "name@2x.png" otherwise.
QString fileName(const Artwork& art, int scale);

} // namespace artwork
