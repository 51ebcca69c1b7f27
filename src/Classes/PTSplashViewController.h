#pragma once

#include "View.h"
#include "ViewController.h"

// A plain screen for the splash layout; the splash the user sees is the application's own view.
class PTSplashViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit PTSplashViewController(const QString& nibName = QStringLiteral("PTSplashView"), QObject* parent = nullptr);
};
