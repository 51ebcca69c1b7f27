#pragma once

#include "PTColorPickerModeController.h"

class PTColorPickerPhotoModeController : public PTColorPickerModeController {
    Q_OBJECT
public:
    explicit PTColorPickerPhotoModeController(const QString& nibName = QStringLiteral("PTColorPickerPhotoMode"),
                                             QObject* parent = nullptr);
    ~PTColorPickerPhotoModeController() override;
};
