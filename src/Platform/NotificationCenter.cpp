/*
 * Passes named notifications to registered handlers, filtered by name and sender. The entries sit
 * in one list behind a mutex; a post on the main thread runs the handlers before it returns, and a
 * post from another thread is handed to the main thread. Handlers run with the mutex released, so
 * they may post, add or remove observers themselves.
 */
#include "NotificationCenter.h"

#include "RunLoop.h"

#include <QMutex>
#include <QPointer>

#include <vector>

namespace platform {

struct NotificationCenter::Private {
    struct Entry {
        // Marks one registration, as an observer may have several; deliver() uses it to find the
        // entry again after the list has changed.
        quint64 id = 0;
        QObject* observer = nullptr; // identity only; `alive` tells whether it still exists
        QPointer<QObject> alive;
        QString name;
        // Compared by address only and not dereferenced here.
        const void* object = nullptr;
        std::function<void(const Notification&)> handler;
        QMetaObject::Connection destroyedConnection;
    };

    mutable QMutex mutex;
    std::vector<Entry> entries;
    quint64 nextId = 1;

    // `match` runs under the mutex, which is not recursive, so it must not call back into the
    // centre. The connections are gathered there and cut after the lock is released.
    void removeWhere(const std::function<bool(const Entry&)>& match)
    {
        std::vector<QMetaObject::Connection> connections;
        {
            QMutexLocker lock(&mutex);
            for (auto it = entries.begin(); it != entries.end();) {
                if (match(*it)) {
                    connections.push_back(it->destroyedConnection);
                    it = entries.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& c : connections) QObject::disconnect(c);
    }

    // Copies the matching handlers in order of registration, then looks each one up again by id
    // just before its call. If the first handler removes the second observer, the second is
    // skipped; an observer added meanwhile waits for the next notification.
    void deliver(const Notification& n)
    {
        struct Target { quint64 id; std::function<void(const Notification&)> handler; };
        std::vector<Target> targets;
        {
            QMutexLocker lock(&mutex);
            for (const Entry& e : entries) {
                if (!e.name.isEmpty() && e.name != n.name) continue;
                if (e.object && e.object != n.object) continue;
                targets.push_back({e.id, e.handler});
            }
        }
        for (const Target& t : targets) {
            // An observer removed (or destroyed) by an earlier handler of this notification hears nothing.
            bool stillRegistered = false;
            {
                QMutexLocker lock(&mutex);
                for (const Entry& e : entries)
                    if (e.id == t.id) { stillRegistered = !e.alive.isNull(); break; }
            }
            // The call uses the copy in `targets`, so a handler may remove its own entry while it
            // runs.
            if (stillRegistered && t.handler) t.handler(n);
        }
    }
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: observers may outlive static destruction order at exit.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

NotificationCenter::NotificationCenter() : d(std::make_unique<Private>()) {}
NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(QObject* observer, const QString& name, const void* object,
                                     std::function<void(const Notification&)> handler)
{
    if (!observer || !handler) return;
    Private::Entry entry;
    entry.observer = observer;
    entry.alive = observer;
    entry.name = name;
    entry.object = object;
    entry.handler = std::move(handler);
    {
        QMutexLocker lock(&d->mutex);
        // The id is drawn before the entry is stored because the destroyed handler below has to
        // capture it.
        entry.id = d->nextId++;
    }
    const quint64 id = entry.id;
    Private* p = d.get();
    entry.destroyedConnection = QObject::connect(observer, &QObject::destroyed, [p, id] {
        p->removeWhere([id](const Private::Entry& e) { return e.id == id; });
    });
    QMutexLocker lock(&d->mutex);
    d->entries.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(QObject* observer)
{
    if (!observer) return;
    d->removeWhere([observer](const Private::Entry& e) { return e.observer == observer; });
}

// An empty name or a null object matches any entry of this observer. A name given with a null
// object drops the entries of that name for every sender, but not those registered with an empty
// name.
void NotificationCenter::removeObserver(QObject* observer, const QString& name, const void* object)
{
    if (!observer) return;
    d->removeWhere([&](const Private::Entry& e) {
        if (e.observer != observer) return false;
        if (!name.isEmpty() && e.name != name) return false;
        if (object && e.object != object) return false;
        return true;
    });
}

void NotificationCenter::postNotification(const QString& name, const void* object, const QVariantMap& userInfo)
{
    Notification n{name, object, userInfo};
    if (RunLoop::isMainThread()) {
        d->deliver(n);
        return;
    }
    Private* p = d.get();
    // The lambda owns a copy of the notification, as it may run after the poster has returned; of
    // the sender, only the address is copied.
    RunLoop::performOnMainThread([p, n] { p->deliver(n); }, false);
}

} // namespace platform
