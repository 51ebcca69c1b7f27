#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

#include "AtomicFile.h"

// Property lists on libplist: dictionary QVariantMap, array QVariantList, string QString, integer qint64,
// real double, boolean bool, date QDateTime (UTC), data QByteArray.
namespace platform::PropertyList {

// Documents with containers nested deeper than this are refused as malformed.
inline constexpr int maximumDepth = 256;

std::optional<QVariant> valueFromData(const QByteArray& data);          // XML or binary; nullopt for anything malformed
std::optional<QVariantMap> dictionaryFromData(const QByteArray& data);    // nullopt unless the root is a dictionary
// Missing, unreadable, not a regular file, larger than maximumSize, or no dictionary -> nullopt.
std::optional<QVariantMap> dictionaryWithContentsOfFile(const QString& path, qint64 maximumSize = FileLimits::library);
// Values a property list cannot hold (other types, strings or keys with a NUL) are left out: the
// dictionary entry or array element is skipped; an empty result when the root itself cannot be held.
// XML text cannot hold most control characters: xmlData is empty when a string or key holds one.
QByteArray xmlData(const QVariant& root);
QByteArray binaryData(const QVariant& root);
// Both write through writeFileAtomically, creating missing folders first: false on any failure, the
// earlier file intact, a link at the path replaced rather than written through.
bool writeToFile(const QVariantMap& dict, const QString& path);   // XML
bool writeDataToFile(const QByteArray& data, const QString& path);
std::optional<double> numberValue(const QVariant& v);  // lenient: int, real, bool, or a string holding a decimal number
float floatValue(const QVariant& v, float fallback = 0.0f);
int intValue(const QVariant& v, int fallback = 0);      // saturating, NaN -> fallback
bool boolValue(const QVariant& v, bool fallback = false);

// The value as an XML property list holds it: what reading back a written document gives (integers
// as qint64, string lists as QVariantList, dates in UTC to the second). nullopt when the root cannot be held.
std::optional<QVariant> normalized(const QVariant& value);

// The value as the settings store keeps it: what reading back gives (integers as qint64, string lists
// as QVariantList, dates in UTC) but with dates to the millisecond. nullopt when the root cannot be held.
std::optional<QVariant> propertyListValue(const QVariant& value);

// Whether XML 1.0 text can hold the text (no C0 control other than tab, line feed and carriage
// return, no U+FFFE or U+FFFF, no surrogate outside a pair), or every string and key of the value.
bool xmlCanHold(const QString& text);
bool xmlCanHold(const QVariant& value);
// The text less the characters XML cannot hold: what a text field takes when typed or pasted.
QString textXmlCanHold(const QString& text);

} // namespace platform::PropertyList
