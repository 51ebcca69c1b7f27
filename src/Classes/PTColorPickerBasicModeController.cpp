#include "PTColorPickerBasicModeController.h"

PTColorPickerBasicModeController::PTColorPickerBasicModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

PTColorPickerBasicModeController::~PTColorPickerBasicModeController() = default;
