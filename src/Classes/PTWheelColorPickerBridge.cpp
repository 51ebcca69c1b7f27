#include "PTWheelColorPickerBridge.h"

#include "PTColorPicker.h"
#include "PTColorPickerPhotoModeController.h"

namespace {

PTColorPickerPhotoModeController* photoMode()
{
    return PTColorPicker::sharedColorPicker()->photoModeController();
}

PTWheelColorPickerBridge makeBridge()
{
    PTWheelColorPickerBridge b;
    b.photoModeImage = [] {
        PTColorPickerPhotoModeController* photo = photoMode();
        return photo ? photo->image() : QImage();
    };
    b.setPhotoModeImage = [](const QImage& image) {
        if (PTColorPickerPhotoModeController* photo = photoMode()) photo->setImage(image);
    };
    b.photoModeDidFinishPickingImage = [](platform::ImagePickerController& picker, const QImage& image, const QVariantMap& info) {
        if (PTColorPickerPhotoModeController* photo = photoMode()) photo->imagePickerController(&picker, image, info);
    };
    return b;
}

} // namespace

PTWheelColorPickerBridge& PTWheelColorPickerBridge::shared()
{
    static PTWheelColorPickerBridge bridge = makeBridge();
    return bridge;
}
