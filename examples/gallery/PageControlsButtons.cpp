// Buttons of every type with per-state titles and images, labels that wrap, truncate, shrink and
// cast shadows, and image views in each content mode.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "ViewController.h"

#include <QLinearGradient>
#include <QPainter>

using namespace platform;

namespace {

// Paints a vertical gradient into a rounded rectangle. The size is passed in because the picture
// is drawn for one exact button, 145 by 37 on this page.
QImage swatch(const QColor& top, const QColor& bottom, QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this fill the corners outside the rounded shape
    // would show leftover memory.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    // The half-pixel inset centres the 1-wide outline on the outermost pixels. At 145 by 37 the
    // shape runs from 0.5 to 144.5 across and from 0.5 to 36.5 down, so no part of the stroke is
    // cut off at the image's edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    return img;
}

// A landscape picture with a sun, to show how content modes place and crop it.
QImage picture()
{
    // Twice as wide as high, while the views that show it are square, so the content modes give
    // different results. In a 70 by 70 view, fitting the whole picture makes it 70 by 35, and
    // filling the square at the same proportions needs 140 by 70, of which half the width falls
    // outside.
    QImage img(QSize(80, 40), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 40);
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(1, QColor(200, 225, 250));
    // This covers the whole image, so unlike swatch() there is no need to clear it first.
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(250, 200, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(60, 14), 8, 8);
    p.setBrush(QColor(70, 140, 60));
    p.drawRect(QRectF(0, 30, 80, 10));
    return img;
}

// The views are built once in viewDidLoad. Just the status line and the toggle are kept as fields,
// because tap handlers change them later; the other views are reached through locals or captured
// pointers.
class ButtonsPage : public ViewController {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::white(0.93f));

        m_status = new Label(QRectF(10, 8, 300, 20));
        m_status->setBackgroundColor(Color::clearColor());
        m_status->setTextAlignment(TextAlignment::Center);
        m_status->setFont(systemFontOfSize(14));
        m_status->setText(localizedString("Tap a button"));
        v->addSubview(m_status);

        gallery::addButton(v, QRectF(10, 34, 145, 37), "Rounded", [this] { show(localizedString("Rounded button")); });

        // A custom button: its own picture for each state, and a title that changes when pressed.
        auto* custom = new Button(QRectF(165, 34, 145, 37));
        custom->setBackgroundImage(swatch(QColor(120, 200, 120), QColor(40, 140, 60), QSize(145, 37)));
        // The pressed gradient starts with the colour the normal one ends in, so the same shape
        // turns darker under the finger.
        custom->setBackgroundImage(swatch(QColor(40, 140, 60), QColor(20, 90, 30), QSize(145, 37)), Control::StateHighlighted);
        custom->setBackgroundImage(swatch(QColor(200, 200, 200), QColor(160, 160, 160), QSize(145, 37)), Control::StateDisabled);
        custom->setTitle(localizedString("Custom"));
        custom->setTitle(localizedString("Pressed"), Control::StateHighlighted);
        // Grey level 0 with alpha 0.4, which is a translucent black.
        custom->setTitleShadowColor(Color::white(0, 0.4f));
        custom->setTitleShadowOffset(QSizeF(0, -1));
        connect(custom, &Control::touchUpInside, this, [this] { show(localizedString("Custom button")); });
        v->addSubview(custom);

        // The system symbols, on a mid-grey strip where both info symbols show.
        auto* strip = new View(QRectF(10, 80, 300, 40));
        strip->setBackgroundColor(Color::white(0.55f));
        v->addSubview(strip);
        const std::pair<Button::ButtonType, const char*> symbols[] = {
            {Button::ButtonType::DetailDisclosure, "Detail disclosure"},
            {Button::ButtonType::InfoLight, "Info (light)"},
            {Button::ButtonType::InfoDark, "Info (dark)"},
            {Button::ButtonType::ContactAdd, "Contact add"},
        };
        qreal x = 20;
        // The symbols sit 75 points apart, with left edges at 20, 95, 170 and 245 within the
        // 300-wide strip.
        for (const auto& [type, name] : symbols) {
            Button* b = Button::buttonWithType(type);
            const QSizeF s = b->frame().size();
            // The button keeps the size it was created with and gets just a new origin.
            // Subtracting half its height from 20, the middle of the 40-high strip, centres
            // symbols of different heights on one line.
            b->setFrame(QRectF(QPointF(x, 20 - s.height() / 2), s));
            // Translated here and captured by value, since the loop's own names are gone by the
            // time the button is tapped.
            const QString text = localizedString(name);
            connect(b, &Control::touchUpInside, this, [this, text] { show(text); });
            strip->addSubview(b);
            x += 75;
        }

        // A disabled button and a toggle for it.
        auto* disabled = Button::buttonWithType(Button::ButtonType::RoundedRect);
        disabled->setFrame(QRectF(10, 128, 145, 37));
        disabled->setTitle(localizedString("Disabled"));
        disabled->setEnabled(false);
        v->addSubview(disabled);
        // The lambda captures this and reads m_toggle at the tap, when the assignment has long
        // been made. Capturing a local copy of the pointer instead would copy it before addButton
        // had returned it.
        m_toggle = gallery::addButton(v, QRectF(165, 128, 145, 37), "Enable it", [this, disabled] {
            // Flipped first, because both titles below are chosen from the new state. The first
            // tap enables the button, which then reads "Enabled" while the toggle reads "Disable
            // it".
            disabled->setEnabled(!disabled->isEnabled());
            disabled->setTitle(localizedString(disabled->isEnabled() ? "Enabled" : "Disabled"));
            m_toggle->setTitle(localizedString(disabled->isEnabled() ? "Disable it" : "Enable it"));
        });

        // Labels.
        auto* shrinking = new Label(QRectF(10, 174, 300, 24));
        shrinking->setText(localizedString("This long line shrinks its font to fit the label's width"));
        shrinking->setAdjustsFontSizeToFitWidth(true);
        // The lower limit for the shrinking switched on above: the font gets no smaller than 9 to
        // make the line fit.
        shrinking->setMinimumFontSize(9);
        v->addSubview(shrinking);

        auto* wrapped = new Label(QRectF(10, 202, 300, 44));
        wrapped->setFont(systemFontOfSize(15));
        wrapped->setNumberOfLines(2);
        wrapped->setText(localizedString("A label of two lines wraps its words and, when the text is longer still, "
                                         "ends the second line with an ellipsis instead of cutting a word in half."));
        v->addSubview(wrapped);

        auto* shadowed = new Label(QRectF(10, 250, 300, 30));
        shadowed->setBackgroundColor(Color(0.36f, 0.45f, 0.58f));
        shadowed->setTextColor(Color::whiteColor());
        shadowed->setShadowColor(Color::white(0, 0.6f));
        shadowed->setShadowOffset(QSizeF(0, -1));
        shadowed->setFont(boldSystemFontOfSize(20));
        shadowed->setTextAlignment(TextAlignment::Center);
        shadowed->setText(localizedString("Shadowed title"));
        v->addSubview(shadowed);

        auto* middle = new Label(QRectF(10, 284, 300, 22));
        middle->setFont(systemFontOfSize(14));
        middle->setLineBreakMode(LineBreakMode::MiddleTruncation);
        middle->setText(localizedString("PANTONE 7621 C — a name truncated in the middle keeps both ends"));
        v->addSubview(middle);

        // Image views.
        const QImage pic = picture();
        const std::pair<ContentMode, const char*> modes[] = {
            {ContentMode::ScaleToFill, "Fill"},
            {ContentMode::ScaleAspectFit, "Fit"},
            {ContentMode::ScaleAspectFill, "Aspect fill"},
            {ContentMode::Center, "Centre"},
        };
        // x is reused from the symbol row, so it must be reset. Each step of 77 is a 70-wide frame
        // and a gap of 7, which puts the frames at 10, 87, 164 and 241, the last one ending at
        // 311.
        x = 10;
        for (const auto& [mode, name] : modes) {
            // The grey view has the same size as the image view inside it, so it shows wherever a
            // mode leaves space uncovered. With "Fit" that is a band of 17.5 points above and
            // below the picture.
            auto* frame = new View(QRectF(x, 314, 70, 70));
            frame->setBackgroundColor(Color::white(0.8f));
            auto* image = new ImageView(QRectF(0, 0, 70, 70));
            image->setImage(pic);
            image->setContentMode(mode);
            frame->addSubview(image);
            v->addSubview(frame);
            auto* caption = new Label(QRectF(x, 386, 70, 18));
            caption->setBackgroundColor(Color::clearColor());
            caption->setFont(systemFontOfSize(12));
            caption->setTextAlignment(TextAlignment::Center);
            caption->setText(localizedString(name));
            v->addSubview(caption);
            x += 77;
        }
    }

private:
    // Takes text that is already translated; the callers look it up themselves.
    void show(const QString& what) { m_status->setText(what); }

    Label* m_status = nullptr;
    Button* m_toggle = nullptr;
};

// Constructed during static initialisation, which stores the factory without making a page. Each
// call of the factory makes a new one, and order 20 lists it after the pages with smaller numbers.
const gallery::PageRegistrar registrar("Buttons, labels and images", 20, [] { return new ButtonsPage; });

} // namespace
