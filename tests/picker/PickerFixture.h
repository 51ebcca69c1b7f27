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
#include "View.h"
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

// Touches as the window delivers them, at points of a view.
inline platform::Touch touchIn(const platform::View* view, QPointF local, platform::Touch::Phase phase, int id = 1)
{
    platform::Touch t;
    t.id = id;
    t.phase = phase;
    t.windowLocation = t.previousWindowLocation = view->convertPointToWindow(local);
    return t;
}

inline void tapIn(platform::Window& window, const platform::View* view, QPointF local)
{
    window.sendTouches(platform::Touch::Phase::Began, {touchIn(view, local, platform::Touch::Phase::Began)});
    window.sendTouches(platform::Touch::Phase::Ended, {touchIn(view, local, platform::Touch::Phase::Ended)});
}

// Two fingers landing together on the diagonal about a centre, city-block distance `from`, and lifting
// together at `to`.
inline void pinchIn(platform::Window& window, const platform::View* view, QPointF centre, double from, double to)
{
    using Phase = platform::Touch::Phase;
    auto fingers = [&](double d, Phase phase) {
        return platform::TouchSet{touchIn(view, centre - QPointF(d / 4, d / 4), phase, 1),
                                  touchIn(view, centre + QPointF(d / 4, d / 4), phase, 2)};
    };
    window.sendTouches(Phase::Began, fingers(from, Phase::Began));
    window.sendTouches(Phase::Moved, fingers(to, Phase::Moved));
    window.sendTouches(Phase::Ended, fingers(to, Phase::Ended));
}

// A view drawn as the window draws it, at a scale.
inline QImage renderView(QWidget& view, qreal scale = 1.0)
{
    QImage canvas((QSizeF(view.size()) * scale).toSize(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::black);
    view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    return canvas;
}

// The pixel at a point given in points, as "RRGGBB".
inline std::string pixelAt(const QImage& image, QPointF p)
{
    const qreal s = image.devicePixelRatio();
    const QColor c = image.pixelColor(static_cast<int>(std::floor(p.x() * s)), static_cast<int>(std::floor(p.y() * s)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.red(), c.green(), c.blue());
    return buf;
}

// A picker presented over the test window, settled.
inline PTColorPicker* presentPicker(const std::optional<platform::Color>& color)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    picker->showWithColor(color);
    platform::RunLoop::main().advance(1);
    return picker;
}
