#pragma once

#include <QImage>
#include <QVariantMap>

#include <functional>

namespace platform {
class ImagePickerController;
}

// The photo of the shared colour picker's Photo mode as the wheel screen and its save dialog use it: the
// photo to sample, kept as a wheel's reference image and set from a reopened wheel's. Until the Photo mode
// holds its own photo the bridge keeps it, so a photo picked on the wheel screen can still be saved with a
// wheel; the Photo mode installs its own functions here.
struct PTWheelColorPickerBridge {
    std::function<QImage()> photoModeImage;
    std::function<void(const QImage&)> setPhotoModeImage;
    std::function<void(platform::ImagePickerController&, const QImage&, const QVariantMap&)> photoModeDidFinishPickingImage;

    static PTWheelColorPickerBridge& shared();
};
