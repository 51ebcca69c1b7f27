/*
 * Both helpers build a control, put it in the given parent and return it for further adjustment.
 * addButton looks its title up in the string table, while addCaption takes text that is already
 * translated.
 */
#pragma once
// Small helpers the gallery's own pages share: a rounded button wired to a function, a caption.

#include "Button.h"
#include "Label.h"
#include "Localization.h"

#include <QObject>

#include <functional>

namespace gallery {

inline platform::Button* addButton(platform::View* parent, const QRectF& frame, const char* title, std::function<void()> action)
{
    auto* b = platform::Button::buttonWithType(platform::Button::ButtonType::RoundedRect);
    b->setFrame(frame);
    b->setTitle(platform::localizedString(title));
    // The button is also the connection's context, so the connection ends with it; whatever the
    // action captures has to stay valid that long.
    QObject::connect(b, &platform::Control::touchUpInside, b, [action = std::move(action)] { action(); });
    parent->addSubview(b);
    return b;
}

inline platform::Label* addCaption(platform::View* parent, const QRectF& frame, const QString& text)
{
    auto* l = new platform::Label(frame);
    l->setText(text);
    l->setNumberOfLines(0);
    l->setTextAlignment(platform::TextAlignment::Center);
    l->setBackgroundColor(platform::Color::clearColor());
    parent->addSubview(l);
    return l;
}

} // namespace gallery
