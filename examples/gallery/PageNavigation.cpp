// Navigation: a title view, Edit/Done on the right, pushes that show the back title, a modal screen
// wrapped in its own navigation bar with Cancel and Save, and a toolbar whose items change with a fade.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "BarButtonItem.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Switch.h"
#include "Toolbar.h"

#include <QPainter>
#include <QPointer>

using namespace platform;

namespace {

// A title view: a colour chip and the level's name.
class LevelTitle : public View {
public:
    LevelTitle(int level, QWidget* parent = nullptr) : View(QRectF(0, 0, 140, 30), parent), m_level(level) {}
    void drawRect(QPainter& p, const QRectF&) override
    {
        // The hue goes round in six steps: level 1 gives 1/6, level 6 gives 0, and level 7 has the
        // colour of level 1 again.
        const Color chip = Color::hsb(float(m_level % 6) / 6.0f, 0.8f, 0.9f);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(chip.toQColor());
        p.drawEllipse(QRectF(4, 7, 16, 16));
        QFont f;
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The chip spans x from 4 to 20, so text starting at 26 leaves a gap of 6.
        p.drawText(QRectF(26, 0, width() - 26, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   localizedString("Level %1").arg(m_level));
    }

private:
    int m_level;
};

// Both buttons end in close(), which writes the outcome into a label owned by the presenting page
// and then dismisses the sheet. Save stores nothing; it differs from Cancel only in the word
// reported.
class ModalSheet : public ViewController {
public:
    explicit ModalSheet(Label* report) : m_report(report) { setTitle(localizedString("Modal")); }
    void viewDidLoad() override
    {
        view()->setBackgroundColor(Color::white(0.93f));
        gallery::addCaption(view(), QRectF(20, 40, 280, 80), localizedString("Presented over everything, with its own bar."));
        auto* cancel = new BarButtonItem(BarButtonItem::SystemItem::Cancel);
        auto* save = new BarButtonItem(BarButtonItem::SystemItem::Save);
        QObject::connect(cancel, &BarButtonItem::triggered, this, [this] { close("Cancel"); });
        QObject::connect(save, &BarButtonItem::triggered, this, [this] { close("Save"); });
        navigationItem()->setLeftBarButtonItem(cancel);
        navigationItem()->setRightBarButtonItem(save);
    }

private:
    void close(const char* how)
    {
        // The word serves as the key for translation as well, so it is translated before it goes
        // into the sentence. Without a label the sheet still closes.
        if (m_report) m_report->setText(localizedString("Modal closed with %1").arg(localizedString(how)));
        dismissModalViewController(true);
    }
    // The label belongs to another screen. QPointer turns null when that label is destroyed, which
    // is what close() tests for.
    QPointer<Label> m_report;
};

// Each level is a separate page with its own editing flag, toolbar items and caption. What the
// navigation bar shows is set in the constructor, before the view loads; the caption, the buttons
// and the toolbar items wait for viewDidLoad.
class NavigationPage : public ViewController {
public:
    explicit NavigationPage(int level = 1) : m_level(level)
    {
        setTitle(localizedString("Level %1").arg(level));
        navigationItem()->setTitleView(new LevelTitle(level));
        // The next screen's back button says where it goes.
        navigationItem()->setBackBarButtonItem(new BarButtonItem(localizedString("L%1").arg(level)));
        // Kept in a member because toggleEditing() changes the title and style of this same item
        // instead of putting another in its place.
        m_edit = new BarButtonItem(BarButtonItem::SystemItem::Edit, this);
        QObject::connect(m_edit, &BarButtonItem::triggered, this, [this] { toggleEditing(); });
        navigationItem()->setRightBarButtonItem(m_edit);
    }

    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::white(0.85f));
        m_status = gallery::addCaption(v, QRectF(10, 10, 300, 44), localizedString("Not editing"));
        gallery::addButton(v, QRectF(20, 64, 280, 40), "Push next level", [this] {
            // The new page gets its level from this one, so level 1 pushes level 2, with no limit
            // here.
            navigationController()->pushViewController(new NavigationPage(m_level + 1), true);
        });
        gallery::addButton(v, QRectF(20, 114, 280, 40), "Present modal screen", [this] {
            // The wrapper supplies the bar in which the sheet's Cancel and Save items appear. The
            // sheet gets m_status so that it can report back here.
            auto* wrapper = new NavigationController(new ModalSheet(m_status));
            presentModalViewController(wrapper, true);
        });
        gallery::addButton(v, QRectF(20, 164, 280, 40), "Toggle toolbar", [this] {
            NavigationController* nav = navigationController();
            // The state is read from the navigation controller each time. A copy kept in the page
            // could go stale, since the other levels on the same controller can toggle the toolbar
            // too.
            nav->setToolbarHidden(!nav->isToolbarHidden(), false);
        });
        gallery::addButton(v, QRectF(20, 214, 280, 40), "Change toolbar items", [this] {
            // Flipped first, because items() reads the flag to choose the set it builds.
            m_alternate = !m_alternate;
            setToolbarItems(items(), true);
        });
        gallery::addButton(v, QRectF(20, 264, 280, 40), "Pop to root", [this] { navigationController()->popToRootViewController(true); });
        setToolbarItems(items(), false);
    }

private:
    // Makes new bar items on each call but puts the same switch into the first set as long as that
    // switch is alive, so its position can outlast a change of items.
    QList<BarButtonItem*> items()
    {
        auto flex = [] { return new BarButtonItem(BarButtonItem::SystemItem::FlexibleSpace); };
        // The switch is a control in the bar: it fades out where it stood when the items change.
        if (!m_toolbarSwitch) m_toolbarSwitch = new Switch(QRectF(0, 0, 94, 27));
        // The two flexible spaces share the spare width, which pushes First and Second to the
        // edges and leaves the switch between them.
        if (!m_alternate)
            return {new BarButtonItem(localizedString("First")), flex(), new BarButtonItem(m_toolbarSwitch.data()), flex(),
                    new BarButtonItem(localizedString("Second"), BarButtonItem::Style::Plain)};
        // Equal flexible spaces on both sides keep Done in the middle.
        return {flex(), new BarButtonItem(BarButtonItem::SystemItem::Done), flex()};
    }

    void toggleEditing()
    {
        // The flag flips first; title, style and caption are then all derived from it, so they
        // cannot disagree.
        m_editing = !m_editing;
        m_edit->setTitle(BarButtonItem::titleForSystemItem(m_editing ? BarButtonItem::SystemItem::Done : BarButtonItem::SystemItem::Edit));
        m_edit->setStyle(m_editing ? BarButtonItem::Style::Done : BarButtonItem::Style::Bordered);
        m_status->setText(m_editing ? localizedString("Editing") : localizedString("Not editing"));
    }

    int m_level;
    bool m_editing = false;
    bool m_alternate = false;
    // A QPointer, so that if the switch is destroyed along with a bar item, items() sees null and
    // makes another.
    QPointer<Switch> m_toolbarSwitch;
    BarButtonItem* m_edit = nullptr;
    Label* m_status = nullptr;
};

// The gallery enters at level 1; deeper levels are reached only by pushing.
gallery::PageRegistrar registrar("Navigation and bars", 10, [] { return new NavigationPage(1); });

} // namespace
