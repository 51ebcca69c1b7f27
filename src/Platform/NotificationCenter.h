#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace platform {

struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};

// Posted when a text field starts and ends editing. userInfo "frame" holds the keyboard's end frame
// (a QRectF in window points; zero height at the window's bottom edge on a desktop).
inline const QString KeyboardWillShowNotification = QStringLiteral("KeyboardWillShowNotification");
inline const QString KeyboardWillHideNotification = QStringLiteral("KeyboardWillHideNotification");
inline const QString KeyboardFrameEndUserInfoKey = QStringLiteral("KeyboardFrameEndUserInfoKey");

class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();
    // name empty = any name; object nullptr = any sender. The observer is removed automatically when destroyed.
    void addObserver(QObject* observer, const QString& name, const void* object, std::function<void(const Notification&)> handler);
    void removeObserver(QObject* observer);
    void removeObserver(QObject* observer, const QString& name, const void* object);
    // Delivered synchronously on the main thread; posted from another thread it is handed to the main thread.
    void postNotification(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

private:
    NotificationCenter();
    ~NotificationCenter();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
