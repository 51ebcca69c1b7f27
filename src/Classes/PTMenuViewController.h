#pragma once

#include "ViewController.h"

#include <QPointer>

namespace platform {
class Button;
}
class PTAppDelegate;
class PTMenuAboutButton;
class PTMenuButton;

// The root screen: the two utilities as large buttons, a photo shortcut into each, help, and the
// about button that brings up the splash screen. Its buttons run the application delegate's actions.
class PTMenuViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit PTMenuViewController(QObject* parent = nullptr);

    // Connects the buttons to the delegate's actions (the wiring of the main layout).
    void setAppDelegate(PTAppDelegate* delegate);

    void loadView() override;
    void viewDidLoad() override;
    // The menu is the root of the stack: it keeps its view when memory runs low.
    void didReceiveMemoryWarning() override {}

    // Outlets.
    PTMenuButton* colorWheelButton = nullptr;
    PTMenuButton* swatchListButton = nullptr;
    platform::Button* colorWheelPhotoButton = nullptr;
    platform::Button* swatchListPhotoButton = nullptr;
    PTMenuAboutButton* aboutButton = nullptr;

private:
    void connectActions();
    QPointer<PTAppDelegate> m_delegate;
};
