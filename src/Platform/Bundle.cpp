/*
 * Finds the application's resources by name and serves the values of its Info.plist. The one
 * instance loads the dictionary when main() is first called and does not change it afterwards, so
 * later reads need no lock. A lookup checks the name and folder, tries the user's copy for swatch
 * libraries, and then the compiled-in resource.
 */
#include "Bundle.h"

#include "Paths.h"
#include "PropertyList.h"

#include <QFileInfo>

namespace platform {

namespace {

const QString swatchLibrariesDirectory = QStringLiteral("Swatch Libraries");

// A resource name is one file name; a folder is a relative path that stays inside the resources.
bool isSafeName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

bool isSafeDirectory(const QString& directory)
{
    if (directory.contains(QLatin1Char('\\')) || directory.contains(QChar(0))) return false;
    const QStringList parts = directory.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part == QLatin1String("..") || part == QLatin1String(".")) return false;
    return true;
}

} // namespace

Bundle& Bundle::main()
{
    static Bundle bundle;
    return bundle;
}

Bundle::Bundle()
{
    // A missing or unreadable list leaves an empty map, so lookups give invalid values instead of
    // failing.
    m_info = PropertyList::dictionaryWithContentsOfFile(QStringLiteral(":/Info.plist")).value_or(QVariantMap());
}

QString Bundle::pathForResource(const QString& name, const QString& type, const QString& directory) const
{
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    // The name is checked alone as well, because adding a type can hide a bad one: an empty name
    // with type "xml" becomes ".xml", which would pass.
    if (!isSafeName(fileName) || !isSafeName(name) || !isSafeDirectory(directory)) return QString();
    // Rejoining the parts drops extra slashes, so "Swatch Libraries/" still matches the comparison
    // below.
    const QString folder = directory.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));

    if (folder == swatchLibrariesDirectory) {
        const QString user = Paths::libraryDirectory() + QLatin1Char('/') + folder + QLatin1Char('/') + fileName;
        const QFileInfo info(user);
        // A user file that is missing or unreadable falls through to the resource of the same
        // name.
        if (info.isFile() && info.isReadable()) return user;
    }
    const QString resource = folder.isEmpty()
        ? QStringLiteral(":/") + fileName
        : QStringLiteral(":/") + folder + QLatin1Char('/') + fileName;
    return QFileInfo(resource).isFile() ? resource : QString();
}

QVariant Bundle::objectForInfoDictionaryKey(const QString& key) const
{
    return m_info.value(key);
}

QString Bundle::bundleIdentifier() const
{
    const QString id = m_info.value(QStringLiteral("CFBundleIdentifier")).toString();
    return id.isEmpty() ? QStringLiteral("com.pallanto.Pallanto") : id;
}

QVariantMap Bundle::infoDictionary() const
{
    return m_info;
}

} // namespace platform
