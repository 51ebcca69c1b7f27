/*
 * Gives a test a fresh window, navigation stack and wheel screen, and takes them down again. SetUp
 * builds the screen but leaves it off the stack, so a test can store state or call the screen
 * before push() shows it. Time moves when settle() advances the run loop, which then lets Qt
 * deliver what was queued. Touches go through the window, and URLs the screen opens collect in
 * opened.
 */
#pragma once
// A device window with one navigation stack, answered by the application's delegate as the app does, and
// the wheel screen pushed on it; the manual clock drives every animation.

#include <gtest/gtest.h>

#include "AlertView.h"
#include "Application.h"
#include "NavigationController.h"
#include "PTPreferenceKeys.h"
#include "PTWheelColorPickerBridge.h"
#include "PTWheelFileController.h"
#include "PTWheelViewController.h"
#include "RunLoop.h"
#include "URLOpener.h"
#include "UserDefaults.h"
#include "Window.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <memory>

class WheelScreenFixture : public ::testing::Test {
protected:
    struct Host : platform::ApplicationDelegate {
        platform::NavigationController* nav = nullptr;
        platform::NavigationController* navigationController() override { return nav; }
    };

    void SetUp() override
    {
        // Stored state, saved documents and the picker's photo live outside the fixture, so an
        // earlier test's leftovers must go before a screen is built.
        platform::UserDefaults::standard().removeObjectForKey(PTWheelPrefLastState);
        QDir(PTWheelFileController::pathForStoredDocumentsFolder()).removeRecursively();
        PTWheelColorPickerBridge::shared().setPhotoModeImage(QImage());
        window = std::make_unique<platform::Window>();
        root = new platform::ViewController(window.get());
        nav = new platform::NavigationController(root, window.get());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        host.nav = nav;
        platform::Application::sharedApplication()->setDelegate(&host);
        platform::URLOpener::setCaptureHook([this](const QUrl& url) { opened << url; return true; });
        screen = new PTWheelViewController(QStringLiteral("PTWheelView"), &owner);
    }

    void TearDown() override
    {
        // The hook and the delegate point into this fixture, so they are detached before anything
        // is destroyed.
        platform::URLOpener::setCaptureHook({});
        platform::Application::sharedApplication()->setDelegate(nullptr);
        settle(2);
        delete screen.data();
        window.reset();
        platform::RunLoop::main().reset();
        // Objects released with deleteLater wait for this event, which processEvents need not
        // deliver outside an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void push()
    {
        nav->pushViewController(screen, false);
        settle();
    }

    static void settle(double seconds = 1.0)
    {
        // The clock goes first, so events posted by animation callbacks are delivered in the same
        // call.
        platform::RunLoop::main().advance(seconds);
        QCoreApplication::processEvents();
    }

    void tapAt(const QPointF& windowPoint)
    {
        platform::Touch t;
        t.windowLocation = t.previousWindowLocation = windowPoint;
        window->sendTouches(platform::Touch::Phase::Began, {t});
        t.phase = platform::Touch::Phase::Ended;
        window->sendTouches(platform::Touch::Phase::Ended, {t});
    }

    // The alerts on screen now, oldest first.
    std::vector<platform::AlertView*> alerts() const
    {
        std::vector<platform::AlertView*> out;
        for (platform::AlertView* a : window->findChildren<platform::AlertView*>())
            if (a->isShown()) out.push_back(a);
        return out;
    }

    platform::AlertView* topAlert() const
    {
        const auto shown = alerts();
        return shown.empty() ? nullptr : shown.back();
    }

    // Taps a button of the alert as a finger would.
    void tapAlertButton(platform::AlertView* alert, int index)
    {
        // A failed ASSERT leaves this helper, not the calling test.
        ASSERT_NE(alert, nullptr);
        settle(0.5); // shown in full
        tapAt(alert->convertPointToWindow(alert->rectForButtonAtIndex(index).center()));
        settle();
    }

    std::unique_ptr<platform::Window> window;
    platform::ViewController* root = nullptr;
    platform::NavigationController* nav = nullptr;
    Host host;
    QObject owner;
    // Becomes null when a test deletes the screen itself, so the delete in TearDown then does
    // nothing.
    QPointer<PTWheelViewController> screen;
    QList<QUrl> opened;
};
