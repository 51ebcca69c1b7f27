#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Property lists on libplist: dictionary QVariantMap, array QVariantList, string QString, integer qint64,
// real double, boolean bool, date QDateTime (UTC), data QByteArray.
namespace platform::PropertyList {

// Documents with containers nested deeper than this are refused as malformed.
inline constexpr int maximumDepth = 256;

std::optional<QVariant> valueFromData(const QByteArray& data);          // XML or binary; nullopt for anything malformed
std::optional<QVariantMap> dictionaryFromData(const QByteArray& data);    // nullopt unless the root is a dictionary
std::optional<QVariantMap> dictionaryWithContentsOfFile(const QString& path); // missing/unreadable/not a dict -> nullopt
// Values a property list cannot hold (other types, strings or keys with a NUL) are left out: the
// dictionary entry or array element is skipped; an empty result when the root itself cannot be held.
QByteArray xmlData(const QVariant& root);
QByteArray binaryData(const QVariant& root);
bool writeToFile(const QVariantMap& dict, const QString& path);   // XML, atomic; false on any failure, old file intact
bool writeDataToFile(const QByteArray& data, const QString& path); // atomic
std::optional<double> numberValue(const QVariant& v);  // lenient: int, real, bool, or a string holding a decimal number
float floatValue(const QVariant& v, float fallback = 0.0f);
int intValue(const QVariant& v, int fallback = 0);      // saturating, NaN -> fallback
bool boolValue(const QVariant& v, bool fallback = false);

// The value as an XML property list holds it: what reading back a written document gives (integers
// as qint64, string lists as QVariantList, dates in UTC to the second). nullopt when the root cannot be held.
std::optional<QVariant> normalized(const QVariant& value);

} // namespace platform::PropertyList
