#include "PTColorPickerBookModeController.h"

PTColorPickerBookModeController::PTColorPickerBookModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

PTColorPickerBookModeController::~PTColorPickerBookModeController() = default;
