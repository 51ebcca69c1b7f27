#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The file name in the system's encoding; nothing for a name that cannot reach the system whole.
std::optional<QByteArray> nativeName(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.contains('\0')) return std::nullopt;
    return name;
}

// Closes on every path out, so that a failure half-way never leaks the descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { if (m_fd >= 0) ::close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now and answers whether the system reported the data as written.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* bytes, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(std::min<qint64>(size, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        bytes += n;
        size -= n;
    }
    return true;
}

// A name beside the target that no listing of documents picks up (hidden, another extension) and that
// stays within the length a folder entry may have.
QString temporaryNameFor(const QString& folder, const QString& fileName)
{
    const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
    return folder + QStringLiteral("/.") + fileName.left(48) + QLatin1Char('.') + random + QStringLiteral(".tmp");
}

void syncFolder(const QByteArray& folder)
{
    // Makes the rename itself durable; a file system that cannot do this has still replaced the file.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<QByteArray> readResource(const QString& path, qint64 maximumSize)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > maximumSize) return std::nullopt;
    QByteArray data = file.read(maximumSize + 1);
    if (data.size() > maximumSize) return std::nullopt;
    return data;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data)
{
    // Resources are compiled in and cannot be written.
    if (path.isEmpty() || path.startsWith(QLatin1Char(':'))) return false;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const auto target = nativeName(info.absoluteFilePath());
    if (!target || info.fileName().isEmpty()) return false;

    mode_t mode = 0;
    bool keepMode = false;
    struct stat earlier {};
    if (::lstat(target->constData(), &earlier) == 0) {
        if (S_ISDIR(earlier.st_mode)) return false;
        // A device is refused: renaming over it would take it from everything that uses it (a save as
        // root to /dev/null would put a file there). A link, pipe or socket is replaced, never written
        // into.
        if (S_ISCHR(earlier.st_mode) || S_ISBLK(earlier.st_mode)) return false;
        if (S_ISREG(earlier.st_mode)) {
            keepMode = true;
            mode = earlier.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        return false;
    }

    QByteArray temporary;
    int opened = -1;
    for (int attempt = 0; attempt < 32 && opened < 0; ++attempt) {
        const auto name = nativeName(temporaryNameFor(folder, info.fileName()));
        if (!name) return false;
        // 0666 lets the umask decide, as for any new file; O_EXCL never reuses an existing entry.
        opened = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (opened < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            return false;
        }
        temporary = *name;
    }
    if (opened < 0) return false;
    Descriptor fd(opened);

    auto discard = [&] {
        ::unlink(temporary.constData());
        return false;
    };
    // Keeping the mode is best effort: file systems without permission bits refuse fchmod.
    if (keepMode) ::fchmod(fd.get(), mode);
    if (!writeAll(fd.get(), data.constData(), data.size())) return discard();
    // A buffered write can look complete while the disk is full; only the flush tells.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return discard();
    if (!fd.close()) return discard();
    if (::rename(temporary.constData(), target->constData()) != 0) return discard();
    if (const auto folderName = nativeName(folder)) syncFolder(*folderName);
    return true;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maximumSize, SymbolicLinks links)
{
    if (path.isEmpty() || maximumSize < 0) return std::nullopt;
    if (path.startsWith(QLatin1Char(':'))) return readResource(path, maximumSize);
    const auto name = nativeName(path);
    if (!name) return std::nullopt;

    // Looked at before opening, so that opening a device (which can block or have effects of its own)
    // is never tried; the descriptor is then checked to be that same file.
    struct stat before {};
    const int looked = links == SymbolicLinks::Follow ? ::stat(name->constData(), &before) : ::lstat(name->constData(), &before);
    if (looked != 0 || !S_ISREG(before.st_mode) || before.st_size > maximumSize) return std::nullopt;

    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == SymbolicLinks::Refuse) flags |= O_NOFOLLOW;
    int opened = -1;
    do {
        opened = ::open(name->constData(), flags);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return std::nullopt;
    Descriptor fd(opened);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != before.st_dev || st.st_ino != before.st_ino
        || st.st_size > maximumSize)
        return std::nullopt;

    // The whole file in one read as a rule; one byte more than its size shows it grew, and the cap
    // bounds what a growing file can make this read.
    QByteArray data;
    constexpr qint64 chunk = 64 * 1024;
    for (;;) {
        const qint64 wanted = std::max(chunk, qint64(st.st_size) + 1 - qint64(data.size()));
        const qint64 room = std::min(wanted, maximumSize + 1 - qint64(data.size()));
        if (room <= 0) return std::nullopt; // grew past the cap while being read
        const qsizetype at = data.size();
        data.resize(at + qsizetype(room));
        const ssize_t n = ::read(fd.get(), data.data() + at, size_t(room));
        if (n < 0) {
            data.resize(at);
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        data.resize(at + qsizetype(n));
        if (n == 0) break;
    }
    if (data.size() > maximumSize) return std::nullopt;
    return data;
}

} // namespace platform
