#pragma once
// The application's delegate launched over fresh settings, on the manual clock, with the links it hands
// to the system captured.

#include <gtest/gtest.h>

#include "Animation.h"
#include "Application.h"
#include "NavigationController.h"
#include "PTAppDelegate.h"
#include "PTColorPicker.h"
#include "PTPreferenceKeys.h"
#include "RunLoop.h"
#include "URLOpener.h"
#include "UserDefaults.h"
#include "Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <memory>

class AppFixture : public ::testing::Test {
protected:
    static QString settingsPath() { return platform::UserDefaults::standard().filePath(); }

    // Forgets every setting: the next launch is a first launch.
    static void clearSettings()
    {
        const QString path = settingsPath();
        platform::UserDefaults::resetStandard();
        QFileInfo info(path);
        if (info.isDir()) QDir(path).removeRecursively();
        else QFile::remove(path);
        QFile::remove(path + QStringLiteral(".unreadable"));
        platform::UserDefaults::resetStandard();
    }

    void SetUp() override
    {
        clearSettings();
        platform::URLOpener::setCaptureHook([this](const QUrl& url) { opened << url; return true; });
    }

    void TearDown() override
    {
        quit();
        platform::URLOpener::setCaptureHook({});
        PTColorPicker::invalidateSharedColorPicker();
        platform::RunLoop::main().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearSettings();
    }

    // A launch as the application makes it.
    PTAppDelegate& launch()
    {
        delegate = std::make_unique<PTAppDelegate>();
        platform::Application* app = platform::Application::sharedApplication();
        app->setDelegate(delegate.get());
        delegate->applicationDidFinishLaunching(*app);
        delegate->applicationDidBecomeActive(*app);
        return *delegate;
    }

    // Termination as the application makes it, then the delegate goes.
    void quit()
    {
        if (!delegate) return;
        platform::Application* app = platform::Application::sharedApplication();
        delegate->applicationWillTerminate(*app);
        app->setDelegate(nullptr);
        delegate.reset();
        PTColorPicker::invalidateSharedColorPicker();
        // Animations of the views that went end on the next frames; the clock is cleared only then.
        advance(3.0);
        platform::RunLoop::main().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::UserDefaults::resetStandard();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    platform::NavigationController* nav() const { return delegate->navigationController(); }
    platform::ViewController* top() const { return nav()->topViewController(); }

    std::unique_ptr<PTAppDelegate> delegate;
    QList<QUrl> opened;
};
