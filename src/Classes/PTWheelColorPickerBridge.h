#pragma once

#include <QImage>
#include <QVariantMap>

#include <functional>

namespace platform {
class ImagePickerController;
}

// The photo of the shared colour picker's Photo mode as the wheel screen and its save dialog use it: the
// photo to sample, kept as a wheel's reference image and set from a reopened wheel's, and the hand-over of
// a photo picked on the wheel screen. By default these reach the shared picker's Photo mode; tests and
// tools may put other functions in their place.
struct PTWheelColorPickerBridge {
    std::function<QImage()> photoModeImage;
    std::function<void(const QImage&)> setPhotoModeImage;
    std::function<void(platform::ImagePickerController&, const QImage&, const QVariantMap&)> photoModeDidFinishPickingImage;

    static PTWheelColorPickerBridge& shared();
};
