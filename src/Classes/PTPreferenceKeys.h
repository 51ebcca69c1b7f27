#pragma once

#include <QString>

// Keys of the user's settings and the values they hold.
inline const QString PTAppPrefLastUtility = QStringLiteral("Last Application Utility");
inline const QString PTAppPrefLastDisplayedStartupDate = QStringLiteral("Last Displayed Startup Date");
inline const QString PTWheelPrefLastState = QStringLiteral("Last Wheel State");
inline const QString PTWheelColorListPrefLastDetailMode = QStringLiteral("Last Wheel Color List Detail Mode");
inline const QString PTSwatchPrefLastLibrary = QStringLiteral("Last Swatch Library");
inline const QString PTColorPickerPrefLastMode = QStringLiteral("Last Color Picker Mode");

// Values of PTAppPrefLastUtility.
inline const QString PTAppPrefLastUtilityValueColorWheel = QStringLiteral("Color Wheel");
inline const QString PTAppPrefLastUtilityValueSwatchList = QStringLiteral("Swatch List");
inline const QString PTAppPrefLastUtilityValueMenu = QStringLiteral("Menu");
