#pragma once

#include "Application.h"
#include "Color.h"

#include <QString>

// What screens ask of the application delegate beyond its navigation stack: the Color Wheel showing a
// colour sent from a library. The application's delegate implements it; the gallery has a stand-in.
class PTApplicationRouting {
public:
    virtual ~PTApplicationRouting() = default;
    virtual void showColorWheelMatchingColor(const platform::Color& color, const QString& library) = 0;

    // The running application's delegate when it routes, else null.
    static PTApplicationRouting* current()
    {
        return dynamic_cast<PTApplicationRouting*>(platform::Application::sharedApplication()->delegate());
    }
};
