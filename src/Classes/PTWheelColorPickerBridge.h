#pragma once

#include "Color.h"

#include <QImage>
#include <QVariantMap>

#include <functional>

namespace platform {
class ImagePickerController;
}

class PTWheelViewController;

// What the wheel screen and its save dialog need of the shared colour picker: showing it with a colour
// (its answer comes back through PTWheelViewController::colorPickerDidSetColor), switching it to Photo
// mode, and the photo of that mode. The picker installs its own functions when it is built; until then the
// bridge keeps the photo itself, so a photo picked on the wheel screen can still be saved with a wheel.
struct PTWheelColorPickerBridge {
    std::function<void(PTWheelViewController* delegate, const platform::Color& color)> showWithColor;
    std::function<void(int mode, bool animated)> setMode;
    std::function<QImage()> photoModeImage;
    std::function<void(const QImage&)> setPhotoModeImage;
    std::function<void(platform::ImagePickerController&, const QImage&, const QVariantMap&)> photoModeDidFinishPickingImage;

    static PTWheelColorPickerBridge& shared();
};
