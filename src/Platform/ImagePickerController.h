#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <functional>

#include "ViewController.h"

namespace platform {

class ImagePickerController;

// Keys of the editing information handed to the delegate.
inline const QString ImagePickerControllerOriginalImage = QStringLiteral("UIImagePickerControllerOriginalImage");
inline const QString ImagePickerControllerCropRect = QStringLiteral("UIImagePickerControllerCropRect");

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // image is the edited image when editing is allowed (editingInfo then holds the original QImage
    // and the crop rectangle, a QRectF in the original's pixels), else the original with no information.
    // The delegate dismisses the picker.
    virtual void didFinishPickingImage(ImagePickerController&, const QImage& /*image*/, const QVariantMap& /*editingInfo*/) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

// The photo chooser, presented modally. Photo library and saved photos open the desktop's file chooser
// for images; the camera exists only where the machine has one (never here). With editing allowed the
// chosen photo is moved and scaled under a square before it is handed over.
class ImagePickerController : public ViewController {
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

    explicit ImagePickerController(QObject* parent = nullptr);
    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(SourceType type);

    SourceType sourceType() const { return m_sourceType; }
    // An unavailable source is refused and the current one kept.
    void setSourceType(SourceType type);
    bool allowsImageEditing() const { return m_allowsImageEditing; }
    void setAllowsImageEditing(bool allows) { m_allowsImageEditing = allows; }

    ImagePickerControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ImagePickerControllerDelegate* d) { m_delegate = d; }

    // Headless runs and tests choose the file here instead of a dialog: the function answers a path,
    // or an empty text for a cancelled choice. Without one, a headless run cancels.
    static void setChooserOverride(std::function<QString()> chooser);

    // Opens the file chooser (done by itself when the picker appears).
    void chooseFile();
    // The editing step: the photo being placed and the part of it under the square, in its pixels.
    QImage editingImage() const { return m_original; }
    QRectF cropRect() const;
    // Moves the photo under the square by a distance in points and scales it about the square's centre;
    // it always keeps the square covered.
    void moveImageBy(const QPointF& delta);
    void scaleImageBy(double factor);
    // The actions of the editing step's buttons ("Choose", "Cancel").
    void choose();
    void cancel();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Why the last chosen file was refused (empty when it was taken).
    QString statusMessage() const { return m_status; }

    // The square the photo is placed under, in the picker's view.
    static QRectF cropSquare();

private:
    class EditingView;
    void picked(const QString& path);
    void constrain();

    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsImageEditing = false;
    ImagePickerControllerDelegate* m_delegate = nullptr;
    QImage m_original;
    double m_scale = 1.0;      // points per pixel
    QPointF m_origin;          // the photo's top left in the view
    QString m_status;
    bool m_chooserOpened = false;
    bool m_finished = false;
    QPointer<EditingView> m_editingView;
};

} // namespace platform
