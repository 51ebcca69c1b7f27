/*
 * Builds the tour's views in code and moves them from page to page. loadView creates the views,
 * viewDidLoad puts the segments into the navigation bar and sets the number of dots, and
 * viewDidAppear opens page 1 after a short delay. The dots, the segments and the Next button all
 * lead to setPage, which swaps the shade, the text and, where needed, the wheel picture, fades
 * what changed and has updateUI bring the controls in line with m_page. Pages count from 1; m_page
 * is 0 until the first one is shown.
 */
#include "PTWheelHelpViewController.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PageControl.h"
#include "RunLoop.h"
#include "SegmentedControl.h"
#include "TextView.h"
#include "View.h"

#include <QLinearGradient>
#include <QPainter>

using namespace platform;

namespace {

// The lower picture belongs to pages 1 to 5, the upper one to the last page; setPage swaps them
// when the tour crosses that border.
const QString LowerBackground = QStringLiteral("helpLowerWheelBackground.png");
const QString UpperBackground = QStringLiteral("helpUpperWheelBackground.png");

class TourBackgroundView : public View {
public:
    TourBackgroundView() : View(QRectF(0, 0, ViewController::ScreenWidth, ViewController::ScreenHeight - 44)) {}
    void drawRect(QPainter& p, const QRectF&) override
    {
        QLinearGradient g(bounds().topLeft(), bounds().bottomLeft());
        g.setColorAt(0, QColor(34, 36, 44));
        g.setColorAt(1, QColor(14, 15, 20));
        p.fillRect(bounds(), g);
    }
};

// The page texts, held by hidden text views as the layout keeps them.
TextView* pageText(View* parent, const char* text)
{
    // These views only store the localized text. They stay hidden, and setPage copies the text of
    // the current page into the visible textView, which has the same frame.
    auto* v = new TextView(QRectF(12, 276, 296, 88));
    v->setEditable(false);
    v->setText(localizedString(text));
    parent->addSubview(v);
    v->setHidden(true);
    return v;
}

} // namespace

PTWheelHelpViewController::PTWheelHelpViewController(const QString& nibName, QObject* parent) : ViewController(nibName, parent) {}

void PTWheelHelpViewController::loadView()
{
    auto* root = new TourBackgroundView;

    wheelView = new ImageView(QRectF(0, 0, 320, 270));
    wheelView->setImage(Image::imageNamed(LowerBackground));
    root->addSubview(wheelView);
    // The shade has the frame of the wheel picture, so the region it leaves clear lies exactly
    // over the part of the picture being explained.
    shadeView = new ImageView(QRectF(0, 0, 320, 270));
    shadeView->setImage(Image::imageNamed(QStringLiteral("helpLowerWheelShade.png")));
    root->addSubview(shadeView);

    textView = new TextView(QRectF(12, 276, 296, 88));
    textView->setEditable(false);
    textView->setBackgroundColor(Color(0, 0, 0, 0));
    textView->setTextColor(Color(1, 1, 1, 0.92f));
    textView->setFont(systemFontOfSize(14));
    root->addSubview(textView);

    wheelTextView = pageText(root,
        "The wheel holds every hue. Drag it round to turn the whole scheme; the key color and the colors "
        "of the scheme keep their places to each other. Drag a color's marker toward the middle for a "
        "softer color, out to the rim for a purer one.");
    indicatorTextView = pageText(root,
        "The pointer on the right of the wheel marks the key color's hue: turn the wheel to bring another "
        "hue under it. The lock button beside the slider decides what a drag does: open, it turns the "
        "wheel; closed, the wheel stays put and you move the colors alone.");
    colorsTextView = pageText(root,
        "The well shows the colors of the scheme, the key color in the middle. Tap it for the list of the "
        "wheel's colors with their values and the nearest swatch of a library, where each color can be "
        "adjusted on its own.");
    brightnessTextView = pageText(root,
        "The slider sets the brightness of the color selected on the wheel, from black at the left to full "
        "strength at the right. Tap a color's marker to select it; without a selected color the slider "
        "rests.");
    optionsTextView = pageText(root,
        "The options button slides up the panel of the wheel: its name, RGB or RYB, the scheme "
        "(monochromatic, analogous, complementary, split complementary or triadic), and the commands that "
        "open, save, e-mail and export wheels or pick a color from the picker or a photo.");
    buttonsTextView = pageText(root,
        "Menu takes you back to the main menu; the wheel is kept as you left it. Colors lists the "
        "wheel's colors with their values and the nearest color of a swatch library, where each can be "
        "adjusted on its own.");

    pageControl = new PageControl(QRectF(10, 370, 220, 36));
    pageControl->setTapMode(PageControl::TapMode::Direct);
    pageControl->addTarget(this, [this](QObject* s) { changePage(s); }, Control::EventValueChanged);
    root->addSubview(pageControl);

    nextButton = Button::buttonWithType(Button::ButtonType::RoundedRect);
    nextButton->setFrame(QRectF(238, 372, 72, 32));
    nextButton->setTitle(localizedString("Next"));
    nextButton->addTarget(this, [this](QObject* s) { nextPage(s); }, Control::EventTouchUpInside);
    root->addSubview(nextButton);

    // Segment 0 steps back and segment 1 steps forward; changePage and updateUI both depend on
    // this order. Being momentary, the control keeps no selection and works as two push buttons.
    pageSegmented = new SegmentedControl(QStringList{QStringLiteral("\u25C0"), QStringLiteral("\u25B6")});
    pageSegmented->setMomentary(true);
    pageSegmented->setSegmentedControlStyle(SegmentedControl::Style::Bar);
    pageSegmented->setFrame(QRectF(0, 0, 84, 30));
    pageSegmented->setAccessibleName(localizedString("Previous and next page"));
    pageSegmented->addTarget(this, [this](QObject* s) { changePage(s); }, Control::EventValueChanged);

    setView(root);
}

void PTWheelHelpViewController::viewDidLoad()
{
    navigationItem()->setRightBarButtonItem(new BarButtonItem(pageSegmented, this));
    setTitle(localizedString("Color Wheel"));
    pageControl->setNumberOfPages(PageCount);
}

void PTWheelHelpViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    updateUI();
    // Scheduled on every appearance, so returning to this screen starts the tour again at page 1.
    // On the first appearance m_page is still 0 until this runs: the updateUI call above switches
    // the back segment off and leaves forward on, which also leads to page 1.
    RunLoop::main().performAfterDelay(FirstPageDelay, this, [this] { setPageOne(); });
}

QString PTWheelHelpViewController::shadeImageNameForPage(int page)
{
    // Any number outside 1 to 6, page 0 included, gets the general shade that loadView starts
    // with. Only page 6 uses a shade made for the upper picture, matching the picture choice in
    // setPage.
    switch (page) {
    case 1: return QStringLiteral("helpLowerWheelShadeWheel.png");
    case 2: return QStringLiteral("helpLowerWheelShadeIndicator.png");
    case 3: return QStringLiteral("helpLowerWheelShadeColors.png");
    case 4: return QStringLiteral("helpLowerWheelShadeBrightness.png");
    case 5: return QStringLiteral("helpLowerWheelShadeOptions.png");
    case 6: return QStringLiteral("helpUpperWheelShadeButtons.png");
    default: return QStringLiteral("helpLowerWheelShade.png");
    }
}

TextView* PTWheelHelpViewController::textViewForPage(int page) const
{
    // A null result is allowed: setPage then shows an empty text.
    switch (page) {
    case 1: return wheelTextView;
    case 2: return indicatorTextView;
    case 3: return colorsTextView;
    case 4: return brightnessTextView;
    case 5: return optionsTextView;
    case 6: return buttonsTextView;
    default: return nullptr;
    }
}

void PTWheelHelpViewController::setPage(int p)
{
    // Called for its effect of loading the views: the outlets used below are null until loadView
    // has run, and a page may be set before the screen is shown. The number itself is not checked
    // here, so callers pass 1 to PageCount.
    view();
    // The same page needs no fade, but the controls are still brought back in line, as a tap may
    // already have moved the dots.
    if (p == m_page) {
        updateUI();
        return;
    }
    // Stays empty unless the tour enters or leaves the last page, and then the wheel picture is
    // neither reloaded nor faded. From 5 to 6 it is the upper picture, from 6 to 2 the lower one,
    // from 2 to 3 none. It has to be decided before m_page is overwritten, since leaving is
    // recognised by the old page.
    QString picture;
    if (p == PageCount) picture = UpperBackground;
    else if (m_page == PageCount) picture = LowerBackground;
    m_page = p;
    shadeView->setImage(Image::imageNamed(shadeImageNameForPage(p)));
    TextView* source = textViewForPage(p);
    textView->setText(source ? source->text() : QString());
    // The previous text may have been scrolled down; a new one starts at its top.
    textView->setContentOffset(0);
    if (!picture.isEmpty()) wheelView->setImage(Image::imageNamed(picture));

    Transition fade;
    fade.type = Transition::Type::Fade;
    fade.duration = FadeDuration;
    fade.curve = AnimationCurve::EaseInOut;
    fade.receiver = this;
    // The same callback goes with the fade of each view, so animationDidStop has to bear being
    // called more than once for one page change.
    fade.didStop = [this](const QString&, bool finished, void*) { animationDidStop(finished); };
    Transition::add(shadeView, fade, TransitionKey);
    Transition::add(textView, fade, TransitionKey);
    if (!picture.isEmpty()) Transition::add(wheelView, fade, TransitionKey);
    updateUI();
}

void PTWheelHelpViewController::changePage(QObject* sender)
{
    if (sender == pageControl) {
        // The dots count from 0 and the pages from 1: the dot with index 2 opens page 3.
        setPage(pageControl->currentPage() + 1);
    } else if (sender == pageSegmented) {
        // No range check is made here. updateUI disables the back segment on page 1 and the
        // forward segment on the last page, and that keeps the results within 1 to PageCount.
        const int segment = pageSegmented->selectedSegmentIndex();
        if (segment == 0) setPage(m_page - 1);
        else if (segment == 1) setPage(m_page + 1);
    }
}

void PTWheelHelpViewController::nextPage(QObject*)
{
    // On the last page the button leaves the tour instead; without a navigation controller the tap
    // does nothing.
    if (m_page < PageCount) {
        setPage(m_page + 1);
    } else if (NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void PTWheelHelpViewController::updateUI()
{
    // Works from m_page alone, so it can be called at any time and repeatedly. The Next button is
    // left out because it stays usable on every page, the last included.
    view();
    pageControl->setCurrentPage(m_page - 1);
    pageSegmented->setEnabled(m_page > 1, 0);
    pageSegmented->setEnabled(m_page < PageCount, 1);
}

void PTWheelHelpViewController::animationDidStop(bool finished)
{
    // Flashing shows that a text may go on below the edge. An interrupted fade is skipped, since
    // another change has taken its place.
    if (finished) textView->flashScrollIndicators();
}
