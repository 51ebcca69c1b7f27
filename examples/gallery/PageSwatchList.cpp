// The Swatch List utility as the application shows it: the list of a library's colours with its name
// and colour searches, the colour scroller, the library choice (with "Import…") and the swatch
// detail. The list lives for the whole run, as in the application: the gallery owns it, so leaving
// the page and coming back shows it as it was, and it saves its library when the gallery quits.
#include "GalleryPage.h"

#include "Application.h"
#include "NotificationCenter.h"
#include "PTSwatchListViewController.h"

#include <QPointer>

namespace {

PTSwatchListViewController* swatchList()
{
    static QPointer<PTSwatchListViewController> list;
    if (!list) {
        platform::Application* app = platform::Application::sharedApplication();
        list = new PTSwatchListViewController(QStringLiteral("PTSwatchListView"), app);
        platform::NotificationCenter::defaultCenter().addObserver(
            list, QStringLiteral("PTGalleryWillTerminateNotification"), nullptr,
            [](const platform::Notification&) {
                if (list) list->saveState();
            });
    }
    return list;
}

const gallery::PageRegistrar registrar("Swatch list", 480, [] { return swatchList(); });

} // namespace
