#pragma once

#include <QImage>
#include <QPointer>

#include <vector>

#include "BarButtonItem.h"
#include "ImagePickerController.h"
#include "Label.h"
#include "PTColorPickerModeController.h"
#include "PTImageColorPickerControl.h"
#include "SegmentedControl.h"
#include "Toolbar.h"

// The Photo mode: a photo from the photo chooser, shown scaled to fit, sampled under the finger. The
// photo the user picked is kept as a JPEG file in the preferences folder and shown again after the next
// launch.
class PTColorPickerPhotoModeController : public PTColorPickerModeController,
                                         public platform::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    static constexpr float JpegQuality = 0.9f;
    static inline const QString PersistentImageSuffix = QStringLiteral(".persistentcolorpickerimage");
    // A kept photo file larger than this is not read back.
    static constexpr qint64 MaxPersistentImageBytes = 64ll * 1024 * 1024;
    // The image area in the picker's mode container, in points (the command line samples as on screen).
    static constexpr double ImageAreaWidth = 320;
    static constexpr double ImageAreaHeight = 326;

    explicit PTColorPickerPhotoModeController(const QString& nibName = QStringLiteral("PTColorPickerPhotoMode"),
                                              QObject* parent = nullptr);
    // Writes a photo the user picked before it goes.
    ~PTColorPickerPhotoModeController() override;

    void setColor(const std::optional<platform::Color>& color) override;
    void setColorWithControl(QObject* sender) override;

    QImage image();
    // A photo from outside (a wheel's reference image): shown, but not written to the kept file.
    void setImage(const QImage& image);

    void showImagePicker(QObject* sender);
    void showDefaultImagePicker(QObject* sender = nullptr);
    void didFinishPickingImage(platform::ImagePickerController& picker, const QImage& image,
                               const QVariantMap& editingInfo) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
    // The entry point for photos picked elsewhere (the application, the wheel screen) and by the chooser.
    void imagePickerController(platform::ImagePickerController* picker, const QImage& image, const QVariantMap& editingInfo);

    static QString pathOfPersistentImage();
    void saveState() override;
    void restoreState() override;

    bool pickerImageIsDirty() const { return m_pickerImageIsDirty; }
    // The one line shown over the photo when a photo was refused or scaled down; empty otherwise.
    QString statusMessage() const;

    platform::SegmentedControl* imagePickerSegmented() const { return m_imagePickerSegmented; }
    platform::ImagePickerController* imagePicker() const { return m_imagePicker; }
    PTImageColorPickerControl* colorPickerControl() const { return m_colorPickerControl; }
    platform::BarButtonItem* sampleSizeButton() const { return m_sampleSizeButton; }

    void loadView() override;
    void viewDidLoad() override;

private:
    void showStatus(const QString& message);
    void dismissChooser(platform::ImagePickerController& picker);

    QPointer<platform::SegmentedControl> m_imagePickerSegmented;
    QPointer<platform::ImagePickerController> m_imagePicker;
    QPointer<PTImageColorPickerControl> m_colorPickerControl;
    QPointer<platform::BarButtonItem> m_sampleSizeButton;
    QPointer<platform::Toolbar> m_toolbar;
    QPointer<platform::Label> m_statusLabel;
    std::vector<platform::ImagePickerController::SourceType> m_segmentSources;
    bool m_pickerImageIsDirty = false;
};
