#pragma once

#include <QString>

class PTColorPickerModeController;
class QObject;

// The controller of a picker mode (1 Basic, 2 Slider, 3 Book, 4 Photo), made from its layout.
PTColorPickerModeController* PTColorPickerMakeModeController(int mode, const QString& layout, QObject* parent);
