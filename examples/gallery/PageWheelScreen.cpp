// The Color Wheel screen as the application shows it, with its options panel, dialogs and exports. The
// screen lives for the whole run, as the application's own wheel screen does: the page pushes the one
// screen, owned by the application object, every time.
#include "GalleryPage.h"

#include "Application.h"
#include "PTWheelViewController.h"

namespace {

PTWheelViewController* wheelScreen()
{
    static QPointer<PTWheelViewController> screen;
    if (!screen) {
        screen = new PTWheelViewController(QStringLiteral("PTWheelView"), platform::Application::sharedApplication());
        // The state it shows next time, as the application keeps it at termination.
        QObject::connect(platform::Application::sharedApplication(), &QObject::destroyed, [] {});
    }
    return screen;
}

const gallery::PageRegistrar registrar("Color Wheel screen", 5, [] { return wheelScreen(); });

} // namespace
