#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

// Colour books the user owns, read from the files designers keep them in — Adobe Swatch Exchange
// (.ase), GIMP palettes (.gpl) and CSV files of a name and its red, green and blue — and made into a
// library data dictionary ("Color Names" in file order, "Color Info" with one record per name).
//
// A file is taken whole or not at all: anything the reader cannot take exactly (a truncated block, a
// value out of range, text that is not UTF-8, too many colours, a name too long) refuses the file with
// one line saying why, and nothing is written.
//
// Colour models besides RGB keep their own values in the record and get an sRGB conversion for "Red",
// "Green" and "Blue":
// - CMYK: the uncalibrated device conversion, red = 255 × (1 − C) × (1 − K) and so on; the
//   percentages are kept as "Cyan", "Magenta", "Yellow", "Black".
// - Lab: CIE L*a*b* relative to the D50 white (as Adobe files hold it), to XYZ, Bradford-adapted to
//   D65, then the sRGB matrix and transfer curve, clipped to the gamut; kept as "L", "a", "b".
// - Gray: one value, 1 white, 0 black, the same for red, green and blue.
class PTSwatchLibraryImporter {
public:
    enum class Format { ASE, GPL, CSV };

    // Limits fitted to real colour books (the largest printed books hold a few thousand colours).
    static constexpr qint64 maximumFileSize = 8 * 1024 * 1024;
    static constexpr int maximumNumberOfColors = 10000;
    static constexpr int maximumNameLength = 255;

    struct Result {
        std::optional<QVariantMap> library; // the library data dictionary, or nothing when refused
        QString error;                      // one line saying why the file was refused
        int numberOfColors = 0;
    };

    // The format a file name's extension says (case-insensitive), or nothing.
    static std::optional<Format> formatForPath(const QString& path);

    // Reads a regular file of at most maximumFileSize bytes in the format its extension says.
    static Result libraryFromFile(const QString& path);
    static Result libraryFromData(const QByteArray& data, Format format);

    // Where a library the user brought lives: the "Swatch Libraries" folder of the user's library
    // folder, which takes precedence over the library shipped under the same identifier.
    static QString userLibraryPath(const QString& identifier);

    // Writes the library atomically as the identifier's user library file and drops the store's cached
    // data for it, so the new colours show at once. False with a one-line error when the identifier is
    // not a library of the table or the file cannot be written (the earlier file then stays as it was).
    static bool installLibrary(const QVariantMap& library, const QString& identifier, QString* error = nullptr);
    // Takes the user's file of the identifier away again (the shipped library, if any, shows again).
    static bool removeLibrary(const QString& identifier, QString* error = nullptr);

    // Reads the file and installs it: nothing on success, else the one-line reason.
    static QString importFile(const QString& path, const QString& identifier, int* numberOfColors = nullptr);

    // sRGB conversions of the other colour models, each component 0 to 255 (not rounded).
    static void rgbFromCMYK(double cyan, double magenta, double yellow, double black, double rgb[3]);
    static void rgbFromLab(double L, double a, double b, double rgb[3]);
};
