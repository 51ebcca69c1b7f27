#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

// The application's own resources: Qt resources (":/..."), compiled from resources/.
class Bundle {
public:
    static Bundle& main();
    // ":/<directory>/<name>.<type>" when it exists; for directory "Swatch Libraries" a file of that name in
    // Paths::libraryDirectory()/Swatch Libraries/ takes precedence. Null QString when missing. Thread-safe.
    QString pathForResource(const QString& name, const QString& type, const QString& directory = QString()) const;
    QVariant objectForInfoDictionaryKey(const QString& key) const; // from resources/Info.plist
    QString bundleIdentifier() const;
    QVariantMap infoDictionary() const;

    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

private:
    Bundle();
    QVariantMap m_info;
};

} // namespace platform
