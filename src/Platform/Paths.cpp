/*
 * Decides where documents, library data and preferences live. Each query works the folder out
 * afresh: a folder set by setDataDirectory wins, then the environment variable, then the desktop's
 * standard locations. applyCommandLine feeds the first of these, so it has to run before any path
 * that should honour the option is asked for. One mutex guards the explicit folder.
 */
#include "Paths.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace platform::Paths {

namespace {

QMutex& mutex()
{
    static QMutex m;
    return m;
}

QString& explicitDataDirectory()
{
    static QString dir;
    return dir;
}

// The folder holding both Documents and Library, or empty for the desktop's own folders.
QString dataDirectory()
{
    {
        QMutexLocker lock(&mutex());
        // Returned as a copy while the lock is held, so a concurrent setDataDirectory cannot
        // change it midway.
        if (!explicitDataDirectory().isEmpty()) return explicitDataDirectory();
    }
    const QString env = qEnvironmentVariable("PALLANTO_DATA_DIR");
    return env.isEmpty() ? QString() : QDir::cleanPath(QDir(env).absolutePath());
}

} // namespace

QString documentsDirectory()
{
    const QString data = dataDirectory();
    if (!data.isEmpty()) return data + QStringLiteral("/Documents");
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath() + QStringLiteral("/Documents");
    return docs + QStringLiteral("/Pallanto");
}

QString libraryDirectory()
{
    const QString data = dataDirectory();
    if (!data.isEmpty()) return data + QStringLiteral("/Library");
    QString lib = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (lib.isEmpty()) lib = QDir::homePath() + QStringLiteral("/.local/share/Pallanto");
    return lib;
}

QString preferencesDirectory()
{
    return libraryDirectory() + QStringLiteral("/Preferences");
}

void setDataDirectory(const QString& dir)
{
    QMutexLocker lock(&mutex());
    // Made absolute now, so a later change of working directory does not move the data.
    explicitDataDirectory() = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

// Removes the option in place: {app, --data-dir, /tmp/x, a.txt} becomes {app, a.txt}. A later
// occurrence replaces an earlier one.
void applyCommandLine(QStringList& arguments)
{
    const QString option = QStringLiteral("--data-dir");
    const QString prefix = option + QLatin1Char('=');
    QString chosen;
    // Options end at "--"; what follows is left as it is.
    for (int i = 1; i < arguments.size();) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--")) break;
        if (arg == option) {
            if (i + 1 < arguments.size()) {
                chosen = arguments.at(i + 1);
                arguments.remove(i, 2);
            } else {
                arguments.remove(i); // a trailing option without its folder names nothing
            }
            // The next argument has moved into position i, so i must not advance.
            continue;
        }
        if (arg.startsWith(prefix)) {
            chosen = arg.mid(prefix.size());
            arguments.remove(i);
            continue;
        }
        ++i;
    }
    if (!chosen.isEmpty()) setDataDirectory(chosen);
}

} // namespace platform::Paths
