#pragma once

#include "Button.h"

// A button of the toolkit under a name of the wheel screen's own, so that its layout can tell it apart.
class PTWheelUIButton : public platform::Button {
    Q_OBJECT
public:
    explicit PTWheelUIButton(QWidget* parent = nullptr) : platform::Button(ButtonType::Custom, parent) {}
};
