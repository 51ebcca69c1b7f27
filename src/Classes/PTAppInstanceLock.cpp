/*
 * Creates and holds a QLockFile for the library folder; ownerProcessId reads the holder's id from
 * the object tryLock made, so before that call it gives 0.
 */
#include "PTAppInstanceLock.h"

#include "Paths.h"

#include <QDir>
#include <QLockFile>

// Defaulted here, where QLockFile is a complete type, as the header's unique_ptr needs.
PTAppInstanceLock::PTAppInstanceLock() = default;
PTAppInstanceLock::~PTAppInstanceLock() = default;

bool PTAppInstanceLock::tryLock()
{
    const QString folder = platform::Paths::libraryDirectory();
    QDir().mkpath(folder);
    m_path = QDir(folder).filePath(QString::fromLatin1(FileName));
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) return true;
    return m_lock->error() != QLockFile::LockFailedError;
}

qint64 PTAppInstanceLock::ownerProcessId() const
{
    qint64 pid = 0;
    QString host, app;
    if (m_lock && m_lock->getLockInfo(&pid, &host, &app)) return pid;
    return 0;
}
