#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <optional>

#include "Application.h"
#include "Color.h"
#include "NavigationController.h"
#include "PTColorPicker.h"
#include "RunLoop.h"
#include "UserDefaults.h"
#include "ViewController.h"
#include "Window.h"

// An application delegate with a window and its navigation stack, as the picker is presented on it.
class PickerTestDelegate : public platform::ApplicationDelegate {
public:
    PickerTestDelegate()
    {
        window = std::make_unique<platform::Window>();
        root = new platform::ViewController(window.get());
        navigation = new platform::NavigationController(root, window.get());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    platform::NavigationController* navigationController() override { return navigation; }

    std::unique_ptr<platform::Window> window;
    platform::ViewController* root = nullptr;
    platform::NavigationController* navigation = nullptr;
};

// Each test starts with no picker, no stored settings and a window to present on.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PTColorPicker::invalidateSharedColorPicker();
        platform::UserDefaults::standard().removeObjectForKey(QStringLiteral("Last Color Picker Mode"));
        delegate = std::make_unique<PickerTestDelegate>();
        platform::Application::sharedApplication()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        PTColorPicker::invalidateSharedColorPicker();
        platform::Application::sharedApplication()->setDelegate(nullptr);
        delegate.reset();
    }
    // Lets the run loop's clock run on, so that slides and fades end.
    static void settle(double seconds = 1.0) { platform::RunLoop::main().advance(seconds); }

    std::unique_ptr<PickerTestDelegate> delegate;
};

// A colour as "RRGGBB" (nothing as "none"), so that failures read as colours.
inline std::string hex(const std::optional<platform::Color>& c)
{
    if (!c) return "none";
    char buf[16];
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c->red), byte(c->green), byte(c->blue));
    return buf;
}
