#pragma once

#include "View.h"
#include "ViewController.h"

// An empty screen: its layout with the toolkit's defaults and nothing added. It keeps its view when
// memory runs low.
class PTSearchViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit PTSearchViewController(const QString& nibName = QStringLiteral("PTSearchView"), QObject* parent = nullptr);
    void didReceiveMemoryWarning() override {}
};
