#pragma once
// A window with a navigation stack holding a wheel screen stand-in, its wheel and the colours list,
// the name lookups on the manual clock against two small libraries, and functions that tap, read rows and
// let the lookups finish.

#include <gtest/gtest.h>

#include "Animation.h"
#include "Label.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "PTPreferenceKeys.h"
#include "PTSwatchLibraryController.h"
#include "PTWheel.h"
#include "PTWheelColorDetailViewController.h"
#include "PTWheelColorsListTableViewCell.h"
#include "PTWheelColorsListViewController.h"
#include "RunLoop.h"
#include "SegmentedControl.h"
#include "TableView.h"
#include "UserDefaults.h"
#include "Window.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace wheelcolors_test {

inline const QString kLibrary = QStringLiteral("HTML Colors");
inline const QString kOtherLibrary = QStringLiteral("Web Safe Colors");

// The wheel screen's part: it owns the wheel and keeps the list.
class WheelScreen : public platform::ViewController, public PTWheelDelegate {
public:
    explicit WheelScreen(QObject* parent) : ViewController(parent) { setTitle(QStringLiteral("Wheel")); }
    void loadView() override
    {
        auto* v = new platform::View(QRectF(0, 0, 320, 416));
        wheel = new PTWheel(QRectF(0, 0, 320, 320), v);
        wheel->setDelegate(this);
        setView(v);
    }
    void colorWheelDidChangeSelectedColor(PTWheel&) override { ++selectedColorChanges; }
    PTWheel* wheel = nullptr;
    int selectedColorChanges = 0;
};

class WheelColorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::RunLoop::main().reset();
        const QString folder = platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries/");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : {kLibrary, kOtherLibrary}) {
            QFile::remove(folder + name + ".plist");
            ASSERT_TRUE(QFile::copy(QStringLiteral(PALLANTO_SOURCE_DIR "/tests/wheel/fixtures/") + name + ".plist", folder + name + ".plist"));
        }
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
        platform::UserDefaults::standard().removeObjectForKey(PTWheelColorListPrefLastDetailMode);
        screen = new WheelScreen(&window);
        nav = new platform::NavigationController(screen, &window);
        window.setRootViewController(nav);
        screen->view();
        wheel = screen->wheel;
        wheel->setSwatchLibrary(kLibrary);
        wheel->setColorScheme(PTWheelColorSchemeTriadic);
        list = new PTWheelColorsListViewController(QStringLiteral("PTWheelColorsListView"), screen);
        list->setColorWheel(wheel);
    }
    void TearDown() override
    {
        platform::RunLoop::main().advance(2.0);
        platform::RunLoop::main().reset();
    }

    void pushList()
    {
        nav->pushViewController(list, false);
        settle();
    }
    // Runs animations to their ends.
    static void settle(double seconds = 1.0) { platform::RunLoop::main().advance(seconds); }
    // Lets the lookups' spool pass and their background rankings report.
    static void finishLookups()
    {
        platform::RunLoop::main().advance(0.05);
        ASSERT_TRUE(platform::RunLoop::main().waitForBackgroundWork(30000));
        platform::RunLoop::main().advance(0);
    }
    static QString nearest(PTWheel& w, const PTWheelColorRef& c, const QString& library = kLibrary)
    {
        return PTSwatchLibraryController::sharedLibraryController()->nameOfColorClosestToColor(*w.previewColorForWheelColor(c), library);
    }

    // Adds colours until the wheel holds n (the scheme's own included).
    void fillWheel(int n)
    {
        while (wheel->numberOfColors() < n) {
            const PTWheelColorRef c = wheel->addColor();
            ASSERT_TRUE(c);
            // Spread them over saturations so that their library names differ.
            c->setSaturation(float((wheel->numberOfColors() * 37) % 100));
            c->setOffsetPosition((wheel->numberOfColors() % 3) - 1);
        }
    }

    // A finger down and up on a point of a view (in its own points), as the window delivers it.
    static void tapView(platform::View* v, const QPointF& p)
    {
        platform::Touch t;
        t.id = 1;
        t.windowLocation = t.previousWindowLocation = v->convertPointToWindow(p);
        t.timestamp = platform::RunLoop::main().now();
        v->touchesBegan({t});
        t.phase = platform::Touch::Phase::Ended;
        v->touchesEnded({t});
        platform::RunLoop::main().advance(0);
    }
    static void tapSegment(platform::SegmentedControl* control, int segment)
    {
        tapView(control, control->rectForSegment(segment).center());
    }

    platform::TableView* table() { return list->listView(); }
    PTWheelColorsListTableViewCell* cell(int row)
    {
        return qobject_cast<PTWheelColorsListTableViewCell*>(table()->cellForRowAtIndexPath(platform::IndexPath(0, row)));
    }
    // "Name/second line" of each visible row.
    QString rows()
    {
        QStringList out;
        for (const platform::IndexPath& p : table()->indexPathsForVisibleRows()) {
            PTWheelColorsListTableViewCell* c = cell(p.row);
            out << (c ? c->text() + QLatin1Char('/') + c->subtitleLabel()->text() : QStringLiteral("?"));
        }
        return out.join(QLatin1Char('|'));
    }
    int keyRow() const
    {
        return int(std::find(wheel->colors().begin(), wheel->colors().end(), wheel->keyColor()) - wheel->colors().begin());
    }
    // The rows a list in detail mode 0 shows for the wheel's colours.
    QString plainRows() const
    {
        QStringList out;
        for (const PTWheelColorRef& c : wheel->colors()) out << c->name() + QLatin1Char('/');
        return out.join(QLatin1Char('|'));
    }
    QString colorNames() const
    {
        QStringList out;
        for (const PTWheelColorRef& c : wheel->colors()) out << c->name();
        return out.join(QLatin1Char('|'));
    }

    platform::Window window;
    platform::NavigationController* nav = nullptr;
    WheelScreen* screen = nullptr;
    PTWheel* wheel = nullptr;
    PTWheelColorsListViewController* list = nullptr;
};

} // namespace wheelcolors_test
