// The Color Wheel screen as the application shows it, with its options panel, dialogs and exports. The
// screen lives for the whole run, as the application's own wheel screen does: the page pushes the one
// screen, owned by the application object, every time. Until the application's delegate asks it to save
// its state at termination, the gallery does so whenever the screen leaves the stack, so that the next
// run (or the next visit) shows the same wheel.
#include "GalleryPage.h"

#include "Application.h"
#include "NavigationController.h"
#include "PTWheelViewController.h"

namespace {

class GalleryWheelScreen : public PTWheelViewController {
public:
    GalleryWheelScreen() : PTWheelViewController(QStringLiteral("PTWheelView"), platform::Application::sharedApplication()) {}

    void viewDidDisappear(bool animated) override
    {
        PTWheelViewController::viewDidDisappear(animated);
        platform::NavigationController* nav = navigationController();
        if (!nav || !nav->contains(this)) saveState();
    }
};

PTWheelViewController* wheelScreen()
{
    static QPointer<PTWheelViewController> screen;
    if (!screen) screen = new GalleryWheelScreen;
    return screen;
}

const gallery::PageRegistrar registrar("Color Wheel screen", 5, [] { return wheelScreen(); });

} // namespace
