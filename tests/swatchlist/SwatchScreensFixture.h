/*
 * Sets up and clears away the surroundings each swatch list test runs in. A test may first install
 * small libraries, then shows the list screen, and from there works on the list pointer and the
 * names it reports. Much of the state belongs to the process, such as defaults, picker, library
 * store, application delegate and library files on disk, so the teardown resets it in a fixed
 * order and no test sees what another left.
 */
#pragma once
// A window with the application's navigation stack, a stand-in for the delegate's routing to the
// wheel, and small libraries of our own put in place of shipped ones.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

#include "Application.h"
#include "NavigationController.h"
#include "PTApplicationRouting.h"
#include "PTColorConversion.h"
#include "PTColorPicker.h"
#include "PTPreferenceKeys.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchLibraryImporter.h"
#include "PTSwatchListViewController.h"
#include "PropertyList.h"
#include "RunLoop.h"
#include "UserDefaults.h"
#include "Window.h"

// Inline because this header may be included by several source files of one program.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace swatchtest {

inline const QString kCoated = QString::fromUtf8("PANTONE\u00AE solid coated");
inline const QString kGoeCoated = QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated");
inline const QString kWebSafe = QStringLiteral("Web Safe Colors");
inline const QString kHtml = QStringLiteral("HTML Colors");

// The record is kept apart from the name so that a test can list a name that has no colour data.
struct Swatch {
    QString name;
    QVariantMap record; // empty: a name without a record
};

// Channels are whole numbers from 0 to 255, stored under the keys a colour record uses.
inline QVariantMap rgb(int r, int g, int b) { return {{"Red", r}, {"Green", g}, {"Blue", b}}; }

// Requests for the colour wheel are only noted in a list, as a hex colour and a library, and no
// wheel screen opens.
class Delegate : public platform::ApplicationDelegate, public PTApplicationRouting {
public:
    Delegate()
    {
        // The window comes first because both controllers are constructed with it.
        window = std::make_unique<platform::Window>();
        root = new platform::ViewController(window.get());
        navigation = new platform::NavigationController(root, window.get());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    platform::NavigationController* navigationController() override { return navigation; }
    void showColorWheelMatchingColor(const platform::Color& color, const QString& library) override
    {
        routed.emplace_back(PTColorConversionHexStringFromColor(color), library);
    }

    std::unique_ptr<platform::Window> window;
    platform::ViewController* root = nullptr;
    platform::NavigationController* navigation = nullptr;
    std::vector<std::pair<QString, QString>> routed;
};

class SwatchScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A library saved by an earlier test would otherwise be restored in place of the first
        // one.
        platform::UserDefaults::standard().removeObjectForKey(PTSwatchPrefLastLibrary);
        delegate = std::make_unique<Delegate>();
        platform::Application::sharedApplication()->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        // Lets animations and delayed calls finish while the objects they refer to still exist.
        settle(5);
        // The picker may still have the list as its delegate, so it goes before the list is
        // deleted.
        PTColorPicker::invalidateSharedColorPicker();
        for (const QString& id : PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers())
            QFile::remove(PTSwatchLibraryImporter::userLibraryPath(id));
        // Has to follow the removal of the files. The store then drops the colours it loaded from
        // them and reads afresh in the next test.
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
        // The application was given a plain pointer, so it must let go before the object is
        // destroyed.
        platform::Application::sharedApplication()->setDelegate(nullptr);
        delegate.reset(); // the window takes the screens' views with it
        // Deleting by hand also takes the list from its owner, so it is not deleted twice. A test
        // that never showed the list has null here, which delete accepts.
        delete list;
        // Objects given to deleteLater wait for an event loop, and none runs here, so their
        // deletion is forced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Moves the run loop forward by this many seconds, so that timed work due within them is
    // carried out.
    static void settle(double seconds = 1.0) { platform::RunLoop::main().advance(seconds); }

    // Puts a library of these swatches in place of `identifier`.
    static void useLibrary(const QString& identifier, const std::vector<Swatch>& swatches)
    {
        QVariantList names;
        QVariantMap info;
        for (const Swatch& s : swatches) {
            names << s.name;
            // Every name is listed, but one without a record gets no entry in the colour data. If
            // a name occurs twice, the later record replaces the earlier one.
            if (!s.record.isEmpty()) info.insert(s.name, s.record);
        }
        // A failed assertion leaves only this helper. The test goes on and is marked as failed.
        ASSERT_TRUE(PTSwatchLibraryImporter::installLibrary({{"Color Names", names}, {"Color Info", info}}, identifier));
    }

    // The list screen, pushed on the stack as the application shows it.
    PTSwatchListViewController* showList()
    {
        list = new PTSwatchListViewController(QStringLiteral("PTSwatchListView"), &owner);
        delegate->navigation->pushViewController(list, false);
        settle();
        return list;
    }

    // Needs the list to have been shown first, since the pointer is null until then.
    QStringList names() { return list->colorNames(); }

    std::unique_ptr<Delegate> delegate;
    QObject owner;
    PTSwatchListViewController* list = nullptr;
};

} // namespace swatchtest
