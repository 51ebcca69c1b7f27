#pragma once

#include "PTColorPickerModeController.h"

class PTColorPickerBasicModeController : public PTColorPickerModeController {
    Q_OBJECT
public:
    explicit PTColorPickerBasicModeController(const QString& nibName = QStringLiteral("PTColorPickerBasicMode"),
                                             QObject* parent = nullptr);
    ~PTColorPickerBasicModeController() override;
};
