/*
 * Lets the user pick a colour from a photo and keeps that photo between runs. A segment tap opens
 * the image chooser through the picker, the chosen image goes into the photo area, and colours
 * touched there travel through setColorWithControl and setColor to the picker.
 * m_pickerImageIsDirty ties the photo to its file: picking sets it, saving or restoring clears it,
 * and saveState does nothing without it. Most of the parts are made in loadView, so methods that
 * may be called earlier ask for view() first.
 */
#include "PTColorPickerPhotoModeController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Bundle.h"
#include "Image.h"
#include "Localization.h"
#include "PTColorPicker.h"
#include "Paths.h"
#include "PhotoReader.h"
#include "PropertyList.h"

using platform::Color;
using platform::ImagePickerController;

namespace {

constexpr double kToolbarHeight = 44;
constexpr double kStatusHeight = 22;

} // namespace

PTColorPickerPhotoModeController::PTColorPickerPhotoModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

PTColorPickerPhotoModeController::~PTColorPickerPhotoModeController()
{
    // Has to be called here: once the base destructor runs, a virtual saveState would reach only
    // the base's empty version.
    saveState();
    // The chooser has this controller as its parent and may outlive this part of the object;
    // without a delegate it cannot call back into it.
    if (m_imagePicker) m_imagePicker->setDelegate(nullptr);
}

// Puts the photo area above a toolbar 44 high, with the status line laid over the top of the
// photo. The image chooser is made here too, so it exists only once the view is loaded.
void PTColorPickerPhotoModeController::loadView()
{
    using platform::View;
    auto* root = new View(QRectF(0, 0, ImageAreaWidth, ImageAreaHeight + kToolbarHeight));
    root->setBackgroundColor(Color::blackColor());
    const double w = root->frame().width(), h = root->frame().height();

    m_colorPickerControl = new PTImageColorPickerControl(QRectF(0, 0, w, h - kToolbarHeight));
    m_colorPickerControl->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_colorPickerControl->addTarget(this, [this](QObject* s) { setColorWithControl(s); }, platform::Control::EventValueChanged);
    root->addSubview(m_colorPickerControl);

    m_statusLabel = new platform::Label(QRectF(0, 0, w, kStatusHeight));
    m_statusLabel->setBackgroundColor(Color::white(0, 0.6f));
    m_statusLabel->setTextColor(Color::whiteColor());
    m_statusLabel->setFont(platform::systemFontOfSize(13));
    m_statusLabel->setTextAlignment(platform::TextAlignment::Center);
    m_statusLabel->setLineBreakMode(platform::LineBreakMode::TailTruncation);
    // The line covers part of the photo, so touches must go through it to the colours below.
    m_statusLabel->setUserInteractionEnabled(false);
    m_statusLabel->setAutoresizingMask(View::FlexibleWidth);
    root->addSubview(m_statusLabel);
    m_statusLabel->setHidden(true);

    m_toolbar = new platform::Toolbar(QRectF(0, h - kToolbarHeight, w, kToolbarHeight));
    m_toolbar->setTintColor(Color::white(0.25f));
    m_toolbar->setAutoresizingMask(View::FlexibleWidth | View::FlexibleTopMargin);
    root->addSubview(m_toolbar);

    m_imagePickerSegmented = new platform::SegmentedControl(
        QStringList{platform::localizedString("Photos"), platform::localizedString("Camera"),
                    platform::localizedString("Saved")});
    m_imagePickerSegmented->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_imagePickerSegmented->setFrame(QRectF(0, 0, 210, 30));
    m_imagePickerSegmented->setAccessibleName(platform::localizedString("Photo source"));
    m_imagePickerSegmented->addTarget(this, [this](QObject* s) { showImagePicker(s); }, platform::Control::EventValueChanged);
    // Runs parallel to the segments: entry n is the source of segment n. Whoever removes a segment
    // must remove its entry too, or showImagePicker opens the wrong source.
    m_segmentSources = {ImagePickerController::SourceType::PhotoLibrary, ImagePickerController::SourceType::Camera,
                        ImagePickerController::SourceType::SavedPhotosAlbum};

    m_sampleSizeButton = new platform::BarButtonItem(QImage(), platform::BarButtonItem::Style::Bordered, this);
    m_sampleSizeButton->setTitle(platform::localizedString("Sample size")); // its name; the image shows
    connect(m_sampleSizeButton, &platform::BarButtonItem::triggered, this,
            [this](platform::BarButtonItem* s) { m_colorPickerControl->cycleSampleSizes(s); });
    m_colorPickerControl->setSampleSizeButton(m_sampleSizeButton);

    m_imagePicker = new ImagePickerController(this);
    m_imagePicker->setDelegate(this);
    setView(root);
}

// Restores the last photo, then cuts the source segments down to what the device offers. The
// toolbar gets its items last, when the segmented control has its final width.
void PTColorPickerPhotoModeController::viewDidLoad()
{
    restoreState();
    // No segment stays selected, so each tap, even on the source used last, is reported as a
    // change.
    m_imagePickerSegmented->setSelectedSegmentIndex(platform::SegmentedControl::NoSegment);
    m_imagePickerSegmented->setMomentary(true);
    m_imagePickerSegmented->setTintColor(Color::white(0.25f));
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera)) {
        // Segments 2 and 1 go, saved photos first so the camera's index still holds.
        m_imagePickerSegmented->removeSegment(2, false);
        m_imagePickerSegmented->removeSegment(1, false);
        // Keeps only the photo library entry, in step with the one segment left. The width is
        // halved as well, from 210 to 105.
        m_segmentSources.resize(1);
        QRectF f = m_imagePickerSegmented->frame();
        f.setWidth(f.width() / 2);
        m_imagePickerSegmented->setFrame(f);
    }
    // Checks that the first entry really is the photo library before segment 0 and its entry are
    // removed together.
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary)
        && !m_segmentSources.empty() && m_segmentSources.front() == ImagePickerController::SourceType::PhotoLibrary) {
        m_imagePickerSegmented->removeSegment(0, false);
        m_segmentSources.erase(m_segmentSources.begin());
    }
    m_toolbar->setItems({new platform::BarButtonItem(m_imagePickerSegmented.data(), this),
                         new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this),
                         m_sampleSizeButton.data()});
}

void PTColorPickerPhotoModeController::setColor(const std::optional<Color>& color)
{
    PTColorPickerModeController::setColor(color);
    if (!m_colorPickerControl) return;
    // Takes the colour the base now holds. this-> is needed because the parameter hides the method
    // of the same name. The control is updated even when the base found the colour unchanged.
    m_colorPickerControl->setColor(this->color());
    m_colorPickerControl->setNeedsDisplay();
}

// The photo area is asked for its colour directly; other senders go through the base's lookup by
// control type. The null test keeps a null sender from equalling a control that is not there.
void PTColorPickerPhotoModeController::setColorWithControl(QObject* sender)
{
    if (sender && sender == m_colorPickerControl) {
        setColor(m_colorPickerControl->color());
        return;
    }
    PTColorPickerModeController::setColorWithControl(sender);
}

// Loads the view first, since the image is held by the control made in loadView.
QImage PTColorPickerPhotoModeController::image()
{
    view();
    return m_colorPickerControl ? m_colorPickerControl->image() : QImage();
}

// Leaves m_pickerImageIsDirty as it was, so a photo set this way does not cause a save by itself.
void PTColorPickerPhotoModeController::setImage(const QImage& image)
{
    view();
    if (m_colorPickerControl) m_colorPickerControl->setImage(image);
}

QString PTColorPickerPhotoModeController::statusMessage() const
{
    return m_statusLabel && !m_statusLabel->isHidden() ? m_statusLabel->text() : QString();
}

// An empty message hides the line, and statusMessage then returns an empty string too.
void PTColorPickerPhotoModeController::showStatus(const QString& message)
{
    if (!m_statusLabel) return;
    m_statusLabel->setText(message);
    m_statusLabel->setHidden(message.isEmpty());
}

// Turns the tapped segment into a source through m_segmentSources. The range test also covers the
// case of no selected segment, and a chooser already on screen is not presented again.
void PTColorPickerPhotoModeController::showImagePicker(QObject* sender)
{
    if (!sender || sender != m_imagePickerSegmented) return;
    const int segment = m_imagePickerSegmented->selectedSegmentIndex();
    if (segment < 0 || segment >= static_cast<int>(m_segmentSources.size())) return;
    m_imagePicker->setSourceType(m_segmentSources[static_cast<size_t>(segment)]);
    m_imagePicker->setAllowsImageEditing(true);
    if (delegate() && !m_imagePicker->isBeingPresentedModally()) delegate()->presentModalViewController(m_imagePicker, true);
}

// Opens the camera if there is one, otherwise the photo library. A sender that is itself a view
// controller presents the chooser; otherwise the picker does, and with neither nothing is shown.
void PTColorPickerPhotoModeController::showDefaultImagePicker(QObject* sender)
{
    view();
    const bool camera = ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera);
    m_imagePicker->setSourceType(camera ? ImagePickerController::SourceType::Camera
                                        : ImagePickerController::SourceType::PhotoLibrary);
    m_imagePicker->setAllowsImageEditing(true);
    if (m_imagePicker->isBeingPresentedModally()) return;
    if (auto* presenter = qobject_cast<platform::ViewController*>(sender)) presenter->presentModalViewController(m_imagePicker, true);
    else if (delegate()) delegate()->presentModalViewController(m_imagePicker, true);
}

void PTColorPickerPhotoModeController::dismissChooser(ImagePickerController& picker)
{
    if (picker.isBeingPresentedModally()) picker.dismissModalViewController(true);
}

void PTColorPickerPhotoModeController::didFinishPickingImage(ImagePickerController& picker, const QImage& image,
                                                             const QVariantMap& editingInfo)
{
    imagePickerController(&picker, image, editingInfo);
}

// Takes the photo only if the info holds an original and the image has pixels; otherwise the area
// is emptied. The edited image is what gets shown, while the original is only asked whether it was
// scaled down.
void PTColorPickerPhotoModeController::imagePickerController(ImagePickerController* picker, const QImage& image,
                                                             const QVariantMap& editingInfo)
{
    view();
    const QVariant original = editingInfo.value(platform::ImagePickerControllerOriginalImage);
    const bool usable = original.isValid() && !image.isNull() && image.width() > 0 && image.height() > 0;
    if (usable) {
        const QImage originalImage = original.value<QImage>();
        const QString scaledFrom = originalImage.text(platform::PhotoReader::ScaledFromKey);
        // An original without the scaling note gives an empty message, which also clears an older
        // one. The size is shown in whole megapixels, as the integer division drops the rest.
        showStatus(scaledFrom.isEmpty()
                       ? QString()
                       : platform::localizedString("The photo was scaled down to %1 megapixels.")
                             .arg(platform::PhotoReader::MaxPhotoPixels / 1'000'000));
        m_colorPickerControl->setImage(image);
    } else {
        m_colorPickerControl->setImage(QImage());
    }
    // Set for an emptied area too, so that the next saveState removes the stored photo.
    m_pickerImageIsDirty = true;
    if (picker) dismissChooser(*picker);
}

void PTColorPickerPhotoModeController::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    // A refused file left its reason in the chooser; the photo shown stays.
    showStatus(picker.statusMessage());
    dismissChooser(picker);
}

// Gives an empty path when there is no preferences folder; saveState and restoreState then do
// nothing.
QString PTColorPickerPhotoModeController::pathOfPersistentImage()
{
    const QString folder = platform::Paths::preferencesDirectory();
    if (folder.isEmpty()) return QString();
    QString identifier = platform::Bundle::main().bundleIdentifier();
    if (identifier.isEmpty()) identifier = QStringLiteral("app.pallanto");
    return QDir(folder).filePath(identifier + PersistentImageSuffix + QStringLiteral(".jpg"));
}

// Writes the photo as JPEG if it changed since the last save or restore, and removes the stored
// file when there is nothing to write.
void PTColorPickerPhotoModeController::saveState()
{
    if (!m_pickerImageIsDirty) return;
    const QString path = pathOfPersistentImage();
    if (path.isEmpty()) return;
    const QImage photo = m_colorPickerControl ? m_colorPickerControl->image() : QImage();
    const QByteArray jpeg = photo.isNull() ? QByteArray() : platform::Image::jpegData(photo, JpegQuality);
    if (!jpeg.isEmpty()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The flag is cleared only after a successful write, so a failed one is tried again at the
        // next save.
        if (platform::PropertyList::writeDataToFile(jpeg, path)) m_pickerImageIsDirty = false;
        return;
    }
    // Without this an emptied area would show the old photo again at the next start. A folder of
    // that name is left alone.
    const QFileInfo info(path);
    if (info.exists() && !info.isDir()) QFile::remove(path);
}

void PTColorPickerPhotoModeController::restoreState()
{
    const QString path = pathOfPersistentImage();
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    // Only a regular file of a photo's size is read back; anything else leaves the area empty.
    if (!info.isFile() || info.size() > MaxPersistentImageBytes) return;
    const QImage photo = platform::PhotoReader::read(path);
    // A file that cannot be read as a photo changes neither the area nor the flag.
    if (photo.isNull()) return;
    setImage(photo);
    // The photo now matches its file, so closing the mode does not compress and write it again.
    m_pickerImageIsDirty = false;
}
