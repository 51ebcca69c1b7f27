#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Every file the system writes, and every outside file it reads, passes through here.
namespace platform {

// Largest files the readers take, by what they hold. A settings file or a wheel document is a few
// kilobytes and a shipped library under 100 KB; the caps leave room for far larger honest files
// while a runaway or hostile one is refused before it is read.
namespace FileLimits {
inline constexpr qint64 settings = 4 << 20;      // the settings store's property list
inline constexpr qint64 wheelDocument = 4 << 20; // a saved wheel
inline constexpr qint64 library = 16 << 20;      // swatch library data (about 100,000 colours as XML)
inline constexpr qint64 image = 64 << 20;        // a photo or reference image
inline constexpr qint64 text = 4 << 20;          // templates, scripts and other text files
} // namespace FileLimits

// Replaces the file at `path` by `data` so that the path holds either the earlier content or the whole
// new one, never a mix: the bytes go to a temporary file beside it, every write, the flush to disk and
// the close are checked, and only then is it renamed over the path. On any failure the temporary file
// is removed, the earlier file stays byte for byte, and the answer is false. A path that is a symbolic
// link is replaced by a regular file; the link's target is never written. A file replaced keeps its
// permission bits; a new one gets the usual ones (read-write, less the process's umask). The folder
// must exist. False for an empty path, and for one naming a folder or a device, which stays as it was;
// a pipe or socket at the path is replaced like a link.
bool writeFileAtomically(const QString& path, const QByteArray& data);

enum class SymbolicLinks { Follow, Refuse };

// The content of the regular file at `path`, or nothing when it is missing, unreadable, larger than
// `maximumSize`, or not a regular file (a folder, pipe, socket or device). It never blocks on a pipe
// and never reads more than `maximumSize` bytes, even from a file that grows while it is read. With
// SymbolicLinks::Refuse a link at the path itself gives nothing. Paths into the compiled-in
// resources (":/...") are read from there.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maximumSize,
                                          SymbolicLinks links = SymbolicLinks::Follow);

} // namespace platform
