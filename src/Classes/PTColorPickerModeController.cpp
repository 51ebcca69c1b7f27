#include "PTColorPickerModeController.h"

#include "PTColorPicker.h"
#include "PTSwatchWellControl.h"

PTColorPickerModeController::PTColorPickerModeController(const QString& nibName, QObject* parent)
    : ViewController(nibName, parent)
{
}

PTColorPickerModeController::~PTColorPickerModeController()
{
    clearColor();
}

void PTColorPickerModeController::setColor(const std::optional<platform::Color>& color)
{
    // Colours are values here: an equal colour is "the very one held", which also ends the echo.
    if (color == m_color) return;
    m_color = color;
    if (m_color && m_delegate) m_delegate->setColor(m_color);
}

void PTColorPickerModeController::setColorWithControl(QObject* sender)
{
    setColor(PTColorPickerColorOfControl(sender));
}
