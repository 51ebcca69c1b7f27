#pragma once

#include "PTColorPickerModeController.h"

class PTColorPickerBookModeController : public PTColorPickerModeController {
    Q_OBJECT
public:
    explicit PTColorPickerBookModeController(const QString& nibName = QStringLiteral("PTColorPickerBookMode"),
                                             QObject* parent = nullptr);
    ~PTColorPickerBookModeController() override;
};
