/*
 * Shows one saved wheel and lets the user open or delete it. setPath and viewWillAppear both lead
 * to updateUI, which reads the document again and fills the views that loadView made. Opening
 * hands the path to the calling dialog, runs its done() and later pops this screen. Deleting goes
 * through a confirmation alert whose answer comes back to clickedButtonAtIndex, and on success the
 * dialog's file list is refreshed before the pop. The calling controller is held weakly and
 * checked before use.
 */
#include "PTWheelOpenDetailViewController.h"

#include "Button.h"
#include "DateFormatter.h"
#include "ImageView.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationController.h"
#include "PTWheel.h"
#include "PTWheelBackgroundView.h"
#include "PTWheelFileController.h"
#include "PTWheelOpenDialogController.h"
#include "PTWheelSwatchesView.h"
#include "RunLoop.h"
#include "TableView.h"
#include "TextView.h"

#include <QFileInfo>

using platform::Color;

namespace {

constexpr double kPopDelay = 1.0;

platform::Label* label(platform::View* parent, const QRectF& frame, const QFont& font, const Color& color)
{
    auto* l = new platform::Label(frame);
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(Color::clearColor());
    parent->addSubview(l);
    return l;
}

// Each "%@" in turn takes the next value; values are never read as format text themselves.
QString fillFormat(const QString& format, const QString (&values)[3])
{
    // Given "%@ saved %@, %@" and the values "Triadic", "Today" and "3:15 PM", the result is
    // "Triadic saved Today, 3:15 PM". A fourth "%@" would be copied as it stands, since next stops
    // at 3.
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('%') && i + 1 < format.size() && format[i + 1] == QLatin1Char('@') && next < 3) {
            out += values[next++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace

PTWheelOpenDetailViewController::PTWheelOpenDetailViewController(const QString& nibName, QObject* parent)
    : platform::ViewController(nibName, parent)
{
}

PTWheelOpenDetailViewController::~PTWheelOpenDetailViewController() = default;

void PTWheelOpenDetailViewController::loadView()
{
    auto* root = new platform::View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(Color::white(0.2f));
    setView(root);

    wheel = new PTWheel(QRectF(80, 8, 160, 160));
    // The wheel is here to be looked at, so touches must not reach it and change its colours.
    wheel->setUserInteractionEnabled(false);
    root->addSubview(wheel);
    imageView = new platform::ImageView(QImage());
    // As first placed, the photo (from x 200) overlaps the wheel (80 to 240); updateUI moves the
    // wheel or hides the photo.
    imageView->setFrame(QRectF(200, 8, 108, 160));
    imageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    root->addSubview(imageView);
    swatchesView = new PTWheelSwatchesView(QRectF(12, 176, 296, 24));
    root->addSubview(swatchesView);
    titleField = label(root, QRectF(12, 206, 296, 22), platform::boldSystemFontOfSize(17), Color::whiteColor());
    subtitleField = label(root, QRectF(12, 228, 296, 18), platform::systemFontOfSize(13), Color::white(0.75f));
    descriptionView = new platform::TextView(QRectF(12, 252, 296, 108));
    descriptionView->setEditable(false);
    descriptionView->setFont(platform::systemFontOfSize(14));
    descriptionView->setBackgroundColor(Color::white(0.95f));
    root->addSubview(descriptionView);

    auto* openButton = platform::Button::buttonWithType(platform::Button::ButtonType::RoundedRect);
    openButton->setFrame(QRectF(12, 368, 144, 40));
    openButton->setTitle(platform::localizedString("Open"));
    openButton->addTarget(this, [this](QObject* s) { open(s); }, platform::Control::EventTouchUpInside);
    root->addSubview(openButton);
    auto* deleteButton = platform::Button::buttonWithType(platform::Button::ButtonType::RoundedRect);
    deleteButton->setFrame(QRectF(164, 368, 144, 40));
    deleteButton->setTitle(platform::localizedString("Delete"));
    deleteButton->setTitleColor(Color(0.8f, 0.1f, 0.1f, 1.0f));
    deleteButton->addTarget(this, [this](QObject* s) { deleteWheel(s); }, platform::Control::EventTouchUpInside);
    root->addSubview(deleteButton);
}

void PTWheelOpenDetailViewController::setPath(const QString& path)
{
    // The same path again does not refresh the screen; viewWillAppear does that. A path set before
    // the view is loaded is stored, and updateUI returns without touching the outlets.
    if (path == _path) return;
    _path = path;
    updateUI();
}

QString PTWheelOpenDetailViewController::dateText(const QDateTime& date, const QDateTime& now)
{
    using Style = platform::DateFormatter::Style;
    // Days are compared as formatted text, so the time of day plays no part. A file saved at 23:50
    // and seen at 00:10 differs from today's text but matches that of 24 hours earlier, and so
    // reads "Yesterday".
    const QString text = platform::DateFormatter::localizedString(date, Style::Medium, Style::None);
    if (text == platform::DateFormatter::localizedString(now, Style::Medium, Style::None)) return platform::localizedString("Today");
    if (text == platform::DateFormatter::localizedString(now.addSecs(-24 * 3600), Style::Medium, Style::None))
        return platform::localizedString("Yesterday");
    return text;
}

void PTWheelOpenDetailViewController::updateUI()
{
    // The outlets are null until loadView has run.
    if (!isViewLoaded() || _path.isNull()) return;
    PTWheelFileController* store = PTWheelFileController::sharedFileController();
    const std::optional<QVariantMap> dict = store->colorWheelRepresentationWithPath(_path);
    // A document that yields no dictionary is applied as an empty map, and the rest of the screen
    // is still filled in.
    wheel->applyDictionaryRepresentation(dict.value_or(QVariantMap()), false);
    // An unnamed wheel goes by its file name without the last suffix: "Sunset.v2.ext" gives
    // "Sunset.v2".
    const QString name = wheel->name().isEmpty() ? QFileInfo(_path).completeBaseName() : wheel->name();
    setTitle(name);
    titleField->setText(name);

    const QDateTime modified = QFileInfo(_path).lastModified();
    const QString scheme = wheel->colorSchemeAsLocalizedString();
    // The values fill the format by position, so a translation has to keep the order scheme, day,
    // time.
    const QString values[] = {scheme.isNull() ? QString() : scheme, dateText(modified, QDateTime::currentDateTime()),
                              platform::DateFormatter::localizedString(modified, platform::DateFormatter::Style::None,
                                                                       platform::DateFormatter::Style::Short)};
    subtitleField->setText(fillFormat(platform::localizedString("%@ saved %@, %@"), values));
    descriptionView->setText(wheel->description());
    swatchesView->setColorWheel(wheel);
    // The wheel object stays the same from call to call while its contents change, so a redraw is
    // asked for explicitly.
    swatchesView->setNeedsDisplay();

    const QImage reference = store->referenceImageForWheelDocumentAtPath(_path);
    QRectF frame = wheel->frame();
    if (!reference.isNull()) {
        // With the swatches starting at x 12, the 160-wide wheel moves to 32 and ends at 192,
        // clear of the photo that begins at 200.
        frame.moveLeft(swatchesView->frame().left() + 20);
        imageView->setImage(reference);
        imageView->setHidden(false);
    } else {
        // Without a photo the wheel is centred: in a 320-wide parent, 160 - 80 puts it at x 80.
        frame.moveLeft(wheel->superview()->bounds().center().x() - frame.width() / 2);
        imageView->setImage(QImage());
        imageView->setHidden(true);
    }
    wheel->setFrame(frame);
}

void PTWheelOpenDetailViewController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    updateUI();
}

void PTWheelOpenDetailViewController::viewDidAppear(bool animated)
{
    Q_UNUSED(animated);
    descriptionView->flashScrollIndicators();
}

void PTWheelOpenDetailViewController::open(QObject* sender)
{
    Q_UNUSED(sender);
    if (!m_callingController) return;
    // The path must be set before done(), which passes the dialog's own path to its delegate.
    m_callingController->setPath(_path);
    m_callingController->done();
    // The pointer is tested again because done() calls out to the delegate and closes the dialog,
    // and either could end its life. The reload moves the check mark to the path just set.
    if (m_callingController && m_callingController->listView()) m_callingController->listView()->reloadData();
    // The pop waits and is not animated, as done() has just begun an animated dismissal of the
    // dialog.
    platform::RunLoop::main().performAfterDelay(kPopDelay, this, [this] { _popController(false); });
}

void PTWheelOpenDetailViewController::deleteWheel(QObject* sender)
{
    Q_UNUSED(sender);
    const QString name = QFileInfo(_path).completeBaseName();
    // "No" is the cancel title and "Yes" the first of the other buttons, the one
    // clickedButtonAtIndex knows as index 1.
    auto* alert = new platform::AlertView(platform::localizedString("Are you sure you want to delete \"%@\"?").replace(QLatin1String("%@"), name),
                                          platform::localizedString("This cannot be undone."), this, platform::localizedString("No"),
                                          {platform::localizedString("Yes")});
    alert->show();
}

void PTWheelOpenDetailViewController::clickedButtonAtIndex(platform::AlertView&, int buttonIndex)
{
    if (buttonIndex != 1) return;
    PTWheelFileController* store = PTWheelFileController::sharedFileController();
    // The document goes first and its reference image only after that succeeds, so a failed
    // deletion leaves the wheel with its photo. The failure alert has no delegate, so closing it
    // does not come back here.
    if (!store->deleteFileAtPath(_path)) {
        auto* alert = new platform::AlertView(platform::localizedString("Unable to delete file"),
                                              platform::localizedString("The file is either unavailable or you do not have permission to delete it."),
                                              nullptr, platform::localizedString("OK"));
        alert->show();
        return;
    }
    store->deleteReferenceImageForWheelDocumentAtPath(_path);
    if (m_callingController) {
        // The cached list has to be dropped before the reload, or the table would count and show
        // the deleted file again.
        m_callingController->invalidateFiles();
        if (m_callingController->listView()) m_callingController->listView()->reloadData();
    }
    _popController(true);
}

void PTWheelOpenDetailViewController::alertViewCancel(platform::AlertView&)
{
    // Cancelling the alert deletes nothing but still leaves this screen.
    _popController(true);
}

void PTWheelOpenDetailViewController::_popController(bool animated)
{
    platform::NavigationController* nav = navigationController();
    // The delayed pop from open() can arrive after the stack has changed; without this test it
    // could remove some other screen.
    if (nav && nav->topViewController() == this) nav->popViewController(animated);
}
