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

// The keyboard's notifications and their keys are in Keyboard.h, beside the text controls that post them.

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
