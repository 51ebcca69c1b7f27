/*
 * Builds the one shared bridge on first use, with default functions that all read or replace the
 * same kept photo.
 */
#include "PTWheelColorPickerBridge.h"

namespace {

QImage& keptPhoto()
{
    // Starts as a null QImage, which the getter returns until a photo is stored.
    static QImage photo;
    return photo;
}

PTWheelColorPickerBridge makeBridge()
{
    PTWheelColorPickerBridge b;
    b.photoModeImage = [] { return keptPhoto(); };
    b.setPhotoModeImage = [](const QImage& image) { keptPhoto() = image; };
    b.photoModeDidFinishPickingImage = [](platform::ImagePickerController&, const QImage& image, const QVariantMap&) {
        keptPhoto() = image;
    };
    return b;
}

} // namespace

PTWheelColorPickerBridge& PTWheelColorPickerBridge::shared()
{
    static PTWheelColorPickerBridge bridge = makeBridge();
    return bridge;
}
