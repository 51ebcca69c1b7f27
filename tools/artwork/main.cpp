// pallanto-artwork OUTPUT_FOLDER [NAME ...]: writes each image (or only the ones named) as NAME.png at 1x
// and NAME@2x.png at 2x. `--list` prints the names and sizes instead.
#include <QDir>
#include <QImageWriter>
#include <QStringList>

#include <cstdio>

#include "Artwork.h"

// Renders catalogue entries at two scales and saves them as PNG files, printing each path once it
// is written. Every requested name is checked against the catalogue before the first picture is
// rendered, so a mistyped name leaves the folder made but no pictures in it. The exit status is 2
// for missing arguments or an unknown name, and 1 when the folder or a file cannot be written.
int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    // value(0) gives an empty string for an empty list, so this test can come before the check for
    // no arguments.
    if (args.value(0) == QLatin1String("--list")) {
        for (const auto& art : artwork::catalogue())
            std::printf("%s\t%gx%g\n", qPrintable(art.name), art.size.width(), art.size.height());
        return 0;
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: pallanto-artwork OUTPUT_FOLDER [NAME ...] | --list\n");
        return 2;
    }

    // With the folder taken off, args holds only names; none left means the whole catalogue.
    const QString folder = args.takeFirst();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "pallanto-artwork: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    for (const QString& name : args) {
        bool known = false;
        for (const auto& art : artwork::catalogue()) known = known || art.name == name;
        if (!known) {
            std::fprintf(stderr, "pallanto-artwork: no artwork named %s\n", qPrintable(name));
            return 2;
        }
    }

    for (const auto& art : artwork::catalogue()) {
        if (!args.isEmpty() && !args.contains(art.name)) continue;
        for (int scale : {1, 2}) {
            const QString path = QDir(folder).filePath(artwork::fileName(art, scale));
            QImage image = artwork::render(art, scale);
            image.setDevicePixelRatio(1); // PNG files carry no ratio; the @2x name does
            QImageWriter writer(path, "png");
            // The first failed write ends the run, and files already written stay.
            if (!writer.write(image)) {
                std::fprintf(stderr, "pallanto-artwork: cannot write %s: %s\n", qPrintable(path),
                             qPrintable(writer.errorString()));
                return 1;
            }
            std::printf("%s\n", qPrintable(path));
        }
    }
    return 0;
}
