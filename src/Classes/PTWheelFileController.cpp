/*
 * Turns wheel names into document paths inside one folder and reads, writes, lists and deletes
 * those documents along with a JPEG photo for each. The folder path is computed afresh on each
 * call, and a name or path it cannot use becomes a null path, which the callers here turn into
 * false or a null image. The document holds no link to its photo: the photo is found by the
 * document's base name alone. Removing a wheel completely therefore takes two calls, one for the
 * document and one for the photo, in either order.
 */
#include "PTWheelFileController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "Image.h"
#include "Paths.h"
#include "PropertyList.h"

namespace {

std::unique_ptr<PTWheelFileController> _sharedFileController;

const QString kDocumentsFolderName = QStringLiteral("Saved Color Wheels");
const QString kReferenceImagesFolderName = QStringLiteral("Wheel Reference Images");
const QString kReferenceImageExtension = QStringLiteral("jpg");

// The text after the last dot of a path's last component; empty when there is none.
QString _pathExtension(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole string. Cutting the folders
    // off first keeps a dot in a folder name from counting: "a.b/c" has no extension.
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : last.mid(dot + 1);
}

QString _lastPathComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString _deletingLastPathComponent(const QString& path)
{
    // Both "x" and "/x" give an empty folder, and saveColorWheelRepresentation then skips creating
    // one.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString _deletingPathExtension(const QString& component)
{
    // Only the last extension goes: "Blue.v2.pallantowheel" becomes "Blue.v2".
    const qsizetype dot = component.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? component : component.left(dot);
}

bool _ensureFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    return QDir().mkpath(folder);
}

} // namespace

PTWheelFileController* PTWheelFileController::sharedFileController()
{
    if (!_sharedFileController) _sharedFileController = std::make_unique<PTWheelFileController>();
    return _sharedFileController.get();
}

void PTWheelFileController::invalidateSharedFileController()
{
    // Destroys the instance, so pointers obtained from sharedFileController earlier dangle and
    // must be fetched again.
    _sharedFileController.reset();
}

QString PTWheelFileController::pathForStoredDocumentsFolder()
{
    // Trailing slashes are cut because pathForReferenceImageForWheelDocumentAtPath compares
    // folders as plain text; a lone "/" is kept.
    QString documents = platform::Paths::documentsDirectory();
    while (documents.size() > 1 && documents.endsWith(QLatin1Char('/'))) documents.chop(1);
    return documents + QLatin1Char('/') + kDocumentsFolderName;
}

QString PTWheelFileController::fileExtensionForWheelDocument()
{
    return QStringLiteral("pallantowheel");
}

QString PTWheelFileController::pathWithFilename(const QString& filename) const
{
    // Names come from the save dialog and the command line; one that names another folder would put the
    // document (or, through its reference image, a JPEG) outside the store.
    if (filename.contains(QLatin1Char('/')) || filename.contains(QChar(0))) return QString();
    QString name = filename;
    // "Sunset" and "Sunset.v2" both get the extension added; "Sunset.pallantowheel" stays as it
    // is.
    if (_pathExtension(name) != fileExtensionForWheelDocument())
        name += QLatin1Char('.') + fileExtensionForWheelDocument();
    return pathForStoredDocumentsFolder() + QLatin1Char('/') + name;
}

bool PTWheelFileController::fileExistsAtPath(const QString& filename) const
{
    const QString path = pathWithFilename(filename);
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone, yet the name is still
    // taken in the folder, so links are asked about separately.
    return info.exists() || info.isSymLink();
}

bool PTWheelFileController::deleteFileAtPath(const QString& path) const
{
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // isDir() follows links too, so a link to a folder is refused like the folder itself, while a
    // dangling link can be removed.
    if (!(info.exists() || info.isSymLink()) || info.isDir()) return false;
    return QFile::remove(path);
}

std::optional<QVariantMap> PTWheelFileController::colorWheelRepresentationWithPath(const QString& path) const
{
    // Only regular files of a document's size are read: a pipe or device under a document's name would
    // block the read or never end it.
    return platform::PropertyList::dictionaryWithContentsOfFile(path, platform::FileLimits::wheelDocument);
}

bool PTWheelFileController::saveColorWheelRepresentation(const std::optional<QVariantMap>& dictionary,
                                                         const QString& path) const
{
    if (!dictionary || path.isEmpty()) return false;
    const QString folder = _deletingLastPathComponent(path);
    if (!folder.isEmpty() && !_ensureFolder(folder)) return false;
    return platform::PropertyList::writeToFile(*dictionary, path);
}

QString PTWheelFileController::pathForReferenceImageForWheelDocumentAtPath(const QString& path) const
{
    if (path.isEmpty()) return QString();
    const QString documents = pathForStoredDocumentsFolder();
    // A plain text comparison: a document in a subfolder, or the same folder spelled another way,
    // has no reference image.
    if (_deletingLastPathComponent(path) != documents) return QString();
    const QString base = _deletingPathExtension(_lastPathComponent(path));
    return documents + QLatin1Char('/') + kReferenceImagesFolderName + QLatin1Char('/') + base + QLatin1Char('.')
        + kReferenceImageExtension;
}

QImage PTWheelFileController::referenceImageForWheelDocumentAtPath(const QString& path) const
{
    const QString imagePath = pathForReferenceImageForWheelDocumentAtPath(path);
    if (imagePath.isEmpty()) return QImage();
    return platform::Image::imageWithContentsOfFile(imagePath);
}

bool PTWheelFileController::saveReferenceImage(const QImage& image, const QString& path) const
{
    if (image.isNull()) return false;
    const QString imagePath = pathForReferenceImageForWheelDocumentAtPath(path);
    if (imagePath.isEmpty()) return false;
    // Encoding comes before the folder is created, so a failed encoding leaves nothing behind on
    // disk.
    const QByteArray jpeg = platform::Image::jpegData(image, referenceImageQuality);
    if (jpeg.isEmpty()) return false;
    if (!_ensureFolder(_deletingLastPathComponent(imagePath))) return false;
    return platform::PropertyList::writeDataToFile(jpeg, imagePath);
}

bool PTWheelFileController::deleteReferenceImageForWheelDocumentAtPath(const QString& path) const
{
    const QString imagePath = pathForReferenceImageForWheelDocumentAtPath(path);
    if (imagePath.isEmpty()) return false;
    const QFileInfo info(imagePath);
    if (info.isDir()) return false;
    return QFile::remove(imagePath);
}

QStringList PTWheelFileController::savedFilePaths() const
{
    const QString documents = pathForStoredDocumentsFolder();
    const QDir folder(documents);
    QStringList paths;
    if (!folder.exists()) return paths;
    // Hidden is needed for wheels whose name starts with a dot on Unix, and System for dangling
    // links there; both are names that fileExistsAtPath reports as taken. The extension is the
    // sole test, so a folder that carries it is listed too.
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names)
        if (_pathExtension(name) == fileExtensionForWheelDocument()) paths << documents + QLatin1Char('/') + name;
    return paths;
}
