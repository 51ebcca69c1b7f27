#include "AppFixture.h"

#include "Bundle.h"
#include "Button.h"
#include "ImagePickerController.h"
#include "Label.h"
#include "PTColorPickerPhotoModeController.h"
#include "PTHelpViewController.h"
#include "PTMenuAboutButton.h"
#include "PTMenuViewController.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchListViewController.h"
#include "PTWheelViewController.h"
#include "PropertyList.h"

#include <QDateTime>
#include <QPointer>

#include <sys/stat.h>

using namespace platform;

namespace {

QDateTime nowPlus(double seconds) { return QDateTime::currentDateTimeUtc().addMSecs(qint64(seconds * 1000)); }

} // namespace

using Launch = AppFixture;

TEST_F(Launch, StackHoldsTheMenuAloneAndTheVersionLabelIsFilled)
{
    PTAppDelegate& d = launch();
    ASSERT_EQ(nav()->viewControllers().size(), 1u);
    EXPECT_EQ(top(), d.menuViewController());
    EXPECT_EQ(d.window()->rootViewController(), nav());
    const Bundle& bundle = Bundle::main();
    const QString expected = QStringLiteral("Version %1 (%2)")
                                 .arg(bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString())
                                 .arg(PropertyList::intValue(bundle.objectForInfoDictionaryKey(QStringLiteral("ZVReleaseVersion"))));
    EXPECT_EQ(d.splashVersion()->text(), expected);
    EXPECT_FALSE(d.splashVersion()->text().contains(QLatin1Char('%')));
    EXPECT_TRUE(d.lastUtility().isNull() || d.lastUtility() == PTAppPrefLastUtilityValueMenu);
}

// The splash shows itself unless it was shown automatically 8 hours or less ago, in either direction.
TEST_F(Launch, SplashRuleOfTheLastDisplayedDate)
{
    struct Case {
        const char* name;
        QVariant stored;
        bool shows;
    } cases[] = {
        {"never", QVariant(), true},
        {"an hour ago", nowPlus(-3600), false},
        {"just under 8 hours ago", nowPlus(-28800 + 60), false},
        {"9 hours ago", nowPlus(-9 * 3600), true},
        {"an hour ahead", nowPlus(3600), false},
        {"9 hours ahead", nowPlus(9 * 3600), true},
        {"far future", QDateTime(QDate(9999, 1, 1), QTime(0, 0), Qt::UTC), true},
        {"before 1970", QDateTime(QDate(1900, 6, 1), QTime(12, 0), Qt::UTC), true},
        {"a string", QStringLiteral("yesterday"), true},
        {"a number", 12345, true},
        {"a list", QVariantList{1, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearSettings();
        if (c.stored.isValid()) UserDefaults::standard().setObject(c.stored, PTAppPrefLastDisplayedStartupDate);
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        PTAppDelegate& d = launch();
        EXPECT_EQ(d.isSplashShown(), c.shows);
        const QVariant after = UserDefaults::standard().objectForKey(PTAppPrefLastDisplayedStartupDate);
        if (c.shows) {
            ASSERT_EQ(after.typeId(), QMetaType::QDateTime);
            EXPECT_GE(after.toDateTime(), before);
            EXPECT_LE(after.toDateTime(), QDateTime::currentDateTimeUtc().addSecs(1));
            EXPECT_TRUE(PTAppDelegate::isCloseSuspended());
        } else {
            EXPECT_EQ(after, c.stored); // not rewritten
        }
        quit();
    }
}

TEST_F(Launch, AutomaticSplashIgnoresTapsAndClosesItselfAfterOneAndAHalfSeconds)
{
    PTAppDelegate& d = launch();
    ASSERT_TRUE(d.isSplashShown());
    EXPECT_FLOAT_EQ(d.splashView()->alpha(), 1.0f);
    EXPECT_EQ(d.splashView()->frame(), nav()->view()->bounds());
    EXPECT_TRUE(PTAppDelegate::isThrobbing());
    advance(1.0);
    d.hideSplashScreen(nullptr); // a tap during the automatic display
    advance(0.45);
    EXPECT_TRUE(d.isSplashShown());
    EXPECT_FLOAT_EQ(d.splashView()->presentationAlpha(), 1.0f);
    advance(0.1); // 1.55 s: the fade has begun
    EXPECT_FALSE(PTAppDelegate::isCloseSuspended());
    EXPECT_FALSE(PTAppDelegate::isThrobbing());
    EXPECT_TRUE(d.isSplashShown());
    EXPECT_LT(d.splashView()->presentationAlpha(), 1.0f);
    advance(0.25);
    EXPECT_FALSE(d.isSplashShown());
    EXPECT_EQ(top(), d.menuViewController());
}

TEST_F(Launch, SplashAskedForFromTheMenuFadesInAndClosesOnATap)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    ASSERT_FALSE(d.isSplashShown());
    PTMenuViewController* menu = d.menuViewController();
    menu->view();
    d.showSplashScreen(menu->aboutButton);
    EXPECT_TRUE(d.isSplashShown());
    EXPECT_FALSE(PTAppDelegate::isCloseSuspended());
    EXPECT_FLOAT_EQ(d.splashView()->presentationAlpha(), 0.0f);
    advance(0.125);
    EXPECT_GT(d.splashView()->presentationAlpha(), 0.0f);
    EXPECT_LT(d.splashView()->presentationAlpha(), 1.0f);
    advance(0.2);
    EXPECT_FLOAT_EQ(d.splashView()->presentationAlpha(), 1.0f);
    advance(10); // no automatic hide for a splash the user asked for
    EXPECT_TRUE(d.isSplashShown());
    d.hideSplashScreen(nullptr);
    advance(0.3);
    EXPECT_FALSE(d.isSplashShown());
}

TEST_F(Launch, SplashShownAgainWhileFadingOutStays)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    d.menuViewController()->view();
    d.showSplashScreen(d.menuViewController()->aboutButton);
    advance(0.5);
    d.hideSplashScreen(nullptr);
    advance(0.1);
    d.showSplashScreen(d.menuViewController()->aboutButton);
    advance(1.0);
    EXPECT_TRUE(d.isSplashShown());
    EXPECT_FLOAT_EQ(d.splashView()->presentationAlpha(), 1.0f);
}

TEST_F(Launch, CompanyLogoThrobsBetweenTheTwoAlphasOneSecondEachWayAndStopsAfterItsLastThrob)
{
    PTAppDelegate& d = launch();
    Button* logo = d.splashCompanyLogo();
    // From the layout's full alpha, the first throb goes down.
    EXPECT_FLOAT_EQ(logo->alpha(), 0.4f);
    advance(0.5);
    EXPECT_GT(logo->presentationAlpha(), 0.4f);
    EXPECT_LT(logo->presentationAlpha(), 1.0f);
    advance(0.51);
    EXPECT_FLOAT_EQ(logo->alpha(), 0.8f); // the next throb goes up
    // The splash hides itself at 1.5 s; the throb in flight ends at 2 s and no other starts.
    advance(1.1);
    EXPECT_FALSE(PTAppDelegate::isThrobbing());
    EXPECT_FLOAT_EQ(logo->presentationAlpha(), 0.8f);
    EXPECT_FALSE(Animation::isAnimating(logo));
}

TEST_F(Launch, SecondSplashWhileThrobbingKeepsOneThrobGoing)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    d.menuViewController()->view();
    d.showSplashScreen(d.menuViewController()->aboutButton);
    advance(0.3);
    d.showSplashScreen(d.menuViewController()->aboutButton);
    advance(0.71); // the first throb ends at 1 s and the chain goes on
    EXPECT_FLOAT_EQ(d.splashCompanyLogo()->alpha(), 0.8f);
    EXPECT_EQ(Animation::runningCount(), 1);
}

// "Last Application Utility" reopens its utility without animation; anything else keeps the menu.
TEST_F(Launch, ReopensTheLastUtility)
{
    struct Case {
        const char* name;
        QVariant stored;
        const char* expected; // class of the screen on top
    } cases[] = {
        {"wheel", PTAppPrefLastUtilityValueColorWheel, "PTWheelViewController"},
        {"swatch list", PTAppPrefLastUtilityValueSwatchList, "PTSwatchListViewController"},
        {"menu", PTAppPrefLastUtilityValueMenu, "PTMenuViewController"},
        {"missing", QVariant(), "PTMenuViewController"},
        {"other text", QStringLiteral("color wheel"), "PTMenuViewController"},
        {"a number", 1, "PTMenuViewController"},
        {"a list", QVariantList{QStringLiteral("Color Wheel")}, "PTMenuViewController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearSettings();
        UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
        if (c.stored.isValid()) UserDefaults::standard().setObject(c.stored, PTAppPrefLastUtility);
        launch();
        EXPECT_FALSE(nav()->isTransitioning()); // pushed without animation
        ASSERT_TRUE(top());
        EXPECT_STREQ(top()->metaObject()->className(), c.expected);
        quit();
        // Saved as what was shown.
        const QVariant saved = UserDefaults::standard().objectForKey(PTAppPrefLastUtility);
        const QString expectedValue = QString::fromLatin1(c.expected) == QLatin1String("PTWheelViewController")
                                          ? PTAppPrefLastUtilityValueColorWheel
                                      : QString::fromLatin1(c.expected) == QLatin1String("PTSwatchListViewController")
                                          ? PTAppPrefLastUtilityValueSwatchList
                                          : PTAppPrefLastUtilityValueMenu;
        EXPECT_EQ(saved.toString(), expectedValue);
    }
}

TEST_F(Launch, UtilityScreensAreMadeOnceAndTheShownScreenIsRecorded)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    d.showColorWheel(nullptr);
    advance(1);
    QPointer<PTWheelViewController> wheel = d.wheelViewController();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(top(), wheel.data());
    EXPECT_EQ(d.lastUtility(), PTAppPrefLastUtilityValueColorWheel);
    nav()->popViewController(true);
    advance(1);
    EXPECT_EQ(d.lastUtility(), PTAppPrefLastUtilityValueMenu);
    EXPECT_TRUE(wheel); // kept after it left
    d.showSwatchList(nullptr);
    advance(1);
    EXPECT_EQ(d.lastUtility(), PTAppPrefLastUtilityValueSwatchList);
    nav()->popViewController(false);
    d.showColorWheel(nullptr);
    advance(1);
    EXPECT_EQ(d.wheelViewController(), wheel.data());
    // A screen pushed above a utility keeps the utility's value.
    nav()->pushViewController(new ViewController, false);
    EXPECT_EQ(d.lastUtility(), PTAppPrefLastUtilityValueColorWheel);
}

TEST_F(Launch, TerminationSavesEveryScreenThatExistsAndNothingForTheOthers)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    d.showColorWheel(nullptr);
    advance(1);
    ASSERT_FALSE(PTColorPicker::sharedColorPickerExists());
    quit();
    UserDefaults& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.objectForKey(PTWheelPrefLastState).typeId(), QMetaType::QVariantMap);
    EXPECT_FALSE(defaults.objectForKey(PTColorPickerPrefLastMode).isValid()); // never created, never saved
    EXPECT_FALSE(defaults.objectForKey(PTSwatchPrefLastLibrary).isValid());
    EXPECT_EQ(defaults.objectForKey(PTAppPrefLastUtility).toString(), PTAppPrefLastUtilityValueColorWheel);
}

TEST_F(Launch, ColourSentToTheWheelMatchesTheKeyAndTakesOnlyAKnownLibrary)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    const QStringList libraries = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    ASSERT_GE(libraries.size(), 2);
    PTAppDelegate& d = launch();
    const Color teal(0.0f, 0.5f, 0.5f, 1.0f);
    d.showColorWheelMatchingColor(teal, libraries[1]);
    advance(1);
    PTWheelViewController* wheel = d.wheelViewController();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(top(), wheel);
    EXPECT_EQ(d.lastUtility(), PTAppPrefLastUtilityValueColorWheel);
    EXPECT_EQ(wheel->wheel()->swatchLibrary(), libraries[1]);
    auto key = wheel->wheel()->previewColorForWheelColor(wheel->wheel()->keyColor());
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, teal);

    // From the menu again, with a library the store does not know: the key follows, the library stays.
    nav()->popToRootViewController(false);
    const Color plum(0.5f, 0.1f, 0.4f, 1.0f);
    d.showColorWheelMatchingColor(plum, QStringLiteral("No Such Library"));
    advance(1);
    EXPECT_EQ(top(), wheel);
    EXPECT_EQ(wheel->wheel()->swatchLibrary(), libraries[1]);
    key = wheel->wheel()->previewColorForWheelColor(wheel->wheel()->keyColor());
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, plum);
    EXPECT_EQ(nav()->viewControllers().size(), 2u);
}

TEST_F(Launch, PhotoPickedForAUtilityOpensThatUtilitysPickerInPhotoMode)
{
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        clearSettings();
        UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
        PTAppDelegate& d = launch();
        ImagePickerController::setChooserOverride([] { return QString(); });
        d.showImagePickerForMode(mode);
        EXPECT_EQ(d.imagePickerMode(), mode);
        QPointer<ImagePickerController> picker = qobject_cast<ImagePickerController*>(nav()->modalViewController());
        ASSERT_TRUE(picker);
        EXPECT_TRUE(picker->allowsImageEditing());
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(QColor(10, 200, 30));
        d.didFinishPickingImage(*picker, photo, {{ImagePickerControllerOriginalImage, QVariant::fromValue(photo)}});
        EXPECT_EQ(nav()->modalViewController(), nullptr);
        ASSERT_TRUE(PTColorPicker::sharedColorPickerExists());
        PTColorPicker* colorPicker = PTColorPicker::sharedColorPicker();
        EXPECT_EQ(colorPicker->mode(), int(PTColorPicker::PhotoMode));
        EXPECT_FALSE(colorPicker->isShown()); // on the next pass
        if (mode == 1) EXPECT_EQ(top(), d.swatchViewController());
        else EXPECT_EQ(top(), d.wheelViewController());
        advance(0);
        advance(1);
        EXPECT_TRUE(colorPicker->isShown());
        EXPECT_FALSE(colorPicker->photoModeController()->image().isNull());
        ImagePickerController::setChooserOverride({});
        quit();
    }
}

TEST_F(Launch, CancelledPhotoPickChangesNothing)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    ImagePickerController::setChooserOverride([] { return QString(); });
    d.showImagePickerForSwatchList(nullptr);
    advance(1); // the chooser answers nothing: cancelled
    EXPECT_EQ(nav()->modalViewController(), nullptr);
    EXPECT_EQ(top(), d.menuViewController());
    EXPECT_FALSE(PTColorPicker::sharedColorPickerExists());
    ImagePickerController::setChooserOverride({});
}

TEST_F(Launch, ProductPagesUseTheHostOfTheSettingAndTheirOwnPaths)
{
    struct Case {
        QVariant host;
        const char* expectedHost;
    } cases[] = {
        {QVariant(), "www.pallanto.com"},
        {QStringLiteral("mirror.example.org"), "mirror.example.org"},
        {QStringLiteral("https://mirror.example.org/other/path?q=1"), "mirror.example.org"},
        {QStringLiteral("javascript:alert(1)"), "www.pallanto.com"},
        {QStringLiteral("file:///etc/passwd"), "www.pallanto.com"},
        {QStringLiteral("evil.example/../../x"), "www.pallanto.com"},
        {QStringLiteral("two words"), "www.pallanto.com"},
        {QStringLiteral(""), "www.pallanto.com"},
        {42, "www.pallanto.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toString().toStdString());
        if (c.host.isValid()) UserDefaults::standard().setObject(c.host, PTAppPrefProductPageHost);
        else UserDefaults::standard().removeObjectForKey(PTAppPrefProductPageHost);
        const QUrl page = PTAppDelegate::productWebPageURL(PTAppProductWebPagePath);
        EXPECT_EQ(page.scheme(), QStringLiteral("https"));
        EXPECT_EQ(page.host(), QString::fromLatin1(c.expectedHost));
        EXPECT_EQ(page.path(), QStringLiteral("/software/pallanto/iphone"));
        EXPECT_TRUE(page.query().isEmpty());
    }
}

TEST_F(Launch, VisitingTheWebsiteHidesTheSplashAndOpensTheProductPage)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    d.menuViewController()->view();
    d.showSplashScreen(d.menuViewController()->aboutButton);
    advance(0.3);
    d.splashCompanyLogo()->sendActionsForControlEvents(Control::EventTouchUpInside);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://www.pallanto.com/software/pallanto/iphone"));
    advance(0.3);
    EXPECT_FALSE(d.isSplashShown());
}

TEST_F(Launch, HelpIsPresentedInItsOwnStack)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    d.showHelpView(nullptr);
    advance(1);
    auto* helpNav = qobject_cast<NavigationController*>(nav()->modalViewController());
    ASSERT_TRUE(helpNav);
    auto* help = qobject_cast<PTHelpViewController*>(helpNav->topViewController());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->title(), QStringLiteral("Pallanto Help"));
    help->visitWebsite(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/software/pallanto/iphone/help"));
    help->close(nullptr);
    advance(1);
    EXPECT_EQ(nav()->modalViewController(), nullptr);
}

TEST_F(Launch, MemoryWarningDropsTheLoadedLibraries)
{
    UserDefaults::standard().setObject(nowPlus(-60), PTAppPrefLastDisplayedStartupDate);
    PTAppDelegate& d = launch();
    auto store = PTSwatchLibraryController::sharedLibraryController();
    const QString library = store->libraryIdentifiers().value(0);
    ASSERT_TRUE(store->colorDataForLibrary(library));
    ASSERT_TRUE(store->libraryRepository().contains(library));
    d.applicationDidReceiveMemoryWarning(*Application::sharedApplication());
    EXPECT_FALSE(store->libraryRepository().contains(library));
    EXPECT_TRUE(store->colorDataForLibrary(library)); // rebuilt on the next use
}

// A settings file that cannot be used launches to the defaults and is written anew at the end.
TEST_F(Launch, UnusableSettingsFileLaunchesToTheDefaultsAndSavesAtTheEnd)
{
    enum Kind { Garbage, Folder, Empty, WrongRoot, Fifo };
    for (Kind kind : {Garbage, Folder, Empty, WrongRoot, Fifo}) {
        SCOPED_TRACE(int(kind));
        clearSettings();
        const QString path = settingsPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (kind == Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (kind == Fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); // a reader would block on it
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            if (kind == Garbage) f.write(" not a property list <<<");
            if (kind == WrongRoot) f.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>Color Wheel</string></array></plist>");
        }
        platform::UserDefaults::resetStandard();
        PTAppDelegate& d = launch();
        EXPECT_TRUE(d.isSplashShown());
        EXPECT_EQ(top(), d.menuViewController());
        d.showSwatchList(nullptr);
        advance(2);
        quit();
        if (kind == Folder) continue; // a folder in the way is left alone; nothing is lost
        const auto saved = PropertyList::dictionaryWithContentsOfFile(path);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->value(PTAppPrefLastUtility).toString(), PTAppPrefLastUtilityValueSwatchList);
        EXPECT_EQ(saved->value(PTAppPrefLastDisplayedStartupDate).typeId(), QMetaType::QDateTime);
    }
}

// A value of the wrong type under any of the settings launches to the defaults, and the end of the run
// writes every setting again in its own type.
TEST_F(Launch, SettingsOfTheWrongTypeLaunchToTheDefaultsAndAreWrittenAnew)
{
    const QString keys[] = {PTAppPrefLastUtility, PTAppPrefLastDisplayedStartupDate, PTWheelPrefLastState,
                            PTWheelColorListPrefLastDetailMode, PTSwatchPrefLastLibrary, PTColorPickerPrefLastMode};
    const QVariant wrong[] = {QStringLiteral("\u0001 not a value"), 77, -1, QVariantList{1, QStringLiteral("a")},
                              QVariantMap{{QStringLiteral("Colors"), 5}}, QDateTime(QDate(1800, 1, 1), QTime(0, 0), Qt::UTC),
                              QByteArray("\x00\xff", 2), true};
    for (const QVariant& value : wrong) {
        SCOPED_TRACE(value.toString().toStdString());
        clearSettings();
        for (const QString& key : keys) UserDefaults::standard().setObject(value, key);
        PTAppDelegate& d = launch();
        EXPECT_EQ(top(), d.menuViewController());
        EXPECT_TRUE(d.isSplashShown());
        advance(2);
        d.showSwatchList(nullptr);
        advance(1);
        nav()->popViewController(false);
        d.showColorWheel(nullptr);
        advance(1);
        PTColorPicker::sharedColorPicker();
        quit();
        UserDefaults& s = UserDefaults::standard();
        EXPECT_EQ(s.objectForKey(PTAppPrefLastUtility).toString(), PTAppPrefLastUtilityValueColorWheel);
        EXPECT_EQ(s.objectForKey(PTAppPrefLastDisplayedStartupDate).typeId(), QMetaType::QDateTime);
        EXPECT_EQ(s.objectForKey(PTWheelPrefLastState).typeId(), QMetaType::QVariantMap);
        EXPECT_TRUE(PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers().contains(
            s.objectForKey(PTSwatchPrefLastLibrary).toString()));
        const auto mode = PropertyList::numberValue(s.objectForKey(PTColorPickerPrefLastMode));
        ASSERT_TRUE(mode);
        EXPECT_GE(*mode, 1);
        EXPECT_LE(*mode, 4);
    }
}
