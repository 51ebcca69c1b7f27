#pragma once

#include <QUrl>

#include <functional>

namespace platform::URLOpener {

bool openURL(const QUrl& url);  // the desktop's handler, or the capture hook when set; answers whether it was handed over
void setCaptureHook(std::function<bool(const QUrl&)> hook); // empty function = none

} // namespace platform::URLOpener
