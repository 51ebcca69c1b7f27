/*
 * Keeps the knowledge of the concrete mode and control classes in one place, so that the code
 * using them needs only the base mode class and a plain QObject.
 */
#include "PTColorPickerModes.h"

#include "PTColorPickerModeController.h"
#include "PTBasicSpectrumControl.h"
#include "PTColorPickerBasicModeController.h"
#include "PTColorPickerBookModeController.h"
#include "PTColorPickerPhotoModeController.h"
#include "PTColorPickerSliderModeController.h"
#include "PTImageColorPickerControl.h"
#include "PTSwatchWellControl.h"
#include "PTWebSafeSwatchControl.h"

// An unknown number gives null, so the caller has to check the result.
PTColorPickerModeController* PTColorPickerMakeModeController(int mode, const QString& layout, QObject* parent)
{
    switch (mode) {
    case 1: return new PTColorPickerBasicModeController(layout, parent);
    case 2: return new PTColorPickerSliderModeController(layout, parent);
    case 3: return new PTColorPickerBookModeController(layout, parent);
    case 4: return new PTColorPickerPhotoModeController(layout, parent);
    default: return nullptr;
    }
}

// Tries each known control type in turn. qobject_cast gives null for a null sender as well as for
// a foreign type, so both end in no colour.
std::optional<platform::Color> PTColorPickerColorOfControl(QObject* sender)
{
    if (auto* well = qobject_cast<PTSwatchWellControl*>(sender)) return well->color();
    if (auto* grid = qobject_cast<PTBasicSpectrumControl*>(sender)) return grid->color();
    if (auto* photo = qobject_cast<PTImageColorPickerControl*>(sender)) return photo->color();
    if (auto* webSafe = qobject_cast<PTWebSafeSwatchControl*>(sender)) return webSafe->color();
    return std::nullopt;
}
