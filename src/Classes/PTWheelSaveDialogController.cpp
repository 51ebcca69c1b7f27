/*
 * Builds and runs a form for a wheel's name, description and photo choice. Save and the Return key
 * both lead to done(), which checks the name and may ask about replacing a file; _saveFile() then
 * stores the results in the dialog, calls the delegate and closes. The delegate reads name(),
 * description() and savePickerImage() during that call, so they must be up to date before it.
 * _editingDescription records which text is being edited, and updateUI() derives the state of the
 * buttons and the photo's opacity from it and the controls.
 */
#include "PTWheelSaveDialogController.h"

#include "Application.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTWheel.h"
#include "PTWheelColorPickerBridge.h"
#include "PTWheelFileController.h"
#include "Switch.h"
#include "ZVTextView.h"

#include <QFileInfo>

using platform::Color;

namespace {

// A file name holds at most this many bytes on the file systems documents live on.
constexpr int kMaximumFileNameBytes = 255;

// Adds the label to the parent and also returns it, so that a caller can adjust it further, as
// loadView() does for the longest caption.
platform::Label* caption(platform::View* parent, const QRectF& frame, const char* text)
{
    auto* label = new platform::Label(frame);
    label->setText(platform::localizedString(text));
    label->setFont(platform::boldSystemFontOfSize(15));
    label->setTextColor(Color::white(0.25f));
    label->setBackgroundColor(Color::clearColor());
    parent->addSubview(label);
    return label;
}

// Tabs pass here because done() turns them away with a message of their own. Line breaks, the null
// character and DEL are among those found.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t')) return true;
    return false;
}

} // namespace

PTWheelSaveDialogController::PTWheelSaveDialogController(const QString& nibName, QObject* parent)
    : platform::ViewController(nibName, parent)
{
    m_navigation = new platform::NavigationController(this);
    cancelButton = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::Cancel, this);
    connect(cancelButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* s) { cancel(s); });
    navigationItem()->setLeftBarButtonItem(cancelButton);
    saveButton = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::Save, this);
    connect(saveButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* s) { done(s); });
    navigationItem()->setRightBarButtonItem(saveButton);
    setTitle(platform::localizedString("Save"));
    m_navigation->navigationBar()->setTintColor(Color::white(0.35f));
    // Loads the view at once, so the outlets exist before show(), close() or done() runs; those
    // that use nameField and descriptionView do not test them for null.
    view();
}

PTWheelSaveDialogController::~PTWheelSaveDialogController() = default;

void PTWheelSaveDialogController::loadView()
{
    // Frames are fixed numbers on a 320 point wide layout: the text fields start at 12 and are 296
    // wide, which leaves 12 on the right as well.
    auto* root = new platform::View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(Color::white(0.86f));
    setView(root);

    caption(root, QRectF(14, 8, 200, 22), "Name");
    nameField = new platform::TextField(QRectF(12, 32, 296, 31));
    nameField->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    nameField->setFont(platform::systemFontOfSize(17));
    nameField->setBackgroundColor(Color::whiteColor());
    nameField->setDelegate(this);
    nameField->setAccessibleName(platform::localizedString("Wheel Name"));
    root->addSubview(nameField);

    caption(root, QRectF(14, 72, 200, 22), "Description");
    editClearDescriptionButton = new platform::Button(platform::Button::ButtonType::Custom);
    editClearDescriptionButton->setFrame(QRectF(272, 68, 36, 30));
    editClearDescriptionButton->setAccessibleName(platform::localizedString("Edit Description"));
    editClearDescriptionButton->addTarget(this, [this](QObject* s) { editClearDescriptionView(s); }, platform::Control::EventTouchUpInside);
    root->addSubview(editClearDescriptionButton);
    descriptionView = new ZVTextView(QRectF(12, 100, 296, 112));
    descriptionView->setFont(platform::systemFontOfSize(15));
    descriptionView->setBackgroundColor(Color::whiteColor());
    descriptionView->setDelegate(this);
    root->addSubview(descriptionView);

    caption(root, QRectF(14, 226, 194, 27), "Save Photo With Wheel")->setAdjustsFontSizeToFitWidth(true);
    imageSaveSwitch = new platform::Switch(QRectF(214, 224, 94, 27));
    imageSaveSwitch->setOn(true);
    imageSaveSwitch->addTarget(this, [this](QObject* s) { updateUI(s); }, platform::Control::EventValueChanged);
    root->addSubview(imageSaveSwitch);

    imageView = new platform::ImageView(QImage());
    imageView->setFrame(QRectF(12, 262, 240, 144));
    imageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    root->addSubview(imageView);
    imageDisclosureButton = platform::Button::buttonWithType(platform::Button::ButtonType::DetailDisclosure);
    imageDisclosureButton->setFrame(QRectF(266, 316, 36, 36));
    imageDisclosureButton->setAccessibleName(platform::localizedString("Show Photo"));
    imageDisclosureButton->addTarget(this, [this](QObject* s) { showImage(s); }, platform::Control::EventTouchUpInside);
    root->addSubview(imageDisclosureButton);
    // Has to come last: updateUI() uses the description button, the photo view, the switch, the
    // disclosure button and the name field without null tests.
    updateUI();
}

// --- Properties -----------------------------------------------------------------------------------------

QString PTWheelSaveDialogController::name() const
{
    return nameField ? nameField->text() : QString();
}

void PTWheelSaveDialogController::setName(const QString& name)
{
    // Loads the view if needed, because nameField is null until loadView() has run.
    view();
    nameField->setText(name);
}

// Sets the stored text and the visible one together. Later typing changes only the view, and
// description() returns the old text until _saveFile() copies the new one back.
void PTWheelSaveDialogController::setDescription(const QString& description)
{
    m_description = description;
    view();
    descriptionView->setText(description);
}

bool PTWheelSaveDialogController::savePickerImage() const
{
    return imageSaveSwitch && imageSaveSwitch->isOn();
}

void PTWheelSaveDialogController::setSavePickerImage(bool on)
{
    view();
    imageSaveSwitch->setOn(on);
}

// --- Showing --------------------------------------------------------------------------------------------

void PTWheelSaveDialogController::show(QObject* sender)
{
    Q_UNUSED(sender);
    platform::ApplicationDelegate* d = platform::Application::sharedApplication()->delegate();
    platform::NavigationController* host = d ? d->navigationController() : nullptr;
    // Presents the navigation controller around the dialog, not the dialog itself, so that its bar
    // with Cancel and Save shows. Without a host nothing happens.
    if (host && m_navigation) host->presentModalViewController(m_navigation, true);
}

void PTWheelSaveDialogController::close(QObject* sender)
{
    Q_UNUSED(sender);
    // Ends editing before the dialog is dismissed, so that neither field is still the keyboard's
    // target as it leaves.
    if (nameField->isEditing()) nameField->resignFirstResponder();
    if (descriptionView->isEditing()) descriptionView->resignFirstResponder();
    platform::ApplicationDelegate* d = platform::Application::sharedApplication()->delegate();
    if (platform::NavigationController* host = d ? d->navigationController() : nullptr) host->dismissModalViewController(true);
}

// Fits the form to the colour picker's photo at the time of showing. Without a photo the switch is
// disabled and turned off, so savePickerImage() gives false, and the name field takes the focus.
// With a photo the switch keeps its earlier setting.
void PTWheelSaveDialogController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    const QImage photo = PTWheelColorPickerBridge::shared().photoModeImage();
    const bool hasPhoto = !photo.isNull();
    imageSaveSwitch->setEnabled(hasPhoto);
    imageDisclosureButton->setEnabled(hasPhoto);
    if (!hasPhoto) {
        imageSaveSwitch->setOn(false, false);
        updateUI();
    }
    imageView->setImage(photo);
    nameField->setClearButtonMode(platform::TextField::ViewMode::WhileEditing);
    // The placeholder is more than a hint: _nameToUse() falls back on it, so a wheel can be saved
    // under its default name with the field left empty.
    nameField->setPlaceholder(m_wheel ? m_wheel->defaultName() : QString());
    if (!hasPhoto) nameField->becomeFirstResponder();
    // Needed for the case with a photo, in which updateUI() was not called above.
    imageView->setAlpha(imageSaveSwitch->isOn() ? 1.0f : 0.5f);
}

// --- Editing --------------------------------------------------------------------------------------------

void PTWheelSaveDialogController::editClearDescriptionView(QObject* sender)
{
    Q_UNUSED(sender);
    // One button has two uses: it clears the text while the description is being edited and starts
    // the editing otherwise. updateUI() changes its image to match.
    if (_editingDescription) descriptionView->setText(QString());
    else descriptionView->becomeFirstResponder();
}

// Ends both edits so that the keyboard leaves the photo uncovered. The flag is cleared by hand
// because the dialog handles the beginning of text view editing but not its end.
void PTWheelSaveDialogController::showImage(QObject* sender)
{
    Q_UNUSED(sender);
    nameField->resignFirstResponder();
    descriptionView->resignFirstResponder();
    _editingDescription = false;
    updateUI();
}

// Can be called at any time once the view is loaded, since it works out everything from the
// present state and ignores the sender.
void PTWheelSaveDialogController::updateUI(QObject* sender)
{
    Q_UNUSED(sender);
    const QImage image = platform::Image::imageNamed(_editingDescription ? QStringLiteral("uiTextViewDarkClear.png")
                                                                         : QStringLiteral("uiTextViewDarkEdit.png"));
    // The same image goes to the four states, so none of them falls back on an image from the
    // other use of the button.
    for (platform::Control::States state : {platform::Control::StateNormal, platform::Control::StateHighlighted,
                                            platform::Control::StateDisabled, platform::Control::StateSelected})
        editClearDescriptionButton->setImage(image, state);
    imageView->setAlpha(imageSaveSwitch->isOn() ? 1.0f : 0.5f);
    // The button's action is to end editing, so it is enabled while one of the two texts is being
    // edited.
    imageDisclosureButton->setEnabled(nameField->isEditing() || _editingDescription);
}

void PTWheelSaveDialogController::textFieldDidBeginEditing(platform::TextField&)
{
    // Moving from the description to the name brings the description button back to its edit use.
    _editingDescription = false;
    updateUI();
}

// Return acts like the Save button, with the same checks. done() decides whether the dialog
// closes.
bool PTWheelSaveDialogController::textFieldShouldReturn(platform::TextField&)
{
    done();
    return false;
}

void PTWheelSaveDialogController::textViewDidBeginEditing(platform::TextView&)
{
    _editingDescription = true;
    updateUI();
}

// --- Confirming -----------------------------------------------------------------------------------------

QString PTWheelSaveDialogController::_nameToUse() const
{
    // Typing "  Sea " gives "Sea". A field with nothing but spaces counts as empty and gives the
    // placeholder, which is trimmed too and may itself be empty.
    const QString typed = nameField->text().trimmed();
    if (!typed.isEmpty()) return typed;
    return nameField->placeholder().trimmed();
}

// Callers must test for a null result: done() reports it as a missing name and _saveFile() gives
// up.
QString PTWheelSaveDialogController::documentPath(const QString& name) const
{
    return PTWheelFileController::sharedFileController()->pathWithFilename(name);
}

void PTWheelSaveDialogController::showInvalidName(const char* message, bool focusName)
{
    if (focusName) nameField->becomeFirstResponder();
    // The alert has no delegate, so dismissing it does not reach didDismissWithButtonIndex(),
    // where a button index can start a save.
    auto* alert = new platform::AlertView(platform::localizedString("Invalid Wheel Name"), QString::fromUtf8(message), nullptr,
                                          platform::localizedString("OK"));
    alert->show();
}

// Checks the name and stops at the first rule it breaks, leaving the dialog open. The tab test has
// to stand before the control character test, which lets tabs through. A name that passes is saved
// at once if its path is free, or after a confirmation if it is taken.
void PTWheelSaveDialogController::done(QObject* sender)
{
    Q_UNUSED(sender);
    const QString n = _nameToUse();
    if (n.trimmed().isEmpty()) return showInvalidName("Enter a name for your wheel.", true);
    if (n.contains(QLatin1Char('/'))) return showInvalidName("You cannot have a \"/\" in your wheel name.", true);
    if (n.contains(QLatin1Char('\t'))) return showInvalidName("You cannot have a tab in your wheel name.", false);
    // Names no file can carry get an answer here rather than a save that fails out of sight.
    if (hasControlCharacter(n)) return showInvalidName("You cannot have a control character in your wheel name.", true);
    // The length check needs the complete file name, so the extension is added unless it was typed
    // already.
    const QString fileName = n.endsWith(QLatin1Char('.') + PTWheelFileController::fileExtensionForWheelDocument())
                                 ? n
                                 : n + QLatin1Char('.') + PTWheelFileController::fileExtensionForWheelDocument();
    // Counts UTF-8 bytes, not characters: 130 letters "é" take 260 bytes and are refused, although
    // 130 letters "e" would pass.
    if (fileName.toUtf8().size() > kMaximumFileNameBytes) return showInvalidName("That wheel name is too long.", true);

    const QString path = documentPath(n);
    if (path.isNull()) return showInvalidName("Enter a name for your wheel.", true);
    const QFileInfo existing(path);
    // isFile() follows a link and is false when its target is gone. Testing for the link itself
    // makes such a path count as taken too.
    if (existing.isSymLink() || existing.isFile()) {
        m_pendingPath = path;
        auto* alert = new platform::AlertView(
            platform::localizedString("A wheel with the name \"%@\" already exists").replace(QLatin1String("%@"), n),
            platform::localizedString("Do you want to replace the previous version with this version?."), this,
            platform::localizedString("No"), {platform::localizedString("Yes")});
        alert->show();
        // The save now waits for the answer, which arrives in didDismissWithButtonIndex().
        return;
    }
    _saveFile();
}

void PTWheelSaveDialogController::didDismissWithButtonIndex(platform::AlertView&, int buttonIndex)
{
    // Index 0 is "No" and index 1 is "Yes". After "No" the dialog stays open with the name as
    // typed.
    if (buttonIndex == 1) _saveFile();
}

// Settles the results in order: the name, the description, the path, then the delegate call and
// the closing. It returns false, with the dialog still open, when there is no path or no delegate.
bool PTWheelSaveDialogController::_saveFile()
{
    const QString n = _nameToUse();
    // Writes the chosen name back into the field, so that name() gives the delegate the default
    // name when nothing was typed.
    setName(n);
    m_description = descriptionView->text();
    m_path = documentPath(n);
    if (m_path.isNull()) return false;
    if (!m_delegate) return false;
    m_delegate->didSelectFileAtPath(*this, m_path);
    close();
    return true;
}

void PTWheelSaveDialogController::cancel(QObject* sender)
{
    Q_UNUSED(sender);
    // The delegate is told while the dialog still has its values; the path is emptied afterwards,
    // so path() names no file once the dialog has been cancelled.
    if (m_delegate) m_delegate->saveDialogControllerDidCancel(*this);
    m_path.clear();
    m_path = QString();
    close();
}
