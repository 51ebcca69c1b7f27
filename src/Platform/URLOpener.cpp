#include "URLOpener.h"

#include <QDesktopServices>
#include <QMutex>

namespace platform::URLOpener {

namespace {

QMutex& mutex()
{
    static QMutex m;
    return m;
}

std::function<bool(const QUrl&)>& captureHook()
{
    static std::function<bool(const QUrl&)> hook;
    return hook;
}

// Only web pages and mail messages leave the application: a file or custom-scheme URL handed to the
// desktop could open or run anything.
bool isOpenable(const QUrl& url)
{
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto")) return true;
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

bool openURL(const QUrl& url)
{
    if (!isOpenable(url)) return false;
    std::function<bool(const QUrl&)> hook;
    {
        QMutexLocker lock(&mutex());
        hook = captureHook();
    }
    if (hook) return hook(url);
    return QDesktopServices::openUrl(url);
}

void setCaptureHook(std::function<bool(const QUrl&)> hook)
{
    QMutexLocker lock(&mutex());
    captureHook() = std::move(hook);
}

} // namespace platform::URLOpener
