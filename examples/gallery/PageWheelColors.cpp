// A wheel with its colours list and colour detail, as the wheel screen reaches them: "Colors" pushes
// the list of the wheel's colours; rows lead to the detail screen, its library choice and value picker.
// The wheel starts in the Triadic scheme with one colour added to the scheme's, so every kind of row shows.
//
// In window points: the wheel fills x 30-290, y 44-304; the buttons lie in the row y 312-342:
// "Scheme" at x 10-100, "Add" at 115-205, "Colors" at 220-310. The state line starts at y 350.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Label.h"
#include "Localization.h"
#include "NavigationController.h"
#include "PTWheel.h"
#include "PTWheelBackgroundView.h"
#include "PTWheelColorsListViewController.h"
#include "View.h"

#include <QPointer>

using platform::Color;

namespace {

class WheelColorsPage : public platform::ViewController, private PTWheelDelegate {
public:
    WheelColorsPage() { setTitle(platform::localizedString("Wheel colours")); }

    void viewDidLoad() override
    {
        platform::View* root = view();
        root->setBackgroundColor(Color::white(0.2f));
        auto* background = new PTWheelBackgroundView(QRectF(30, 0, 260, 260));
        background->setBackgroundColor(Color::white(0.12f));
        root->addSubview(background);
        m_wheel = new PTWheel(QRectF(30, 0, 260, 260));
        m_wheel->setDelegate(this);
        m_wheel->setColorScheme(PTWheelColorSchemeTriadic);
        m_wheel->setWheelAngle(24);
        // A third colour beside the scheme's two, paler, where the key stands.
        if (const PTWheelColorRef added = m_wheel->addColor()) {
            added->setSaturation(55);
            added->setOffsetPosition(1);
        }
        root->addSubview(m_wheel);

        gallery::addButton(root, QRectF(10, 268, 90, 30), "Scheme", [this] {
            int index = 0;
            for (int i = 0; i < 6; ++i)
                if (PTWheel::colorSchemeForIndex(i) == m_wheel->colorScheme()) index = i;
            m_wheel->setColorSchemeWithIndex((index + 1) % 6);
            showState();
        });
        gallery::addButton(root, QRectF(115, 268, 90, 30), "Add", [this] {
            m_wheel->addColor();
            m_wheel->update();
            showState();
        });
        gallery::addButton(root, QRectF(220, 268, 90, 30), "Colors", [this] { showColors(); });

        m_state = new platform::Label(QRectF(8, 306, 304, 100));
        m_state->setBackgroundColor(Color::clearColor());
        m_state->setTextColor(Color::whiteColor());
        m_state->setFont(platform::systemFontOfSize(12));
        m_state->setNumberOfLines(0);
        root->addSubview(m_state);
        showState();
    }

    void viewWillAppear(bool animated) override
    {
        ViewController::viewWillAppear(animated);
        if (m_wheel) m_wheel->update();
        showState();
    }

private:
    void showColors()
    {
        // Made once and kept by this page, as the wheel screen keeps its list.
        if (!m_list) m_list = new PTWheelColorsListViewController(QStringLiteral("PTWheelColorsListView"), this);
        m_list->setColorWheel(m_wheel);
        navigationController()->pushViewController(m_list, true);
    }

    void colorWheelDidChangeWheelAngle(PTWheel&) override { showState(); }
    void colorWheelDidChangeColorScheme(PTWheel&) override { showState(); }
    void colorWheelDidChangeSelectedColor(PTWheel&) override { showState(); }
    void colorWheelDidChangeSaturation(PTWheel&) override { showState(); }

    void showState()
    {
        if (!m_state || !m_wheel) return;
        QStringList names;
        for (const PTWheelColorRef& c : m_wheel->colors()) names << c->name();
        const PTWheelColorRef selected = m_wheel->selectedColor();
        m_state->setText(platform::localizedString("%1, %2 colours: %3\nSelected: %4")
                             .arg(m_wheel->colorSchemeAsLocalizedString())
                             .arg(m_wheel->numberOfColors())
                             .arg(names.join(QStringLiteral(", ")))
                             .arg(selected ? selected->name() : platform::localizedString("none")));
    }

    PTWheel* m_wheel = nullptr;
    platform::Label* m_state = nullptr;
    QPointer<PTWheelColorsListViewController> m_list;
};

const gallery::PageRegistrar registrar("Wheel colours", 495, [] { return new WheelColorsPage; });

} // namespace
