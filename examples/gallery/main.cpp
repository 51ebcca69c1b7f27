// pallanto-gallery: every control of the toolkit in real use, one page per family, reached from a
// list under one navigation stack. Takes --headless --script FILE like the app.
#include "GalleryPage.h"

#include "AlertView.h"
#include "Application.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "PTApplicationRouting.h"
#include "PTColorConversion.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "Window.h"

#include <cstdio>
#include <memory>

using namespace platform;

namespace {

// The root screen: the registered pages, in order; a tap pushes the page.
class GalleryRoot : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit GalleryRoot(QObject* parent) : ViewController(parent), m_pages(gallery::PageRegistry::pages())
    {
        setTitle(localizedString("Gallery"));
    }

    void loadView() override
    {
        auto* table = new TableView(QRectF(0, 0, ScreenWidth, ScreenHeight - 44));
        table->setDataSource(this);
        table->setDelegate(this);
        setView(table);
    }

    void viewWillAppear(bool) override
    {
        if (auto* table = qobject_cast<TableView*>(view()))
            for (IndexPath p : table->indexPathsForVisibleRows()) table->deselectRowAtIndexPath(p, true);
    }

    int numberOfRowsInSection(TableView&, int) override { return int(m_pages.size()); }

    TableViewCell* cellForRowAtIndexPath(TableView& table, IndexPath p) override
    {
        static const QString id = QStringLiteral("GalleryPage");
        TableViewCell* cell = table.dequeueReusableCellWithIdentifier(id);
        if (!cell) cell = new TableViewCell(TableViewCell::Style::Default, id);
        if (p.row >= 0 && p.row < int(m_pages.size())) cell->setText(localizedString(m_pages[size_t(p.row)].title));
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }

    void didSelectRowAtIndexPath(TableView&, IndexPath p) override
    {
        if (p.row < 0 || p.row >= int(m_pages.size()) || !m_pages[size_t(p.row)].make) return;
        if (ViewController* page = m_pages[size_t(p.row)].make()) {
            if (page->title().isEmpty()) page->setTitle(localizedString(m_pages[size_t(p.row)].title));
            navigationController()->pushViewController(page, true);
        }
    }

private:
    std::vector<gallery::PageInfo> m_pages;
};

// Stands in for the application delegate: a colour sent to the Color Wheel is shown in an alert (and
// printed in headless runs), and termination is announced so that pages can save their state.
class GalleryDelegate : public ApplicationDelegate, public PTApplicationRouting {
public:
    void showColorWheelMatchingColor(const Color& color, const QString& library) override
    {
        const QString hex = PTColorConversionHexStringFromColor(color);
        if (Application::sharedApplication()->options().headless)
            std::printf("wheel %s %s\n", qPrintable(hex), qPrintable(library));
        (new AlertView(localizedString("Color Wheel"),
                       localizedString("The wheel would open with the key color #%1 from %2.").arg(hex, library), nullptr,
                       localizedString("OK")))
            ->show();
    }

    void applicationWillTerminate(Application&) override
    {
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("PTGalleryWillTerminateNotification"));
    }

    void applicationDidFinishLaunching(Application&) override
    {
        m_window = std::make_unique<Window>();
        auto* nav = new NavigationController(new GalleryRoot(m_window.get()), m_window.get());
        m_navigation = nav;
        m_window->setRootViewController(nav);
        m_window->makeKeyAndVisible();
    }

    NavigationController* navigationController() override { return m_navigation; }

private:
    std::unique_ptr<Window> m_window;
    NavigationController* m_navigation = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    return Application::main(argc, argv, QStringLiteral("Pallanto Gallery"), [] { return std::make_unique<GalleryDelegate>(); });
}
