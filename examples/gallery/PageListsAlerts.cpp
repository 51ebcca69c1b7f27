// Alerts with one, two and three buttons; the line below tells which index the delegate heard.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "AlertView.h"
#include "Label.h"

using namespace platform;

namespace {

// Each button builds a new AlertView and shows it. The two- and three-button alerts name the page
// as their delegate, so their answer arrives in clickedButtonAtIndex, which writes it to m_status.
// The one-button alert has no delegate and so leaves the caption alone.
class AlertsPage : public ViewController, public AlertViewDelegate {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::whiteColor());
        // With nullptr as the delegate there is nothing to report back to, which is why the lambda
        // need not capture the page.
        gallery::addButton(v, QRectF(20, 20, 280, 40), "One button", [] {
            (new AlertView(localizedString("Unable to delete file"),
                           localizedString("The file is either unavailable or you do not have permission to delete it."),
                           nullptr, localizedString("OK")))->show();
        });
        gallery::addButton(v, QRectF(20, 70, 280, 40), "Two buttons", [this] {
            (new AlertView(localizedString("Are you sure?"), localizedString("This cannot be undone."), this,
                           localizedString("No"), {localizedString("Yes")}))->show();
        });
        gallery::addButton(v, QRectF(20, 120, 280, 40), "Three buttons", [this] {
            (new AlertView(localizedString("Send the wheel"), localizedString("How should it go?"), this, localizedString("Cancel"),
                           {localizedString("E-mail"), localizedString("Copy")}))->show();
        });
        m_status = gallery::addCaption(v, QRectF(10, 180, 300, 60), localizedString("No button tapped yet"));
    }

    void clickedButtonAtIndex(AlertView& alert, int index) override
    {
        // The title is asked of the alert that was tapped, so one handler serves both alerts
        // without knowing which of them is showing.
        m_status->setText(localizedString("Tapped button %1: %2").arg(index).arg(alert.buttonTitleAtIndex(index)));
    }

private:
    Label* m_status = nullptr;
};

const gallery::PageRegistrar registrar("Alerts", 52, [] { return new AlertsPage; });

} // namespace
