#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace platform {

// The user's settings: one XML property list in the preferences folder, written through on every change.
// A file that cannot be read gives the defaults and is kept beside the new one as "<file>.unreadable".
class UserDefaults {
public:
    static UserDefaults& standard();
    QVariant objectForKey(const QString& key) const;   // invalid QVariant when never set
    void setObject(const QVariant& value, const QString& key); // writes through, atomically, every change
    void removeObjectForKey(const QString& key);
    static void resetStandard(); // drops the instance; the next standard() reads the file again

    // The settings file (preferences folder / bundle identifier .plist).
    QString filePath() const;

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;
    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
