/*
 * Drives the menu screen, its buttons, the color wheel help tour and two plain screens with
 * made-up touches and a clock the tests move by hand. The button tests need only a window and call
 * the touch methods directly, while the menu and tour tests launch the app delegate through
 * AppFixture and read its controllers. Time passes through advance(), so a check on a pushed
 * screen or a finished fade must come after enough of it. The tour tests share a setup that stops
 * just before the first page appears, which fixes where their timing starts.
 */
#include "AppFixture.h"

#include "BarButtonItem.h"
#include "Image.h"
#include "ImageView.h"
#include "NavigationItem.h"
#include "PTHelpViewController.h"
#include "PTMenuAboutButton.h"
#include "PTMenuButton.h"
#include "PTMenuViewController.h"
#include "PTSearchViewController.h"
#include "PTSplashViewController.h"
#include "PTWheelHelpViewController.h"
#include "PageControl.h"
#include "SegmentedControl.h"
#include "TextView.h"

#include <QPainter>
#include <QPointer>

using namespace platform;

namespace {

// Takes the point in the view's own coordinates and stores it in window coordinates. The id is
// fixed so that the touches of one sequence pass for the same finger, and the previous location
// equals the current one, so a touch carries no movement of its own.
Touch touchAt(const View* v, QPointF p, Touch::Phase phase)
{
    Touch t;
    t.id = 7;
    t.phase = phase;
    t.windowLocation = v->convertPointToWindow(p);
    t.previousWindowLocation = t.windowLocation;
    return t;
}

// Counts instead of flags, so an action sent twice for one tap fails the test as well.
struct Events {
    int upInside = 0, cancelled = 0;
};

} // namespace

class MenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Window>();
        button = new PTMenuButton(QRectF(10, 10, 300, 124));
        window->addSubview(button);
        window->makeKeyAndVisible();
        QObject::connect(button, &Control::touchUpInside, [this] { ++events.upInside; });
        QObject::connect(button, &Control::touchCancel, [this] { ++events.cancelled; });
    }
    // Calls the button's handlers directly, without the window choosing a target. That lets a test
    // move the finger outside the button and still deliver the touch to it, as a tracked touch
    // would be.
    void send(Touch::Phase phase, QPointF p)
    {
        TouchSet set{touchAt(button, p, phase)};
        switch (phase) {
        case Touch::Phase::Began: button->touchesBegan(set); break;
        case Touch::Phase::Moved: button->touchesMoved(set); break;
        case Touch::Phase::Ended: button->touchesEnded(set); break;
        // Cancelled has no case of its own: it and any phase not named above go to
        // touchesCancelled.
        default: button->touchesCancelled(set); break;
        }
    }
    std::unique_ptr<Window> window;
    PTMenuButton* button = nullptr;
    Events events;
};

// The highlight follows the finger in and out of the bounds exactly (not the control's wider slop).
TEST_F(MenuButtonTest, HighlightFollowsTheFingerAndOnlyAnEndInsideSendsTheAction)
{
    using P = Touch::Phase;
    struct Step {
        P phase;
        QPointF at;
        bool highlighted;
    };
    // The button is 300x124, so x 320 is 20 points past its right edge and y 140 is 16 below its
    // bottom. The finger leaves once on each axis and returns, and the last step lifts inside,
    // which must clear the highlight and count one touch-up for the whole drag.
    const Step drag[] = {
        {P::Began, {50, 50}, true},
        {P::Moved, {320, 50}, false}, // 20 points past the right edge: inside the control's slop, off the button
        {P::Moved, {290, 60}, true},
        {P::Moved, {150, 140}, false},
        {P::Moved, {150, 100}, true},
        {P::Ended, {150, 100}, false},
    };
    for (const Step& s : drag) {
        send(s.phase, s.at);
        EXPECT_EQ(button->isHighlighted(), s.highlighted) << s.at.x() << "," << s.at.y();
    }
    EXPECT_EQ(events.upInside, 1);
    EXPECT_EQ(events.cancelled, 0);

    send(P::Began, {50, 50});
    send(P::Cancelled, {50, 50});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(events.upInside, 1); // a cancelled touch sends no touch-up
    EXPECT_EQ(events.cancelled, 1);
}

TEST_F(MenuButtonTest, SettingTheHighlightOnlyStoresIt)
{
    button->setHighlighted(true);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(events.upInside, 0);
}

TEST_F(MenuButtonTest, TextBoxesFollowTheImageAndTheTitleFont)
{
    EXPECT_EQ(fontPointSize(button->titleFont()), 22);
    EXPECT_TRUE(button->titleFont().bold());
    EXPECT_EQ(fontPointSize(button->subtitleFont()), 14);
    // The title box is the 300x124 bounds inset by 10 on each side: 300 - 20 = 280 wide and 124 -
    // 20 = 104 high.
    EXPECT_EQ(button->titleRect(), QRectF(10, 10, 280, 104));
    EXPECT_EQ(button->subtitleRect().top(), 65); // 10 + 2.5 x 22
    QImage icon(100, 100, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::red);
    button->setImage(icon);
    // The image's width of 100 moves the left edge from 10 to 110 and narrows the box from 280 to
    // 180; the right edge stays at 290.
    EXPECT_EQ(button->titleRect(), QRectF(110, 10, 180, 104));
    button->setTitleFont(boldSystemFontOfSize(30));
    // With a 30 point title the top is 10 + 2.5 x 30 = 85. The box still ends at the title box's
    // bottom, 114, which leaves a height of 29.
    EXPECT_EQ(button->subtitleRect(), QRectF(110, 85, 180, 29));
}

TEST_F(MenuButtonTest, DrawsTheImageCentredAndTheDarkPlateOnlyWhileHighlighted)
{
    QImage icon(100, 40, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor(0, 0, 255));
    button->setImage(icon);
    // Paints on opaque white through drawRect itself, so the pixels read below come from the
    // button's own drawing. White left in place means that nothing was drawn there.
    auto render = [&] {
        QImage out(300, 124, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::white);
        QPainter p(&out);
        button->drawRect(p, button->bounds());
        return out;
    };
    QImage plain = render();
    EXPECT_EQ(plain.pixelColor(50, 62), QColor(0, 0, 255)); // image at x 0, middle at 62
    EXPECT_EQ(plain.pixelColor(50, 38), QColor(Qt::white));  // above the image (top at 42)
    EXPECT_EQ(plain.pixelColor(250, 120), QColor(Qt::white));
    button->setHighlighted(true);
    QImage lit = render();
    const QColor plate = lit.pixelColor(250, 120);
    // Blending over the white background would have left the alpha at 255. The value 85 is 255 / 3
    // and shows that the plate replaces the pixels under it.
    EXPECT_EQ(plate.alpha(), 85); // copied, not blended: black at a third
    EXPECT_EQ(lit.pixelColor(0, 0), QColor(Qt::black)); // the frame line
}

TEST(MenuAboutButton, FlagIsSetOnlyWhileAFingerIsDownAndThePlateIsInsetByAnEighth)
{
    auto window = std::make_unique<Window>();
    auto* about = new PTMenuAboutButton(QRectF(70, 340, 160, 64));
    window->addSubview(about);
    int ups = 0;
    QObject::connect(about, &Control::touchUpInside, [&] { ++ups; });
    // An eighth of the 160x64 frame is 20 by 8, taken off each side: 160 - 40 = 120 and 64 - 16 =
    // 48.
    EXPECT_EQ(about->plateRect(), QRectF(20, 8, 120, 48));
    TouchSet down{touchAt(about, {80, 30}, Touch::Phase::Began)};
    about->touchesBegan(down);
    // The flag is read through the class, not through this button, so it is shared state. A touch
    // left open here would still show as down to later tests in the same process, which is why
    // both sequences below are finished.
    EXPECT_TRUE(PTMenuAboutButton::isTouchDown());
    TouchSet up{touchAt(about, {80, 30}, Touch::Phase::Ended)};
    about->touchesEnded(up);
    EXPECT_FALSE(PTMenuAboutButton::isTouchDown());
    EXPECT_EQ(ups, 1);
    // The same touch again, now ended by a cancel: the flag must clear on this path too, while the
    // touch-up count stays at 1.
    about->touchesBegan(down);
    about->touchesCancelled(TouchSet{touchAt(about, {80, 30}, Touch::Phase::Cancelled)});
    EXPECT_FALSE(PTMenuAboutButton::isTouchDown());
    EXPECT_EQ(ups, 1);
}

using Menu = AppFixture;

TEST_F(Menu, ButtonsTitlesAndBackItem)
{
    PTAppDelegate& d = launch();
    PTMenuViewController* menu = d.menuViewController();
    // Asks for the view first, so that the screen is built before its buttons and navigation item
    // are read.
    menu->view();
    EXPECT_EQ(menu->colorWheelButton->title(), QStringLiteral("Color\nWheel"));
    EXPECT_EQ(menu->colorWheelButton->subtitle(), QStringLiteral("Create dynamic color schemes."));
    EXPECT_EQ(menu->swatchListButton->title(), QStringLiteral("Swatch\nList"));
    EXPECT_EQ(menu->swatchListButton->subtitle(), QStringLiteral("Reference and search colors."));
    EXPECT_FALSE(menu->colorWheelButton->image().isNull());
    EXPECT_FALSE(menu->swatchListButton->image().isNull());
    EXPECT_EQ(menu->title(), QStringLiteral("Pallanto"));
    ASSERT_TRUE(menu->navigationItem()->backBarButtonItem());
    EXPECT_EQ(menu->navigationItem()->backBarButtonItem()->title(), QStringLiteral("Menu"));
    EXPECT_FALSE(menu->shouldAutorotateToInterfaceOrientation(ViewController::InterfaceOrientation::LandscapeLeft));
    // The menu keeps its view through a memory warning.
    menu->didReceiveMemoryWarning();
    EXPECT_TRUE(menu->isViewLoaded());
}

TEST_F(Menu, ButtonsRunTheDelegatesActions)
{
    // Stored before launch(), because the delegate can only take account of a startup date that is
    // already there when it starts.
    UserDefaults::standard().setObject(QDateTime::currentDateTimeUtc(), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    PTMenuViewController* menu = d.menuViewController();
    // Sends the control event without a touch, so this checks the wiring from button to delegate
    // and not the touch handling, which MenuButtonTest covers.
    menu->swatchListButton->sendActionsForControlEvents(Control::EventTouchUpInside);
    advance(1);
    EXPECT_EQ(top(), d.swatchViewController());
    // Popping without animation puts the menu back on top at once, so the next button starts from
    // the same place and no slide is still running.
    nav()->popViewController(false);
    menu->colorWheelButton->sendActionsForControlEvents(Control::EventTouchUpInside);
    advance(1);
    EXPECT_EQ(top(), d.wheelViewController());
    nav()->popViewController(false);
    menu->aboutButton->sendActionsForControlEvents(Control::EventTouchUpInside);
    // Read without advancing the clock: the splash must count as shown as soon as the action
    // returns.
    EXPECT_TRUE(d.isSplashShown());
    EXPECT_FALSE(PTAppDelegate::isCloseSuspended());
}

// Reaches the tour as a user would: launch, open the help, choose the color wheel topic. The help
// has its own navigation controller inside the modal, so tour checks go through helpNav and not
// nav(). Both are QPointers, which turn null if the controller is deleted, for instance after the
// tour is popped.
class WheelHelpTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        UserDefaults::standard().setObject(QDateTime::currentDateTimeUtc(), PTAppPrefLastDisplayedStartupDate);
        launch();
        delegate->showHelpView(nullptr);
        advance(1);
        helpNav = qobject_cast<NavigationController*>(nav()->modalViewController());
        ASSERT_TRUE(helpNav);
        auto* help = qobject_cast<PTHelpViewController*>(helpNav->topViewController());
        ASSERT_TRUE(help);
        help->showColorWheelHelp(nullptr);
        advance(0.36); // the slide ends and the tour appears; its first page is not shown yet
        tour = qobject_cast<PTWheelHelpViewController*>(helpNav->topViewController());
        ASSERT_TRUE(tour);
    }
    QString textShown() const { return tour->textView->text(); }
    QPointer<NavigationController> helpNav;
    QPointer<PTWheelHelpViewController> tour;
};

TEST_F(WheelHelpTest, OpensOnPageOneAfterAFifthOfASecondWithTheBackSegmentOff)
{
    // Page 0 means that no page is shown yet. Two steps of 0.1 make up the fifth of a second:
    // after the first the page must still be 0, after the second it must be 1, so a start that is
    // too early fails as well as one that is too late.
    EXPECT_EQ(tour->page(), 0);
    advance(0.1);
    EXPECT_EQ(tour->page(), 0);
    advance(0.1);
    EXPECT_EQ(tour->page(), 1);
    EXPECT_EQ(tour->title(), QStringLiteral("Color Wheel"));
    EXPECT_EQ(tour->pageControl->numberOfPages(), 6);
    EXPECT_EQ(tour->pageControl->currentPage(), 0);
    EXPECT_EQ(textShown(), tour->wheelTextView->text());
    EXPECT_FALSE(textShown().isEmpty());
    EXPECT_FALSE(tour->pageSegmented->isEnabledForSegment(0));
    EXPECT_TRUE(tour->pageSegmented->isEnabledForSegment(1));
    // The segments sit in the navigation bar as a custom view, so they must be the very same
    // object the checks above read.
    EXPECT_EQ(tour->navigationItem()->rightBarButtonItem()->customView(), tour->pageSegmented);
}

TEST_F(WheelHelpTest, PagesCarryTheirTextsShadesAndPictures)
{
    // Listed in page order, so page p finds its text at index p - 1.
    TextView* texts[] = {tour->wheelTextView, tour->indicatorTextView, tour->colorsTextView,
                         tour->brightnessTextView, tour->optionsTextView, tour->buttonsTextView};
    const QImage lower = Image::imageNamed(QStringLiteral("helpLowerWheelBackground.png"));
    const QImage upper = Image::imageNamed(QStringLiteral("helpUpperWheelBackground.png"));
    ASSERT_FALSE(lower.isNull());
    ASSERT_FALSE(upper.isNull());
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        tour->setPage(p);
        EXPECT_TRUE(Transition::isRunning(tour->shadeView, PTWheelHelpViewController::TransitionKey));
        EXPECT_TRUE(Transition::isRunning(tour->textView, PTWheelHelpViewController::TransitionKey));
        // The wheel picture fades only when it changes: into page 6 and out of it.
        EXPECT_EQ(Transition::isRunning(tour->wheelView, PTWheelHelpViewController::TransitionKey), p == 6);
        // Lets the fades finish before the next setPage; otherwise the wheel's transition from one
        // page could still be running when the next page is checked.
        advance(0.4);
        EXPECT_EQ(textShown(), texts[p - 1]->text());
        // The page's own text view stays hidden: it only holds the text, which is shown in the
        // shared textView.
        EXPECT_TRUE(texts[p - 1]->isHidden());
        // Equal cache keys mean the same shared image data, not just equal pixels, so this relies
        // on imageNamed returning its cached image for a repeated name.
        EXPECT_EQ(tour->shadeView->image().cacheKey(), Image::imageNamed(PTWheelHelpViewController::shadeImageNameForPage(p)).cacheKey());
        EXPECT_EQ(tour->wheelView->image().cacheKey(), (p == 6 ? upper : lower).cacheKey());
        EXPECT_EQ(tour->pageControl->currentPage(), p - 1);
        EXPECT_EQ(tour->pageSegmented->isEnabledForSegment(1), p < 6);
    }
    tour->setPage(5);
    EXPECT_TRUE(Transition::isRunning(tour->wheelView, PTWheelHelpViewController::TransitionKey));
    advance(0.4);
    EXPECT_EQ(tour->wheelView->image().cacheKey(), lower.cacheKey());
    // Pages outside the tour show no text and the plain shade.
    EXPECT_EQ(PTWheelHelpViewController::shadeImageNameForPage(9), QStringLiteral("helpLowerWheelShade.png"));
}

TEST_F(WheelHelpTest, DotsJumpToTheirPageAndSegmentsStepOne)
{
    // Gets past the first page's delay of 0.2 seconds, so its arrival cannot reset the page in the
    // middle of the jumps.
    advance(0.3);
    // The dots count from 0 and the pages from 1, so index 4 is page 5. Setting the dot is
    // followed by an explicit event, whereas the segment setter below sends its own; a second send
    // there would step twice.
    tour->pageControl->setCurrentPage(4); // the fifth dot
    tour->pageControl->sendActionsForControlEvents(Control::EventValueChanged);
    EXPECT_EQ(tour->page(), 5);
    tour->pageSegmented->setSelectedSegmentIndex(0); // sends its value change, as a tap does
    EXPECT_EQ(tour->page(), 4);
    tour->pageSegmented->setSelectedSegmentIndex(1);
    EXPECT_EQ(tour->page(), 5);
}

TEST_F(WheelHelpTest, NextStepsToTheEndAndThenLeavesTheTour)
{
    advance(0.3);
    // Starts from page 1, so five calls reach page 6. The sixth call, after the loop, has no page
    // left and must pop the tour, leaving the help list on top.
    for (int p = 2; p <= 6; ++p) {
        tour->nextPage(nullptr);
        EXPECT_EQ(tour->page(), p);
    }
    tour->nextPage(nullptr);
    advance(1);
    EXPECT_NE(helpNav->topViewController(), tour.data());
    EXPECT_TRUE(qobject_cast<PTHelpViewController*>(helpNav->topViewController()));
}

TEST_F(WheelHelpTest, ScrollIndicatorsFlashWhenAFadeEnds)
{
    advance(0.5 + TextView::IndicatorFlashSeconds); // page one has faded in and its flash is over
    tour->setPage(5);
    EXPECT_FALSE(tour->textView->isShowingScrollIndicators());
    // The flash must wait for the fade: it is off right after setPage and on once 0.31 seconds
    // have passed.
    advance(0.31);
    // The option text is longer than the view.
    EXPECT_GT(tour->textView->contentHeight(), tour->textView->bounds().height());
    EXPECT_TRUE(tour->textView->isShowingScrollIndicators());
}

TEST(PlainScreens, SplashAndSearchScreensArePortraitOnlyAndOnlyTheSearchKeepsItsViewOnAWarning)
{
    auto window = std::make_unique<Window>();
    PTSplashViewController splash;
    PTSearchViewController search;
    using O = ViewController::InterfaceOrientation;
    // The casts give both pointers one type, which the braced list needs before the loop can go
    // over it.
    for (ViewController* screen : {static_cast<ViewController*>(&splash), static_cast<ViewController*>(&search)}) {
        EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(O::Portrait));
        EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(O::PortraitUpsideDown));
        EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(O::LandscapeRight));
        // Loads the view first; without it there would be nothing for the warning to release, and
        // the splash check below would pass without proving anything.
        screen->view();
        screen->didReceiveMemoryWarning(); // not in a window: the default releases a hidden view
    }
    EXPECT_FALSE(splash.isViewLoaded());
    EXPECT_TRUE(search.isViewLoaded());
}
