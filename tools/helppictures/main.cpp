// pallanto-help-pictures SCREEN@1x.png SCREEN@2x.png DESCRIPTION.txt OUTDIR
// Cuts the tour's two wheel pictures out of the wheel screen at 1x and 2x and draws the shade of each
// page over the region of the screen it explains, as the description places it.
#include "HelpPictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

// Checks its inputs, works out the regions once, then writes two backgrounds and eight shades at
// each scale, twenty files in all. The regions are in points, so the same list serves both scales.
// Everything that can be checked is checked before the first file is written; after that, the
// first failed save ends the run with status 1 and leaves the earlier files in place.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts, so four arguments make five.
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: pallanto-help-pictures SCREEN@1x.png SCREEN@2x.png DESCRIPTION.txt OUTDIR\n");
        return 2;
    }
    const QImage screens[2] = {QImage(args[1]), QImage(args[2])};
    QFile description(args[3]);
    if (screens[0].isNull() || screens[1].isNull() || !description.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "pallanto-help-pictures: cannot read the screen pictures or the description\n");
        return 1;
    }
    for (int s = 0; s < 2; ++s) {
        // Index s holds the picture for scale s + 1, so the widths must be 320 and 640. This
        // catches pictures given in the wrong order, which would otherwise be cropped at the wrong
        // places.
        if (screens[s].width() != 320 * (s + 1)) {
            std::fprintf(stderr, "pallanto-help-pictures: %s is not a %dx picture of the screen\n", qPrintable(args[1 + s]), s + 1);
            return 1;
        }
    }
    QString missing;
    const auto regions = helppictures::regionsOfWheelScreen(helppictures::parseDescription(QString::fromUtf8(description.readAll())), &missing);
    if (!regions) {
        std::fprintf(stderr, "pallanto-help-pictures: the wheel screen shows no %s\n", qPrintable(missing));
        return 1;
    }
    const QDir out(args[4]);
    // The output folder must already exist, as saving an image does not create it.
    auto save = [&](const QImage& image, const QString& name, int scale) {
        const QString path = out.filePath(scale == 1 ? name + ".png" : name + "@2x.png");
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "pallanto-help-pictures: cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    };
    for (int scale = 1; scale <= 2; ++scale) {
        const QImage& screen = screens[scale - 1];
        if (!save(helppictures::cropPicture(screen, helppictures::UpperArea, scale), "helpUpperWheelBackground", scale) ||
            !save(helppictures::cropPicture(screen, helppictures::LowerArea, scale), "helpLowerWheelBackground", scale))
            return 1;
        for (const helppictures::Region& r : *regions) {
            // The shade takes the same area as the background it covers, so the two match in size
            // and the opening falls on the right spot.
            const QRectF area = r.upper ? helppictures::UpperArea : helppictures::LowerArea;
            if (!save(helppictures::drawShade(r, area, scale), r.shadeName, scale)) return 1;
        }
    }
    return 0;
}
