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

// The host of the product's web pages (the product page, its help page and the link in e-mailed wheels):
// a setting, so that a mirror or a local copy can stand in; the paths are the app's own.
inline const QString PTAppPrefProductPageHost = QStringLiteral("Product Page Host");
inline const QString PTAppProductPageDefaultHost = QStringLiteral("www.pallanto.com");
