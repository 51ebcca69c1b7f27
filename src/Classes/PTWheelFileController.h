#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The store of saved wheels: one property-list document per wheel in the documents area's
// "Saved Color Wheels" folder, named after the wheel, and an optional JPEG reference photo per wheel in
// its "Wheel Reference Images" subfolder. It holds no state; one shared instance serves the whole
// application. Nothing here reports errors beyond its results: nil (null string, nullopt, null image) or
// false, and the calling screen decides what to tell the user. Main thread only.
class PTWheelFileController {
public:
    // The shared instance, created on first use; invalidate drops it so that the next call makes a new one.
    static PTWheelFileController* sharedFileController();
    static void invalidateSharedFileController();

    static QString pathForStoredDocumentsFolder(); // the documents folder + "Saved Color Wheels"
    static QString fileExtensionForWheelDocument(); // "pallantowheel"

    // The document path for a wheel or file name: ".pallantowheel" is appended unless the name's extension
    // already is exactly that (case-sensitive), then it is placed in the documents folder. A name that
    // would leave the documents folder (holding "/" or a NUL) has no path: the result is null.
    QString pathWithFilename(const QString& filename) const;
    // Whether anything exists at pathWithFilename of a name (not a path).
    bool fileExistsAtPath(const QString& filename) const;
    // Removes the document when it exists and is not a folder; false when missing, a folder, or the
    // removal fails. The reference image stays.
    bool deleteFileAtPath(const QString& path) const;

    // The wheel dictionary in a document (XML or binary property list), or nullopt when the file is
    // missing, unreadable or its root is no dictionary.
    std::optional<QVariantMap> colorWheelRepresentationWithPath(const QString& path) const;
    // Writes the dictionary as an XML property list, atomically, creating the document's folder (and its
    // parents) when missing. False for no dictionary or a failed write; an earlier document stays intact.
    bool saveColorWheelRepresentation(const std::optional<QVariantMap>& dictionary, const QString& path) const;

    // documents folder / "Wheel Reference Images" / the document's name without extension + ".jpg"; null
    // for a null path or a document that does not lie directly in the documents folder.
    QString pathForReferenceImageForWheelDocumentAtPath(const QString& path) const;
    QImage referenceImageForWheelDocumentAtPath(const QString& path) const;
    // JPEG at quality 0.9, written atomically; false for a null image, no reference image path, a failed
    // encoding or a failed write.
    bool saveReferenceImage(const QImage& image, const QString& path) const;
    // False for no reference image path or a failed removal, also when there was no image.
    bool deleteReferenceImageForWheelDocumentAtPath(const QString& path) const;

    // The full paths of the documents folder's entries whose extension is exactly "pallantowheel", in the
    // folder listing's order; empty when the folder does not exist.
    QStringList savedFilePaths() const;

    // The JPEG quality of reference images.
    static constexpr float referenceImageQuality = 0.9f;
};
