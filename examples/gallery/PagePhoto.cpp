// The photo chooser: presented modally over everything; the chosen (edited) photo shows below with
// the size of the original it came from, a cancel says so.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "ImagePickerController.h"
#include "ImageView.h"

using namespace platform;

namespace {

// Either button calls choose(), which sets up a new picker with this page as delegate and presents
// it. The picker answers with an image or a cancel, and each handler updates the caption and then
// dismisses the picker. The picture view changes only when an image arrives, so a cancel leaves
// the earlier photo in place.
class PhotoPage : public ViewController, public ImagePickerControllerDelegate {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::whiteColor());
        gallery::addButton(v, QRectF(20, 20, 280, 40), "Choose a photo", [this] { choose(true); });
        gallery::addButton(v, QRectF(20, 70, 280, 40), "Choose without editing", [this] { choose(false); });
        m_image = new ImageView(QRectF(60, 130, 200, 200));
        m_image->setBackgroundColor(Color::white(0.9f));
        v->addSubview(m_image);
        m_status = gallery::addCaption(v, QRectF(10, 340, 300, 50), localizedString("No photo chosen"));
    }

    void didFinishPickingImage(ImagePickerController& picker, const QImage& image, const QVariantMap& info) override
    {
        m_image->setImage(image);
        // A missing key yields a null QImage, not an error. The caption then gives the size of the
        // delivered image; with an original of 1600 by 1200 it reads "Edited from 1600 x 1200".
        const QImage original = info.value(ImagePickerControllerOriginalImage).value<QImage>();
        m_status->setText(original.isNull() ? localizedString("Photo %1 x %2").arg(image.width()).arg(image.height())
                                            : localizedString("Edited from %1 x %2").arg(original.width()).arg(original.height()));
        // The delegate closes the picker itself, here and on cancel; a new way out of the picker
        // needs the same call.
        picker.dismissModalViewController(true);
    }

    void imagePickerControllerDidCancel(ImagePickerController& picker) override
    {
        m_status->setText(localizedString("Cancelled"));
        picker.dismissModalViewController(true);
    }

private:
    // The camera is preferred and the photo library is the fallback. Source, editing and delegate
    // are all set before the picker is presented.
    void choose(bool editing)
    {
        auto* picker = new ImagePickerController;
        picker->setSourceType(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera)
                                  ? ImagePickerController::SourceType::Camera
                                  : ImagePickerController::SourceType::PhotoLibrary);
        picker->setAllowsImageEditing(editing);
        picker->setDelegate(this);
        presentModalViewController(picker, true);
    }

    ImageView* m_image = nullptr;
    Label* m_status = nullptr;
};

gallery::PageRegistrar registrar("Photo chooser", 12, [] { return new PhotoPage; });

} // namespace
