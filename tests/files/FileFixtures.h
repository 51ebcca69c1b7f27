#pragma once
// Fixtures the file tests make for themselves: a small file system that fills up or turns read-only,
// a file-size limit, special files, expansion bombs, and a child process to run a read that might
// block or blow up, so that a fault shows as a failed case rather than a hung or killed test program.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filetest {

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

inline QByteArray native(const QString& path) { return QFile::encodeName(path); }

inline bool isSymbolicLink(const QString& path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

inline bool isRegularFile(const QString& path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Entries of a folder, hidden ones included: a failed write must leave no temporary file behind.
inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A tmpfs of a few pages mounted on a folder (only for root); unmounted when it goes.
class SmallFileSystem {
public:
    // Empty when it could not be mounted; `why` then says why.
    bool mount(const QString& folder, int kilobytes, QString& why)
    {
        if (::geteuid() != 0) {
            why = QStringLiteral("mounting a small file system needs root");
            return false;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", native(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
            why = QStringLiteral("tmpfs mount refused: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        m_folder = folder;
        return true;
    }
    ~SmallFileSystem()
    {
        if (!m_folder.isEmpty()) ::umount2(native(m_folder).constData(), MNT_DETACH);
    }
    // Writes a filler file until the file system has no room left.
    bool fill()
    {
        const int fd = ::open(native(m_folder + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {}
        // The last partial page, byte by byte.
        while (::write(fd, "f", 1) > 0) {}
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    bool makeReadOnly()
    {
        return ::mount(nullptr, native(m_folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QString m_folder;
};

// Files may grow to `bytes` while it lives; writing beyond fails with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_armed = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        if (!m_armed) return;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_armed = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    bool armed() const { return m_armed; }

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_armed = false;
};

// What a child process reports: its exit code, or the signal that ended it.
struct ChildOutcome {
    int exitCode = -1;
    int signal = 0;
    bool exitedWith(int code) const { return signal == 0 && exitCode == code; }
};

// Runs `body` in a child process and answers how it ended. The alarm ends a child that blocks, so a
// read that waits on a pipe fails its case (SIGALRM) instead of hanging the test program.
inline ChildOutcome runInChild(const std::function<int()>& body, unsigned watchdogSeconds = 20)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(watchdogSeconds);
        ::_exit(body());
    }
    ChildOutcome outcome;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return outcome;
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

// Peak resident memory of this process, in kilobytes.
inline long peakResidentKilobytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A binary property list whose root dictionary holds, under "Color Names", an array of `references`
// references to one string of `stringBytes` characters: small on disk, huge if copied at every reference.
inline QByteArray sharedStringBomb(qint64 stringBytes, qint64 references)
{
    auto bigEndian = [](quint64 v, int size) {
        QByteArray out;
        for (int i = size - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xff);
        return out;
    };
    // A marker with its length: inline below 15, else followed by an 8-byte integer.
    auto header = [&](int kind, quint64 length) {
        if (length < 15) return QByteArray(1, char((kind << 4) | int(length)));
        return QByteArray(1, char((kind << 4) | 0x0F)) + char(0x13) + bigEndian(length, 8);
    };
    QByteArray out = "bplist00";
    QList<quint64> offsets;
    offsets << quint64(out.size()); // 0: the root dictionary, key 1 -> value 2
    out += header(0xD, 1) + char(1) + char(2);
    offsets << quint64(out.size()); // 1: the key
    out += header(0x5, 11) + QByteArray("Color Names");
    offsets << quint64(out.size()); // 2: the array, every element the string
    out += header(0xA, quint64(references)) + QByteArray(qsizetype(references), char(3));
    offsets << quint64(out.size()); // 3: the string
    out += header(0x5, quint64(stringBytes)) + QByteArray(qsizetype(stringBytes), 'x');
    const quint64 table = quint64(out.size());
    for (quint64 off : offsets) out += bigEndian(off, 8);
    QByteArray trailer(6, '\0');
    trailer += char(8); // offset size
    trailer += char(1); // reference size
    trailer += bigEndian(quint64(offsets.size()), 8) + bigEndian(0, 8) + bigEndian(table, 8);
    return out + trailer;
}

} // namespace filetest
