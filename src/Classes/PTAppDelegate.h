#pragma once

#include "Application.h"
#include "ImagePickerController.h"
#include "NavigationController.h"
#include "PTApplicationRouting.h"
#include "PTPreferenceKeys.h"
#include "Button.h"
#include "Label.h"
#include "View.h"
#include "PTMenuViewController.h"
#include "PTSwatchListViewController.h"
#include "PTWheelViewController.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

namespace platform {
class Button;
class Label;
class View;
class Window;
}

// The product's web pages: the host is the setting PTAppPrefProductPageHost (only a host, or an
// http/https address whose host is taken, is read from it); the paths are the app's own.
inline const QString PTAppProductWebPagePath = QStringLiteral("/software/pallanto/iphone");
inline const QString PTAppProductHelpPagePath = QStringLiteral("/software/pallanto/iphone/help");

// The application's delegate and its one navigation hub: owns the window and the navigation stack
// rooted at the menu, creates the two utility screens on first use and keeps them for the whole run,
// reopens the utility that was open last, shows the splash screen with its throbbing logo, routes
// photos picked from the menu into the right utility's colour picker, presents help, and has every
// screen save its state when the application ends.
class PTAppDelegate : public QObject,
                      public platform::ApplicationDelegate,
                      public PTApplicationRouting,
                      public platform::NavigationControllerDelegate,
                      public platform::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    static constexpr double SplashInterval = 28800.0; // 8 hours
    static constexpr double SplashAutoHideDelay = 1.5;
    static constexpr double SplashFadeDuration = 0.25;
    static constexpr double ThrobDuration = 1.0;
    static constexpr double ThrobHigh = 0.8;
    static constexpr double ThrobLow = 0.4;

    explicit PTAppDelegate(QObject* parent = nullptr);
    ~PTAppDelegate() override;

    // The application's lifetime.
    void applicationDidFinishLaunching(platform::Application& application) override;
    void applicationDidBecomeActive(platform::Application& application) override;
    void applicationWillTerminate(platform::Application& application) override;
    void applicationDidReceiveMemoryWarning(platform::Application& application) override;

    void restoreState();
    void saveState();

    // Utilities.
    void showColorWheel(QObject* sender = nullptr) { Q_UNUSED(sender); showColorWheelAnimated(true); }
    void showColorWheelAnimated(bool animated);
    void showSwatchList(QObject* sender = nullptr) { Q_UNUSED(sender); showSwatchListAnimated(true); }
    void showSwatchListAnimated(bool animated);
    void showColorWheelMatchingColor(const platform::Color& color, const QString& library) override;

    // Photos picked from the menu, for one utility (0 Color Wheel, 1 Swatch List).
    void showImagePickerForColorWheel(QObject* sender = nullptr) { Q_UNUSED(sender); showImagePickerForMode(0); }
    void showImagePickerForSwatchList(QObject* sender = nullptr) { Q_UNUSED(sender); showImagePickerForMode(1); }
    void showImagePickerForMode(int mode);
    void didFinishPickingImage(platform::ImagePickerController& picker, const QImage& image,
                               const QVariantMap& editingInfo) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
    void showImagePicker() {}

    void showHelpView(QObject* sender = nullptr);
    void visitWebsite(QObject* sender = nullptr);

    // Splash screen: a sender other than null or the delegate itself is the user asking from the menu.
    void showSplashScreen(QObject* sender);
    void hideSplashScreen(QObject* sender = nullptr) { Q_UNUSED(sender); hideSplashScreenAnimated(true); }
    void hideSplashScreenAnimated(bool animated);
    void autoHideSplashScreen();

    void willShowViewController(platform::NavigationController& navigationController,
                                platform::ViewController* viewController, bool animated) override;

    // The address of one of the product's web pages under the host of the setting.
    static QUrl productWebPageURL(const QString& path);

    // The window and the screens (null until made).
    platform::Window* window() const { return m_window.get(); }
    platform::NavigationController* navigationController() override { return m_navigationController; }
    PTMenuViewController* menuViewController() const { return m_menuViewController; }
    platform::View* splashView() const { return m_splashView; }
    platform::Label* splashVersion() const { return m_splashVersion; }
    platform::Button* splashCompanyLogo() const { return m_splashCompanyLogo; }
    PTWheelViewController* wheelViewController() const { return m_wheelViewController; }
    PTSwatchListViewController* swatchViewController() const { return m_swatchViewController; }
    QString lastUtility() const { return m_lastUtility; }
    int imagePickerMode() const { return m_imagePickerMode; }
    bool isSplashShown() const;
    static bool isThrobbing();
    static bool isCloseSuspended();

private:
    void buildWindow();
    void buildSplashView();
    void ensureWheelViewController();
    void ensureSwatchViewController();
    void startThrobbingCompany();
    void stopThrobbingCompany();
    void throb();
    void throbAnimationDidStop();
    void hideAnimationDidStop();

    std::unique_ptr<platform::Window> m_window;
    QPointer<platform::NavigationController> m_navigationController;
    QPointer<PTMenuViewController> m_menuViewController;
    QPointer<platform::View> m_splashView;
    QPointer<platform::Label> m_splashVersion;
    QPointer<platform::Button> m_splashCompanyLogo;
    // Owned: children of this delegate, alive until it goes.
    QPointer<PTWheelViewController> m_wheelViewController;
    QPointer<PTSwatchListViewController> m_swatchViewController;
    QString m_lastUtility;
    qint32 m_imagePickerMode = 0;
};
