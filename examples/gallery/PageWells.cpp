// The swatch wells in every look: button, flat (framed or not), striped, search wells over light, dark
// and no colour, and plain wells with their key and selection marks. A tap on the "Next colours" well
// moves every well on to the next palette; the line at the bottom names the last well touched and the
// event it sent, so that a script can check both in a shot.
//
// In window points (the page starts below the 44-point bar): the rows of wells span y 72-112 (button),
// 148-188 (flat), 224-264 (search) and 300-342 (well views); the three columns of well controls span
// x 10-100, 115-205 and 220-310; the event line starts at y 356. "tap 55 92" steps the palette.
#include "GalleryPage.h"

#include "Control.h"
#include "Label.h"
#include "Localization.h"
#include "PTSwatchWellControl.h"
#include "PTSwatchWellSearchControl.h"
#include "PTSwatchWellView.h"
#include "View.h"

#include <array>
#include <vector>

using platform::Color;

namespace {

// Palettes the wells step through: a main colour, a light one, a dark one and three stripes.
struct Palette {
    Color main, light, dark;
    std::array<Color, 3> stripes;
};

const std::array<Palette, 3> kPalettes = {{
    {Color(0.90f, 0.35f, 0.10f), Color(0.95f, 0.90f, 0.60f), Color(0.10f, 0.20f, 0.50f),
     {Color(0.85f, 0.10f, 0.10f), Color(0.10f, 0.70f, 0.25f), Color(0.15f, 0.25f, 0.85f)}},
    {Color(0.20f, 0.60f, 0.45f), Color(1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 0.0f),
     {Color(1.0f, 0.85f, 0.0f), Color(1.0f, 0.5f, 0.0f), Color(0.6f, 0.0f, 0.3f)}},
    {Color(0.55f, 0.25f, 0.70f), Color(0.6f, 0.6f, 0.6f), Color(0.35f, 0.05f, 0.05f),
     {Color(0.2f, 0.2f, 0.2f), Color(0.5f, 0.5f, 0.5f), Color(0.8f, 0.8f, 0.8f)}},
}};

class WellsPage : public platform::ViewController {
public:
    WellsPage() { setTitle(platform::localizedString("Swatch wells")); }

    void viewDidLoad() override
    {
        platform::View* root = view();
        root->setBackgroundColor(Color::white(0.3f));

        qreal y = 8;
        heading(root, y, "Button");
        m_next = control<PTSwatchWellControl>(root, QRectF(10, y, 90, 40), "Next colours");
        m_striped = control<PTSwatchWellControl>(root, QRectF(115, y, 90, 40), "Striped button");
        m_emptyButton = control<PTSwatchWellControl>(root, QRectF(220, y, 90, 40), "Empty button");
        y += 56;

        heading(root, y, "Flat");
        m_framed = control<PTSwatchWellControl>(root, QRectF(10, y, 90, 40), "Flat with frame");
        m_framed->setRendersAsButton(false);
        m_unframed = control<PTSwatchWellControl>(root, QRectF(115, y, 90, 40), "Flat without frame");
        m_unframed->setRendersAsButton(false);
        m_unframed->setDrawsFrame(false);
        m_flatStriped = control<PTSwatchWellControl>(root, QRectF(220, y, 90, 40), "Flat striped");
        m_flatStriped->setRendersAsButton(false);
        y += 56;

        heading(root, y, "Search");
        m_searchLight = control<PTSwatchWellSearchControl>(root, QRectF(10, y, 90, 40), "Search, light colour");
        m_searchDark = control<PTSwatchWellSearchControl>(root, QRectF(115, y, 90, 40), "Search, dark colour");
        m_searchNone = control<PTSwatchWellSearchControl>(root, QRectF(220, y, 90, 40), "Search, no colour");
        y += 56;

        heading(root, y, "Well views");
        const qreal size = 42;
        for (int i = 0; i < 6; ++i) {
            auto* well = new PTSwatchWellView(QRectF(10 + i * (size + 10), y, size, size));
            well->setDrawsKeyIndicator(i % 3 != 1);
            well->setDrawsSelectionIndicator(i % 3 != 0);
            root->addSubview(well);
            m_views.push_back(well);
        }
        y += size + 14;

        m_status = new platform::Label(QRectF(10, y, 300, 40));
        m_status->setBackgroundColor(Color::clearColor());
        m_status->setTextColor(Color::whiteColor());
        m_status->setNumberOfLines(2);
        m_status->setText(platform::localizedString("Touch a well"));
        root->addSubview(m_status);

        m_next->addTarget(this, [this](QObject*) { showPalette(m_palette + 1); }, platform::Control::EventTouchUpInside);
        showPalette(0);
    }

private:
    void heading(platform::View* root, qreal& y, const char* text)
    {
        auto* label = new platform::Label(QRectF(10, y, 300, 16));
        label->setBackgroundColor(Color::clearColor());
        label->setText(platform::localizedString(text));
        label->setTextColor(Color::white(0.85f));
        label->setFont(platform::boldSystemFontOfSize(13));
        root->addSubview(label);
        y += 20;
    }

    template <typename Well>
    Well* control(platform::View* root, const QRectF& frame, const char* name)
    {
        auto* well = new Well(frame);
        root->addSubview(well);
        const QString title = platform::localizedString(name);
        const struct {
            platform::Control::ControlEvent event;
            const char* text;
        } events[] = {
            {platform::Control::EventTouchDown, "touch down"},
            {platform::Control::EventTouchUpInside, "touch up inside"},
            {platform::Control::EventTouchUpOutside, "touch up outside"},
            {platform::Control::EventTouchDragExit, "drag exit"},
            {platform::Control::EventTouchDragEnter, "drag enter"},
            {platform::Control::EventTouchCancel, "touch cancel"},
        };
        for (const auto& e : events) {
            const QString text = platform::localizedString(e.text);
            well->addTarget(this, [this, title, text](QObject*) { m_status->setText(title + QStringLiteral(": ") + text); },
                            e.event);
        }
        return well;
    }

    void showPalette(int index)
    {
        m_palette = index % static_cast<int>(kPalettes.size());
        const Palette& p = kPalettes[static_cast<size_t>(m_palette)];
        const std::vector<Color> stripes(p.stripes.begin(), p.stripes.end());
        m_next->setColor(p.main);
        m_striped->setColor(p.main);
        m_striped->setColors(stripes);
        m_framed->setColor(p.main);
        m_unframed->setColor(p.light);
        m_flatStriped->setColors(stripes);
        m_searchLight->setColor(p.light);
        m_searchDark->setColor(p.dark);
        for (size_t i = 0; i < m_views.size(); ++i) {
            m_views[i]->setColor(i < 3 ? p.dark : p.light);
            m_views[i]->setNeedsDisplay();
        }
    }

    int m_palette = 0;
    PTSwatchWellControl* m_next = nullptr;
    PTSwatchWellControl* m_striped = nullptr;
    PTSwatchWellControl* m_emptyButton = nullptr;
    PTSwatchWellControl* m_framed = nullptr;
    PTSwatchWellControl* m_unframed = nullptr;
    PTSwatchWellControl* m_flatStriped = nullptr;
    PTSwatchWellSearchControl* m_searchLight = nullptr;
    PTSwatchWellSearchControl* m_searchDark = nullptr;
    PTSwatchWellSearchControl* m_searchNone = nullptr;
    std::vector<PTSwatchWellView*> m_views;
    platform::Label* m_status = nullptr;
};

const gallery::PageRegistrar registrar("Swatch wells", 500, [] { return new WellsPage; });

} // namespace
