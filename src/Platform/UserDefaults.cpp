#include "UserDefaults.h"

#include "Bundle.h"
#include "Paths.h"
#include "PropertyList.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace platform {

namespace {

QMutex& instanceMutex()
{
    static QMutex m;
    return m;
}

std::unique_ptr<UserDefaults>& instance()
{
    static std::unique_ptr<UserDefaults> defaults;
    return defaults;
}

} // namespace

struct UserDefaults::Private {
    mutable QMutex mutex;
    QString path;
    QVariantMap values;
    // The file was there but could not be read: it is kept aside before the first write replaces it.
    bool unreadableFileToKeep = false;

    void load()
    {
        const QFileInfo info(path);
        if (!info.exists()) return;
        // Only a regular file of settings' size is read: a pipe or device in its place gives the
        // defaults at once and is replaced by the first change.
        if (auto dict = PropertyList::dictionaryWithContentsOfFile(path, FileLimits::settings)) {
            values = *dict;
            return;
        }
        unreadableFileToKeep = info.isFile() && info.size() > 0;
    }

    void save()
    {
        if (unreadableFileToKeep) {
            const QString kept = path + QStringLiteral(".unreadable");
            QFile::remove(kept);
            QFile::rename(path, kept);
            unreadableFileToKeep = false;
        }
        PropertyList::writeToFile(values, path);
    }
};

UserDefaults& UserDefaults::standard()
{
    QMutexLocker lock(&instanceMutex());
    auto& defaults = instance();
    if (!defaults) {
        const QString file = Paths::preferencesDirectory() + QLatin1Char('/') + Bundle::main().bundleIdentifier()
            + QStringLiteral(".plist");
        defaults = std::make_unique<UserDefaults>(file);
    }
    return *defaults;
}

void UserDefaults::resetStandard()
{
    QMutexLocker lock(&instanceMutex());
    instance().reset();
}

UserDefaults::UserDefaults(const QString& filePath) : d(std::make_unique<Private>())
{
    d->path = filePath;
    d->load();
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::filePath() const
{
    return d->path;
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    QMutexLocker lock(&d->mutex);
    return d->values.value(key);
}

void UserDefaults::setObject(const QVariant& value, const QString& key)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    // Kept as the file gives it back (integers as qint64, lists as lists), dates to the millisecond so
    // that this run reads back an equal date; the file keeps whole seconds. A value no settings file
    // can hold, such as text with control characters, leaves the key as it was.
    const auto stored = PropertyList::propertyListValue(value);
    if (!stored || !PropertyList::xmlCanHold(*stored)) return;
    QMutexLocker lock(&d->mutex);
    d->values.insert(key, *stored);
    d->save();
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    QMutexLocker lock(&d->mutex);
    if (!d->values.contains(key)) return;
    d->values.remove(key);
    d->save();
}

} // namespace platform
