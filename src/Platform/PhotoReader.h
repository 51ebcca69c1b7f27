#pragma once
// Reading photos from outside files with bounded memory.

#include <QImage>
#include <QString>

namespace platform::PhotoReader {

// Limits of a photo read from a file.
inline constexpr qint64 MaxFileBytes = 256ll * 1024 * 1024;  // larger files are not read at all
inline constexpr int MaxDeclaredSide = 30000;                // a side this long or longer: refused unread
inline constexpr qint64 MaxDeclaredPixels = 200'000'000;     // more pixels declared: refused unread
inline constexpr qint64 MaxPhotoPixels = 24'000'000;         // larger photos are read scaled down to this
inline constexpr int AllocationLimitMegabytes = 256;         // the image reader's allocation limit

// The text key of a read photo that was scaled down: the declared size as "WIDTHxHEIGHT".
inline const QString ScaledFromKey = QStringLiteral("PallantoScaledFrom");

// The photo in a regular file (JPEG, PNG and whatever else Qt reads), scaled down to MaxPhotoPixels when
// larger, or a null image when the path is not a regular file, is too large, declares an empty or an
// enormous size, or holds a truncated or undecodable image. `message` (when given) gets one line for the
// user when the photo is refused or scaled, and is cleared otherwise.
QImage read(const QString& path, QString* message = nullptr);

} // namespace platform::PhotoReader
