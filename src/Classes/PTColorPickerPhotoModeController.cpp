#include "PTColorPickerPhotoModeController.h"

PTColorPickerPhotoModeController::PTColorPickerPhotoModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

PTColorPickerPhotoModeController::~PTColorPickerPhotoModeController() = default;
