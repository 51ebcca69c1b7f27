/*
 * Builds the menu screen in code and connects its buttons to the application delegate. loadView()
 * creates the background and the five buttons at fixed positions, and viewDidLoad() then fills in
 * the large buttons' pictures and texts. The delegate may be set before or after the view loads:
 * both viewDidLoad() and setAppDelegate() call connectActions(), which does nothing until delegate
 * and buttons both exist. Two local classes paint the ground and the shortcut plates.
 */
#include "PTMenuViewController.h"

#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"
#include "Localization.h"
#include "NavigationItem.h"
#include "PTAppDelegate.h"
#include "PTMenuAboutButton.h"
#include "PTMenuButton.h"
#include "View.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace platform;

namespace {

constexpr double ContentHeight = ViewController::ScreenHeight - 44.0;

// The menu's ground: a deep graphite field with a faint band of the wheel's colours along the bottom,
// and thin separators between the utilities.
class MenuBackgroundView : public View {
public:
    // The separator positions in drawRect() are fixed numbers matched to the button frames in
    // loadView(), so the two must be changed together.
    MenuBackgroundView() : View(QRectF(0, 0, ViewController::ScreenWidth, ContentHeight)) {}

    void drawRect(QPainter& p, const QRectF&) override
    {
        const QRectF b = bounds();
        QLinearGradient ground(b.topLeft(), b.bottomLeft());
        ground.setColorAt(0.0, QColor(44, 46, 54));
        ground.setColorAt(1.0, QColor(16, 17, 22));
        p.fillRect(b, ground);
        QLinearGradient band(b.left(), 0, b.right(), 0);
        const QColor hues[] = {QColor(226, 52, 44), QColor(246, 150, 30), QColor(246, 214, 40), QColor(80, 176, 70),
                               QColor(40, 120, 206), QColor(122, 62, 168), QColor(226, 52, 44)};
        // Seven colours need six equal steps: the stops fall at 0, 1/6 and so on up to 1, with the
        // green at 0.5. The first and last colours are equal, so the band ends as it began. The
        // loop bound must match the length of the array.
        for (int i = 0; i < 7; ++i) band.setColorAt(i / 6.0, hues[i]);
        p.save();
        p.setOpacity(0.22);
        p.fillRect(QRectF(0, b.height() - 3, b.width(), 3), band);
        p.restore();
        // Each separator is a faint light line with a dark one directly below, which gives an
        // engraved look. This pair lies in the gap between the large buttons, which runs from y
        // 136 to 144; the second pair lies between 268, where the lower one ends, and the
        // shortcuts at 284.
        p.setPen(QPen(QColor(255, 255, 255, 24), 1.0));
        p.drawLine(QPointF(10, 141.5), QPointF(b.width() - 10, 141.5));
        p.setPen(QPen(QColor(0, 0, 0, 90), 1.0));
        p.drawLine(QPointF(10, 142.5), QPointF(b.width() - 10, 142.5));
        p.setPen(QPen(QColor(255, 255, 255, 24), 1.0));
        p.drawLine(QPointF(10, 272.5), QPointF(b.width() - 10, 272.5));
        p.setPen(QPen(QColor(0, 0, 0, 90), 1.0));
        p.drawLine(QPointF(10, 273.5), QPointF(b.width() - 10, 273.5));
    }
};

// A small rounded shortcut on the dark ground: a translucent plate under the button's title.
class MenuShortcutButton : public Button {
public:
    explicit MenuShortcutButton(const QRectF& frame) : Button(frame)
    {
        setTitleColor(Color(1, 1, 1, 0.85f));
        setTitleColor(Color(1, 1, 1, 1), StateHighlighted);
        setTitleFont(boldSystemFontOfSize(12));
    }

    void drawRect(QPainter& p, const QRectF& rect) override
    {
        QPainterPath plate;
        // Insetting by half a unit keeps the one-unit border from being cut off at the bounds.
        plate.addRoundedRect(bounds().adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(plate, isHighlighted() ? QColor(255, 255, 255, 60) : QColor(255, 255, 255, 22));
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        p.drawPath(plate);
        // The base class draws last so that the title lies over the plate.
        Button::drawRect(p, rect);
    }
};

} // namespace

PTMenuViewController::PTMenuViewController(QObject* parent) : ViewController(QStringLiteral("MainWindow"), parent)
{
    // The back item of the main layout: the utilities pushed over the menu show it.
    navigationItem()->setBackBarButtonItem(new BarButtonItem(QStringLiteral("Pallanto"), BarButtonItem::Style::Bordered, this));
}

void PTMenuViewController::loadView()
{
    auto* root = new MenuBackgroundView;

    colorWheelButton = new PTMenuButton(QRectF(10, 12, 300, 124));
    root->addSubview(colorWheelButton);
    swatchListButton = new PTMenuButton(QRectF(10, 144, 300, 124));
    root->addSubview(swatchListButton);

    // The two shortcuts share the width of the large buttons, 10 to 310: one covers 10 to 155, the
    // other 165 to 310, with a gap of 10.
    colorWheelPhotoButton = new MenuShortcutButton(QRectF(10, 284, 145, 40));
    colorWheelPhotoButton->setTitle(localizedString("Wheel from Photo"));
    root->addSubview(colorWheelPhotoButton);
    swatchListPhotoButton = new MenuShortcutButton(QRectF(165, 284, 145, 40));
    swatchListPhotoButton->setTitle(localizedString("Swatches from Photo"));
    root->addSubview(swatchListPhotoButton);

    aboutButton = new PTMenuAboutButton(QRectF(70, 340, 180, 64));
    aboutButton->setTitle(localizedString("About Pallanto"));
    aboutButton->setTitleColor(Color(1, 1, 1, 0.8f));
    aboutButton->setTitleColor(Color(1, 1, 1, 1), Control::StateHighlighted);
    aboutButton->setTitleFont(boldSystemFontOfSize(14));
    root->addSubview(aboutButton);

    setView(root);
}

void PTMenuViewController::viewDidLoad()
{
    colorWheelButton->setImage(Image::imageNamed(QStringLiteral("menuIconColorWheel.png")));
    // The line break is part of the lookup key, so translations must be stored under the text with
    // the break in it.
    colorWheelButton->setTitle(localizedString("Color\nWheel"));
    colorWheelButton->setSubtitle(localizedString("Create dynamic color schemes."));
    swatchListButton->setImage(Image::imageNamed(QStringLiteral("menuIconSwatchList.png")));
    swatchListButton->setTitle(localizedString("Swatch\nList"));
    swatchListButton->setSubtitle(localizedString("Reference and search colors."));
    setTitle(localizedString("Pallanto"));
    // The back item was made in the constructor with a fixed title; loading the view replaces that
    // with the localized word.
    if (BarButtonItem* back = navigationItem()->backBarButtonItem()) back->setTitle(localizedString("Menu"));
    connectActions();
}

void PTMenuViewController::setAppDelegate(PTAppDelegate* delegate)
{
    m_delegate = delegate;
    auto* help = new BarButtonItem(localizedString("Help"), BarButtonItem::Style::Bordered, this);
    QObject::connect(help, &BarButtonItem::triggered, this, [this](BarButtonItem* sender) {
        // m_delegate is a QPointer and turns null when the delegate is destroyed, so a later tap
        // on Help does nothing.
        if (m_delegate) m_delegate->showHelpView(sender);
    });
    navigationItem()->setRightBarButtonItem(help);
    // Before the view loads there are no buttons to connect; viewDidLoad() then makes the
    // connection itself.
    if (isViewLoaded()) connectActions();
}

void PTMenuViewController::connectActions()
{
    // loadView() makes all five buttons together, so checking one of them covers the rest.
    if (!m_delegate || !colorWheelButton) return;
    PTAppDelegate* d = m_delegate;
    const auto up = Control::EventTouchUpInside;
    // Removing the delegate's earlier entries first lets this run again for the same delegate
    // without an action firing twice per tap.
    colorWheelButton->removeTarget(d);
    swatchListButton->removeTarget(d);
    colorWheelPhotoButton->removeTarget(d);
    swatchListPhotoButton->removeTarget(d);
    aboutButton->removeTarget(d);
    colorWheelButton->addTarget(d, [d](QObject* s) { d->showColorWheel(s); }, up);
    swatchListButton->addTarget(d, [d](QObject* s) { d->showSwatchList(s); }, up);
    colorWheelPhotoButton->addTarget(d, [d](QObject* s) { d->showImagePickerForColorWheel(s); }, up);
    swatchListPhotoButton->addTarget(d, [d](QObject* s) { d->showImagePickerForSwatchList(s); }, up);
    aboutButton->addTarget(d, [d](QObject* s) { d->showSplashScreen(s); }, up);
}
