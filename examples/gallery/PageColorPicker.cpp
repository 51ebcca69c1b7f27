// The shared colour picker, opened from a well: a tap on the well opens the picker with the well's
// colour; "Done" puts the picker's colour into the well and names it in the line below, so a script can
// drive every mode and check what came back in a shot.
//
// In window points: the well spans x 60-260, y 80-160; "Open with show" (no new original colour) sits
// at y 176-212; the reported colour's line starts at y 232.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "PTColorConversion.h"
#include "PTColorPicker.h"
#include "PTSwatchWellControl.h"

using platform::Color;

namespace {

class ColorPickerPage : public platform::ViewController, public PTColorPickerDelegate {
public:
    ColorPickerPage() { setTitle(platform::localizedString("Color picker")); }

    void viewDidLoad() override
    {
        platform::View* root = view();
        root->setBackgroundColor(Color::white(0.3f));
        gallery::addCaption(root, QRectF(10, 4, 300, 28), platform::localizedString("Tap the well to choose a colour"))
            ->setTextColor(Color::white(0.9f));
        m_well = new PTSwatchWellControl(QRectF(60, 36, 200, 80));
        m_well->setAccessibleName(platform::localizedString("Colour to choose"));
        m_well->setColor(Color(0.85f, 0.45f, 0.1f));
        m_well->addTarget(this, [this](QObject*) { openPicker(true); }, platform::Control::EventTouchUpInside);
        root->addSubview(m_well);
        gallery::addButton(root, QRectF(60, 132, 200, 36), "Open with show", [this] { openPicker(false); });
        m_reported = gallery::addCaption(root, QRectF(10, 188, 300, 44), platform::localizedString("Nothing reported yet"));
        m_reported->setTextColor(Color::whiteColor());
    }

    void colorPickerDidSetColor(PTColorPicker&, const std::optional<Color>& color) override
    {
        if (color) m_well->setColor(*color);
        m_reported->setText(platform::localizedString("Reported: %1").arg(color ? PTColorConversionHexStringFromColor(color)
                                                                                 : platform::localizedString("none")));
    }

private:
    void openPicker(bool withColor)
    {
        PTColorPicker* picker = PTColorPicker::sharedColorPicker();
        picker->setDelegate(this);
        if (withColor) picker->showWithColor(m_well->color());
        else picker->show();
    }

    PTSwatchWellControl* m_well = nullptr;
    platform::Label* m_reported = nullptr;
};

const gallery::PageRegistrar registrar("Color picker", 700, [] { return new ColorPickerPage; });

} // namespace
