// The colour wheel: turning it, saturating and selecting colours, the spin lock, the mode and scheme
// switches and adding a colour. The two lines at the bottom tell the wheel's state, so that a script can
// check what its touches did in a shot.
//
// In window points (the page starts below the 44-point bar): the wheel fills x 0-320, y 44-364, its
// centre at (160, 204) and its rim 138 points from it; the key of the new wheel sits on the rim at
// 3 o'clock, (298, 204). The controls lie in the row y 368-398: the mode segments RYB | RGB at x 4-84,
// "Spin" at 88-148, "Scheme" at 152-232, "Add" at 236-316. The state lines start at y 400.
// "drag 298 204 160 66" turns the key to 12 o'clock; "tap 118 383" locks the spin.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Label.h"
#include "Localization.h"
#include "PTWheel.h"
#include "PTWheelBackgroundView.h"
#include "SegmentedControl.h"
#include "View.h"

using platform::Color;

namespace {

class WheelPage : public platform::ViewController, private PTWheelDelegate {
public:
    WheelPage() { setTitle(platform::localizedString("Color wheel")); }

    void viewDidLoad() override
    {
        platform::View* root = view();
        root->setBackgroundColor(Color::white(0.2f));

        auto* background = new PTWheelBackgroundView(QRectF(0, 0, 320, 320));
        background->setBackgroundColor(Color::white(0.12f));
        root->addSubview(background);
        m_wheel = new PTWheel(QRectF(0, 0, 320, 320));
        m_wheel->setDelegate(this);
        root->addSubview(m_wheel);

        m_mode = new platform::SegmentedControl(QStringList{platform::localizedString("RYB"), platform::localizedString("RGB")});
        m_mode->setFrame(QRectF(4, 324, 80, 30));
        m_mode->setSelectedSegmentIndex(m_wheel->mode());
        m_mode->addTarget(this, [this](QObject* sender) { m_wheel->setModeWithControl(sender); },
                          platform::Control::EventValueChanged);
        root->addSubview(m_mode);

        gallery::addButton(root, QRectF(88, 324, 60, 30), "Spin", [this] { m_wheel->setSpinMode(m_wheel->spinMode() == 1 ? 0 : 1); });
        gallery::addButton(root, QRectF(152, 324, 80, 30), "Scheme", [this] {
            // None to Triadic, as the wheel screen's scheme picker offers them.
            int index = 0;
            for (int i = 0; i < 6; ++i)
                if (PTWheel::colorSchemeForIndex(i) == m_wheel->colorScheme()) index = i;
            m_wheel->setColorSchemeWithIndex((index + 1) % 6);
        });
        gallery::addButton(root, QRectF(236, 324, 80, 30), "Add", [this] {
            if (const auto added = m_wheel->addColor()) m_wheel->setSelectedColor(added);
            showState();
        });

        m_state = new platform::Label(QRectF(6, 356, 308, 56));
        m_state->setBackgroundColor(Color::clearColor());
        m_state->setTextColor(Color::whiteColor());
        m_state->setFont(platform::systemFontOfSize(12));
        m_state->setNumberOfLines(3);
        root->addSubview(m_state);
        showState();
    }

private:
    void colorWheelDidChangeWheelAngle(PTWheel&) override { showState(); }
    void colorWheelDidChangeMode(PTWheel&) override
    {
        m_mode->setSelectedSegmentIndex(m_wheel->mode());
        showState();
    }
    void colorWheelDidChangeColorScheme(PTWheel&) override { showState(); }
    void colorWheelDidChangeSelectedColor(PTWheel&) override { showState(); }
    void colorWheelDidChangeSpinMode(PTWheel&) override { showState(); }
    void colorWheelDidChangeSaturation(PTWheel&) override { showState(); }

    void showState()
    {
        if (!m_state) return;
        const PTWheelColorRef selected = m_wheel->selectedColor();
        const QString first = QStringLiteral("%1 %2, angle %3, spin %4, %5 colours")
                                  .arg(m_wheel->colorSchemeAsLocalizedString(),
                                       m_wheel->mode() == PTWheelModeRGB ? QStringLiteral("RGB") : QStringLiteral("RYB"),
                                       QString::number(double(m_wheel->wheelAngle()), 'f', 1),
                                       m_wheel->spinMode() == 1 ? platform::localizedString("locked") : platform::localizedString("free"),
                                       QString::number(m_wheel->numberOfColors()));
        const QString second = selected
            ? QStringLiteral("%1: saturation %2, brightness %3")
                  .arg(selected->name(),
                       QString::number(double(m_wheel->absoluteSaturationOfColor(selected)), 'f', 1),
                       QString::number(double(m_wheel->absoluteBrightnessOfColor(selected)), 'f', 1))
            : platform::localizedString("No colour selected");
        m_state->setText(first + QLatin1Char('\n') + second);
    }

    PTWheel* m_wheel = nullptr;
    platform::SegmentedControl* m_mode = nullptr;
    platform::Label* m_state = nullptr;
};

const gallery::PageRegistrar registrar("Color wheel", 490, [] { return new WheelPage; });

} // namespace
