#pragma once

#include "PTColorPickerModeController.h"

class PTColorPickerSliderModeController : public PTColorPickerModeController {
    Q_OBJECT
public:
    explicit PTColorPickerSliderModeController(const QString& nibName = QStringLiteral("PTColorPickerSliderMode"),
                                             QObject* parent = nullptr);
    ~PTColorPickerSliderModeController() override;
};
