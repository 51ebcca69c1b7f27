#pragma once

#include "ViewController.h"

#include <QPointer>

namespace platform {
class ImageView;
class NavigationController;
}

// The first page of help, presented modally inside a navigation stack of its own: a way into the
// Color Wheel tour and a link to the product's help page on the web.
class PTHelpViewController : public platform::ViewController {
    Q_OBJECT
public:
    // Also builds the navigation stack around the screen (the one to present) with "Done" at the right.
    explicit PTHelpViewController(const QString& nibName = QStringLiteral("PTHelpView"), QObject* parent = nullptr);

    void close(QObject* sender = nullptr);
    void visitWebsite(QObject* sender = nullptr);
    void showColorWheelHelp(QObject* sender = nullptr);

    void loadView() override;

    // Outlets.
    platform::ImageView* backgroundView = nullptr;
    platform::ImageView* shadeView = nullptr;

private:
    QPointer<platform::NavigationController> m_ownNavigationController;
};
