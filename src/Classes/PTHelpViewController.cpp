/*
 * Builds the first help page in code and handles its three ways out: closing, the wheel tour and
 * the web page. The constructor wraps the screen in a navigation controller of its own, and
 * closing acts on that wrapper, not on the screen inside it. The tour is instead pushed onto
 * whatever stack the screen is in at that moment.
 */
#include "PTHelpViewController.h"

#include "Application.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTAppDelegate.h"
#include "PTWheelHelpViewController.h"
#include "View.h"

#include <QLinearGradient>
#include <QPainter>

using namespace platform;

namespace {

// Sized to the screen's width and to its height less 44 points.
class HelpBackgroundView : public View {
public:
    HelpBackgroundView() : View(QRectF(0, 0, ViewController::ScreenWidth, ViewController::ScreenHeight - 44)) {}
    void drawRect(QPainter& p, const QRectF&) override
    {
        // Both ends lie on the left edge, so the colour changes only from top to bottom. They are
        // read from the bounds at each drawing, so the gradient follows a resize.
        QLinearGradient g(bounds().topLeft(), bounds().bottomLeft());
        g.setColorAt(0, QColor(40, 42, 50));
        g.setColorAt(1, QColor(18, 19, 24));
        p.fillRect(bounds(), g);
    }
};

// The button is added to the parent here, but it does nothing until the caller gives it a target.
Button* helpButton(View* parent, const QRectF& frame, const char* title)
{
    auto* b = Button::buttonWithType(Button::ButtonType::RoundedRect);
    b->setFrame(frame);
    b->setTitle(localizedString(title));
    parent->addSubview(b);
    return b;
}

} // namespace

PTHelpViewController::PTHelpViewController(const QString& nibName, QObject* parent) : ViewController(nibName, parent)
{
    m_ownNavigationController = new NavigationController(this);
    auto* done = new BarButtonItem(BarButtonItem::SystemItem::Done, this);
    // Passing this as the context ends the connection when the controller is destroyed, so the
    // lambda cannot run on a dead object.
    QObject::connect(done, &BarButtonItem::triggered, this, [this](BarButtonItem* sender) { close(sender); });
    navigationItem()->setRightBarButtonItem(done);
    setTitle(localizedString("Pallanto Help"));
    // The tour's back button is short, so that the tour's title and its page segments fit beside it.
    navigationItem()->setBackBarButtonItem(new BarButtonItem(localizedString("Help"), BarButtonItem::Style::Bordered, this));
}

void PTHelpViewController::loadView()
{
    auto* root = new HelpBackgroundView;
    backgroundView = new ImageView(QRectF(0, 0, 320, 270));
    backgroundView->setImage(Image::imageNamed(QStringLiteral("helpUpperWheelBackground.png")));
    root->addSubview(backgroundView);
    // Has the same frame as the background picture and is added after it, so it lies on top.
    // Swapping the two addSubview calls would hide the shade behind the picture.
    shadeView = new ImageView(QRectF(0, 0, 320, 270));
    shadeView->setImage(Image::imageNamed(QStringLiteral("helpUpperWheelShade.png")));
    root->addSubview(shadeView);

    auto* intro = new Label(QRectF(20, 274, 280, 48));
    intro->setText(localizedString("Take a short tour of the Color Wheel, or read the full guide to both utilities on the web."));
    intro->setNumberOfLines(3);
    intro->setFont(systemFontOfSize(14));
    intro->setTextColor(Color(1, 1, 1, 0.85f));
    intro->setTextAlignment(TextAlignment::Center);
    intro->setBackgroundColor(Color(0, 0, 0, 0));
    root->addSubview(intro);

    // The two buttons are stacked with a 6 point gap: this one ends at 324 + 38 = 362 and the next
    // starts at 368.
    Button* tour = helpButton(root, QRectF(40, 324, 240, 38), "Color Wheel Help");
    tour->addTarget(this, [this](QObject* s) { showColorWheelHelp(s); }, Control::EventTouchUpInside);
    Button* web = helpButton(root, QRectF(40, 368, 240, 38), "Help on the Web");
    web->addTarget(this, [this](QObject* s) { visitWebsite(s); }, Control::EventTouchUpInside);
    setView(root);
}

void PTHelpViewController::close(QObject*)
{
    NavigationController* nav = m_ownNavigationController;
    // The guarded pointer is null once the navigation controller is gone, and then there is
    // nothing to close.
    if (!nav) return;
    if (nav->isBeingPresentedModally()) nav->dismissModalViewController(true);
    else if (nav->isViewLoaded()) nav->view()->removeFromSuperview();
}

void PTHelpViewController::visitWebsite(QObject*)
{
    Application::sharedApplication()->openURL(PTAppDelegate::productWebPageURL(PTAppProductHelpPagePath));
}

void PTHelpViewController::showColorWheelHelp(QObject*)
{
    // Outside a navigation stack this does nothing.
    if (NavigationController* nav = navigationController())
        nav->pushViewController(new PTWheelHelpViewController(QStringLiteral("PTWheelHelpView")), true);
}
