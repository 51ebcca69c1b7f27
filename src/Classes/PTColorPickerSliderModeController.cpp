#include "PTColorPickerSliderModeController.h"

PTColorPickerSliderModeController::PTColorPickerSliderModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

PTColorPickerSliderModeController::~PTColorPickerSliderModeController() = default;
