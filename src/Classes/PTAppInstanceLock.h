#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running application per data folder: a lock file in the library folder, held for the whole run.
// A lock left by a copy that was killed is taken over, since its process is gone.
class PTAppInstanceLock {
public:
    PTAppInstanceLock();
    ~PTAppInstanceLock();

    // Takes the lock of the current library folder; false only when another running copy holds it. A
    // folder where no lock can be made (read-only) is not held by anyone: nothing can be written there.
    bool tryLock();
    QString path() const { return m_path; }
    // The process id of the copy that holds it (0 when unknown).
    qint64 ownerProcessId() const;

    static constexpr const char* FileName = "Pallanto.lock";

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
