/*
 * Builds the window and a navigation stack rooted at the menu, then keeps the app's screens,
 * splash and saved state in step with it. Launch builds the window, fills in the version label,
 * decides whether to show the splash, and reopens the last utility. The two utility screens are
 * made on first use and pushed at most once. The last utility is recorded when a screen is asked
 * for or is about to show, and written to the defaults on termination. Two file-level flags steer
 * the splash: one refuses to close it during its automatic display, the other keeps the logo's
 * chain of animations going.
 */
#include "PTAppDelegate.h"

#include "Animation.h"
#include "Bundle.h"
#include "Button.h"
#include "Image.h"
#include "Label.h"
#include "Localization.h"
#include "PTColorPicker.h"
#include "PTColorPickerPhotoModeController.h"
#include "PTHelpViewController.h"
#include "PTMenuViewController.h"
#include "PTPreferenceKeys.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchListViewController.h"
#include "PTWheelViewController.h"
#include "PropertyList.h"
#include "RunLoop.h"
#include "UserDefaults.h"
#include "View.h"
#include "Window.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

using namespace platform;

namespace {

// True while the company logo throbs.
bool throbFlag = false;
// True while the splash screen may not be closed by the user: from its automatic display at launch
// until it hides itself.
bool suspendCloseFlag = false;

// The splash screen: the product's logo on a deep night-blue field, the version and the company's logo.
// A tap anywhere closes it (when closing is allowed).
class SplashView : public Control {
public:
    SplashView() : Control(QRectF(0, 0, Window::Width, Window::Height))
    {
        setAccessibleName(localizedString("Splash Screen"));
    }

    void drawRect(QPainter& p, const QRectF&) override
    {
        const QRectF b = bounds();
        QLinearGradient sky(b.topLeft(), b.bottomLeft());
        sky.setColorAt(0.0, QColor(28, 32, 46));
        sky.setColorAt(0.55, QColor(14, 16, 24));
        sky.setColorAt(1.0, QColor(4, 4, 8));
        p.fillRect(b, sky);
        // The glow is centred 170 points down with a radius of 170. Beyond the radius a gradient
        // pads with its last stop, here fully transparent, so filling the whole bounds leaves the
        // sky outside the circle unchanged.
        QRadialGradient glow(QPointF(b.center().x(), 170), 170);
        glow.setColorAt(0.0, QColor(255, 255, 255, 38));
        glow.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(b, glow);
        const QImage logo = Image::imageNamed(QStringLiteral("splashLogo.png"));
        if (!logo.isNull()) {
            // The device-independent size divides the pixels by the image's pixel ratio, so a 400
            // pixel wide image with ratio 2 is drawn 200 points wide and is centred by that width.
            const QSizeF size = logo.deviceIndependentSize();
            p.drawImage(QRectF(QPointF((b.width() - size.width()) / 2, 40), size), logo);
        }
        QFont name = systemFontOfSize(40);
        name.setWeight(QFont::Light);
        name.setLetterSpacing(QFont::PercentageSpacing, 106);
        p.setFont(name);
        const QRectF nameBox(0, 238, b.width(), 56);
        // The dark copy, 1.5 points lower, has to be drawn first: it is the shadow, and the light
        // copy then covers all but its lower edge.
        p.setPen(QColor(0, 0, 0, 150));
        p.drawText(nameBox.translated(0, 1.5), Qt::AlignCenter, QStringLiteral("Pallanto"));
        p.setPen(QColor(246, 246, 250));
        p.drawText(nameBox, Qt::AlignCenter, QStringLiteral("Pallanto"));
    }
};

// A missing key gives an invalid QVariant, which converts to an empty string, so the version text
// is still built, with a gap in place of the value.
QString stringOfInfoObject(const QVariant& value)
{
    return value.toString();
}

} // namespace

PTAppDelegate::PTAppDelegate(QObject* parent) : QObject(parent)
{
    // The flags are file-level and outlive a delegate, so a newly made one resets them instead of
    // inheriting a throb or a close lock from the one before.
    throbFlag = false;
    suspendCloseFlag = false;
}

PTAppDelegate::~PTAppDelegate()
{
    // Delayed calls are registered with this delegate as their owner and their closures capture
    // it, so they are withdrawn before anything they use is destroyed.
    RunLoop::main().cancelAll(this);
    // The screens go first, while the views they point into are still there; then the window.
    if (m_splashView && !m_splashView->superview()) delete m_splashView.data();
    // Deleting null does nothing, so a utility screen that was not opened needs no check. A
    // QObject child that is deleted removes itself from its parent, so the base destructor does
    // not delete these screens a second time.
    delete m_wheelViewController.data();
    delete m_swatchViewController.data();
    delete m_menuViewController.data();
    m_window.reset();
}

bool PTAppDelegate::isThrobbing() { return throbFlag; }
bool PTAppDelegate::isCloseSuspended() { return suspendCloseFlag; }

// Shown means attached to a superview, whatever the alpha. The splash therefore still counts as
// shown while it fades out, until hideAnimationDidStop detaches it.
bool PTAppDelegate::isSplashShown() const { return m_splashView && m_splashView->superview(); }

// ---------------------------------------------------------------------------------------------------
// Launch

void PTAppDelegate::buildWindow()
{
    m_window = std::make_unique<Window>();
    m_menuViewController = new PTMenuViewController(this);
    auto* nav = new NavigationController(nullptr, m_window.get());
    nav->setDelegate(this);
    m_navigationController = nav;
    m_menuViewController->setAppDelegate(this);

    buildSplashView();
}

void PTAppDelegate::buildSplashView()
{
    // The splash is made without a superview and kept for reuse: showing attaches it, hiding
    // detaches it. While detached it belongs to no view, which is why the destructor deletes it in
    // that case.
    auto* splash = new SplashView;
    m_splashView = splash;
    // The tap goes through hideSplashScreenAnimated, which ignores it while suspendCloseFlag is
    // set, so the target can stay connected during the automatic display.
    splash->addTarget(this, [this](QObject* sender) { hideSplashScreen(sender); }, Control::EventTouchUpInside);

    auto* version = new Label(QRectF(20, 300, 280, 20));
    version->setText(localizedString("Version %1 (%2)"));
    version->setFont(systemFontOfSize(13));
    version->setFrame(QRectF(20, 296, 280, 20));
    version->setBackgroundColor(Color(0, 0, 0, 0));
    version->setTextColor(Color(1, 1, 1, 0.6f));
    version->setTextAlignment(TextAlignment::Center);
    splash->addSubview(version);
    m_splashVersion = version;

    auto* company = new Button(QRectF(40, 372, 240, 52));
    company->setImage(Image::imageNamed(QStringLiteral("splashCompanyLogo.png")));
    company->setTitle(localizedString("Pallanto on the Web"));
    company->setTitleFont(boldSystemFontOfSize(13));
    company->setTitleColor(Color(1, 1, 1, 0.9f));
    company->setAdjustsImageWhenHighlighted(true);
    company->setAccessibleName(localizedString("Visit the Pallanto website"));
    company->addTarget(this, [this](QObject* sender) { visitWebsite(sender); }, Control::EventTouchUpInside);
    splash->addSubview(company);
    m_splashCompanyLogo = company;
}

void PTAppDelegate::applicationDidFinishLaunching(Application&)
{
    // This has to come first: the steps below use the navigation controller, the menu and the
    // version label without null checks.
    buildWindow();

    // 1. The stack holds the menu alone; its view fills the window.
    m_navigationController->setViewControllers({m_menuViewController.data()}, false);
    m_window->setRootViewController(m_navigationController);
    m_window->makeKeyAndVisible();

    // 2. The version label's text is a format: the bundle version, then the release number.
    const Bundle& bundle = Bundle::main();
    const QString format = m_splashVersion->text();
    // The numbered markers let a translation put the two values in either order. The first arg
    // call fills the lowest marker, the second the one that remains.
    m_splashVersion->setText(format.arg(stringOfInfoObject(bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion"))))
                                 .arg(PropertyList::intValue(bundle.objectForInfoDictionaryKey(QStringLiteral("ZVReleaseVersion")))));

    // 3. The splash shows itself when it was last shown automatically more than 8 hours ago, either
    // way: a date far in the future counts as old. Anything but a date counts as never.
    UserDefaults& defaults = UserDefaults::standard();
    const QVariant stored = defaults.objectForKey(PTAppPrefLastDisplayedStartupDate);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    bool recent = false;
    if (stored.typeId() == QMetaType::QDateTime) {
        const QDateTime last = stored.toDateTime();
        // The absolute value handles both directions: shown 3 hours ago gives 10800 seconds,
        // within 28800, so the splash is skipped; a date 9 hours ahead gives 32400 and the splash
        // is shown.
        if (last.isValid()) recent = std::fabs(double(last.msecsTo(now)) / 1000.0) <= SplashInterval;
    }
    if (!recent) {
        // Only this automatic path stores the date. A splash requested from the menu goes straight
        // to showSplashScreen and does not postpone the next automatic one.
        defaults.setObject(now, PTAppPrefLastDisplayedStartupDate);
        // Passing the delegate itself as sender selects the automatic display: full alpha at once,
        // closing locked, and a timer to hide it.
        showSplashScreen(this);
    }

    // 5. The utility that was open last.
    restoreState();
}

void PTAppDelegate::applicationDidBecomeActive(Application&) {}

void PTAppDelegate::applicationWillTerminate(Application&)
{
    // Screens are created lazily, so each is checked first. One that was not opened in this run
    // has nothing to save, and its earlier saved state is left alone.
    if (m_wheelViewController) m_wheelViewController->saveState();
    if (m_swatchViewController) m_swatchViewController->saveState();
    if (PTColorPicker::sharedColorPickerExists()) PTColorPicker::sharedColorPicker()->saveState();
    saveState();
}

void PTAppDelegate::applicationDidReceiveMemoryWarning(Application&)
{
    PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary(QString());
}

void PTAppDelegate::restoreState()
{
    const QVariant value = UserDefaults::standard().objectForKey(PTAppPrefLastUtility);
    if (value.typeId() != QMetaType::QString) return;
    const QString utility = value.toString();
    // The menu's value matches neither branch, and neither does an unknown string. In both cases
    // the stack stays as launch left it, with the menu at its root.
    if (utility == PTAppPrefLastUtilityValueColorWheel) showColorWheelAnimated(false);
    else if (utility == PTAppPrefLastUtilityValueSwatchList) showSwatchListAnimated(false);
}

void PTAppDelegate::saveState()
{
    // A null value removes the key, so the next launch finds no string in restoreState and opens
    // no utility.
    if (!m_lastUtility.isNull()) UserDefaults::standard().setObject(m_lastUtility, PTAppPrefLastUtility);
    else UserDefaults::standard().removeObjectForKey(PTAppPrefLastUtility);
}

// ---------------------------------------------------------------------------------------------------
// Utilities

void PTAppDelegate::ensureWheelViewController()
{
    if (!m_wheelViewController) m_wheelViewController = new PTWheelViewController(QStringLiteral("PTWheelView"), this);
}

void PTAppDelegate::ensureSwatchViewController()
{
    if (!m_swatchViewController)
        m_swatchViewController = new PTSwatchListViewController(QStringLiteral("PTSwatchListView"), this);
}

void PTAppDelegate::showColorWheelAnimated(bool animated)
{
    ensureWheelViewController();
    // Recorded before the early return, so the choice is kept even when the screen is already on
    // the stack and no push follows.
    m_lastUtility = PTAppPrefLastUtilityValueColorWheel;
    if (m_navigationController->contains(m_wheelViewController)) return;
    m_navigationController->pushViewController(m_wheelViewController, animated);
}

void PTAppDelegate::showSwatchListAnimated(bool animated)
{
    ensureSwatchViewController();
    m_lastUtility = PTAppPrefLastUtilityValueSwatchList;
    if (m_navigationController->contains(m_swatchViewController)) return;
    m_navigationController->pushViewController(m_swatchViewController, animated);
}

void PTAppDelegate::showColorWheelMatchingColor(const Color& color, const QString& library)
{
    ensureWheelViewController();
    // The colour is applied whether or not the library is usable. A null or unknown library
    // identifier just leaves the wheel's current library in place.
    m_wheelViewController->matchKeyColorToColor(color);
    if (!library.isNull() && PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers().contains(library))
        m_wheelViewController->wheel()->setSwatchLibrary(library);
    // The caller has popped to the menu; a screen already on the stack is not pushed twice.
    if (m_navigationController->contains(m_wheelViewController)) m_navigationController->popToViewController(m_wheelViewController, true);
    else m_navigationController->pushViewController(m_wheelViewController, true);
}

// Keeps the last utility right when the user moves through the stack, for example back to the
// menu. A controller other than these three leaves the value unchanged. The null checks matter
// because a utility that has not been created is itself null and would otherwise equal a null
// controller.
void PTAppDelegate::willShowViewController(NavigationController&, ViewController* viewController, bool)
{
    if (viewController == m_menuViewController) m_lastUtility = PTAppPrefLastUtilityValueMenu;
    else if (viewController && viewController == m_wheelViewController) m_lastUtility = PTAppPrefLastUtilityValueColorWheel;
    else if (viewController && viewController == m_swatchViewController) m_lastUtility = PTAppPrefLastUtilityValueSwatchList;
}

// ---------------------------------------------------------------------------------------------------
// Photos from the menu

void PTAppDelegate::showImagePickerForMode(int mode)
{
    // The picture arrives later through the delegate callback, which carries no mode, so the
    // destination is remembered here for didFinishPickingImage.
    m_imagePickerMode = mode;
    auto* picker = new ImagePickerController;
    picker->setDelegate(this);
    picker->setSourceType(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera)
                              ? ImagePickerController::SourceType::Camera
                              : ImagePickerController::SourceType::PhotoLibrary);
    picker->setAllowsImageEditing(true);
    m_navigationController->presentModalViewController(picker, true);
}

void PTAppDelegate::didFinishPickingImage(ImagePickerController& picker, const QImage& image, const QVariantMap& editingInfo)
{
    picker.dismissModalViewController(false);
    PTColorPicker* colorPicker = PTColorPicker::sharedColorPicker();
    // Photo mode is selected and the picture handed over before the utility's screen is asked to
    // open the picker, so that the picker opens with the new photo.
    colorPicker->setMode(PTColorPicker::PhotoMode, false);
    colorPicker->photoModeController()->imagePickerController(&picker, image, editingInfo);
    // Mode 1 leads to the swatch list; any other value falls through to the colour wheel.
    if (m_imagePickerMode == 1) {
        showSwatchListAnimated(false);
        QPointer<PTSwatchListViewController> target = m_swatchViewController;
        // A zero delay defers opening the picker to the run loop, after this callback has returned
        // and the push is done. The guarded pointer turns the call into nothing if the screen has
        // gone by then.
        RunLoop::main().performAfterDelay(0, this, [this, target] {
            if (target) target->showColorPicker(this);
        });
    } else {
        showColorWheelAnimated(false);
        QPointer<PTWheelViewController> target = m_wheelViewController;
        RunLoop::main().performAfterDelay(0, this, [this, target] {
            if (target) target->showColorPicker(this);
        });
    }
}

void PTAppDelegate::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    picker.dismissModalViewController(true);
}

// ---------------------------------------------------------------------------------------------------
// Help and the web page

void PTAppDelegate::showHelpView(QObject*)
{
    auto* help = new PTHelpViewController(QStringLiteral("PTHelpView"));
    // The help screen's own navigation controller is presented, not the bare screen.
    m_navigationController->presentModalViewController(help->navigationController(), true);
}

QUrl PTAppDelegate::productWebPageURL(const QString& path)
{
    // The default host stays in force unless the stored setting passes the checks below, so a
    // wrong type, an empty text or a malformed host falls back to it.
    QString host = PTAppProductPageDefaultHost;
    const QVariant stored = UserDefaults::standard().objectForKey(PTAppPrefProductPageHost);
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString().trimmed();
        // A bare host, or an http(s) address whose host is taken; nothing else reaches the URL.
        const QUrl asURL = QUrl(text, QUrl::StrictMode);
        QString candidate;
        // From a full web address only the host is kept; its path, port and user part are dropped.
        // Text with a slash or colon that is not such an address, such as a bare host followed by
        // a port, yields no candidate.
        if (asURL.isValid() && (asURL.scheme() == QLatin1String("https") || asURL.scheme() == QLatin1String("http")))
            candidate = asURL.host();
        else if (!text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char(':')))
            candidate = text;
        QUrl probe;
        // Strict parsing leaves the probe without a usable host when the candidate has characters
        // a host may not contain. The probe's normalised form is used, not the raw text.
        probe.setHost(candidate, QUrl::StrictMode);
        if (!candidate.isEmpty() && probe.isValid() && !probe.host().isEmpty()) host = probe.host();
    }
    QUrl url;
    // The scheme is fixed, so a setting stored with http still gives an https page.
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(path);
    return url;
}

void PTAppDelegate::visitWebsite(QObject*)
{
    // During the automatic display this call has no effect because closing is suspended, but the
    // page is opened all the same.
    hideSplashScreen(this);
    Application::sharedApplication()->openURL(productWebPageURL(PTAppProductWebPagePath));
}

// ---------------------------------------------------------------------------------------------------
// Splash screen

void PTAppDelegate::showSplashScreen(QObject* sender)
{
    if (!m_splashView || !m_navigationController) return;
    bool fadeIn = false;
    if (sender && sender != this) {
        suspendCloseFlag = false;
        // Set to transparent before the view is attached, so the fade below runs from 0 to 1
        // without a flash of the full splash.
        m_splashView->setAlpha(0.0f);
        fadeIn = true;
    } else {
        // The lock lasts until autoHideSplashScreen clears it after 1.5 seconds; taps before then
        // do not close the splash.
        suspendCloseFlag = true;
        m_splashView->setAlpha(1.0f);
        RunLoop::main().performAfterDelay(SplashAutoHideDelay, this, [this] { autoHideSplashScreen(); });
    }
    View* host = m_navigationController->view();
    m_splashView->setFrame(host->bounds());
    host->addSubview(m_splashView);
    m_splashView->show();
    host->bringSubviewToFront(m_splashView);
    if (fadeIn) {
        Animation::beginAnimations(QStringLiteral("showSplash"));
        Animation::setAnimationDuration(SplashFadeDuration);
        m_splashView->setAlpha(1.0f);
        Animation::commitAnimations();
    }
    startThrobbingCompany();
}

void PTAppDelegate::autoHideSplashScreen()
{
    // The lock must be released first, since hideSplashScreenAnimated returns at once while it is
    // set and the splash would stay up.
    suspendCloseFlag = false;
    hideSplashScreenAnimated(true);
}

void PTAppDelegate::hideSplashScreenAnimated(bool animated)
{
    if (suspendCloseFlag || !m_splashView) return;
    stopThrobbingCompany();
    if (animated) {
        Animation::beginAnimations(QStringLiteral("hideSplash"));
        Animation::setAnimationDuration(SplashFadeDuration);
        // The view stays attached during the fade and is removed by the completion callback.
        // Detaching it here would cut the fade short.
        Animation::setAnimationDidStop([this](const QString&, bool, void*) { hideAnimationDidStop(); }, this);
        m_splashView->setAlpha(0.0f);
        Animation::commitAnimations();
    } else {
        m_splashView->removeFromSuperview();
    }
}

void PTAppDelegate::hideAnimationDidStop()
{
    // A splash shown again while it faded out is wanted: only a splash still faded out goes.
    if (m_splashView && m_splashView->alpha() <= 0.0f) m_splashView->removeFromSuperview();
}

void PTAppDelegate::startThrobbingCompany()
{
    // One chain of throbs at a time: a throb still in flight carries the chain on when it ends.
    throbFlag = true;
    if (m_splashCompanyLogo && !Animation::isAnimating(m_splashCompanyLogo)) throb();
}

// Only clears the flag. A throb in flight runs to its end, where throbAnimationDidStop sees the
// flag and starts no other.
void PTAppDelegate::stopThrobbingCompany() { throbFlag = false; }

void PTAppDelegate::throb()
{
    if (!m_splashCompanyLogo) return;
    Animation::beginAnimations(QStringLiteral("throb"));
    Animation::setAnimationDuration(ThrobDuration);
    // An interrupted animation reports finished as false and ends the chain there;
    // startThrobbingCompany can begin a new one.
    Animation::setAnimationDidStop([this](const QString&, bool finished, void*) { if (finished) throbAnimationDidStop(); }, this);
    // Each throb heads for the other level: from alpha 1.0 to 0.4, then 0.8, then 0.4 again. The
    // comparison is made in double: 0.8 stored as a float is slightly above 0.8, so it does not
    // count as lower and the next target is 0.4.
    m_splashCompanyLogo->setAlpha(double(m_splashCompanyLogo->alpha()) < ThrobHigh ? float(ThrobHigh) : float(ThrobLow));
    Animation::commitAnimations();
}

void PTAppDelegate::throbAnimationDidStop()
{
    if (throbFlag) throb();
}
