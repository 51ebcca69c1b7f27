#pragma once

#include "AlertView.h"
#include "ViewController.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

namespace platform {
class Button;
class ImageView;
class Label;
class TextView;
}
class PTWheel;
class PTWheelOpenDialogController;
class PTWheelSwatchesView;

// One saved wheel in the open dialog: the wheel drawn, its colours, its scheme and when it was saved, its
// description and reference photo, with commands to open or delete it.
class PTWheelOpenDetailViewController : public platform::ViewController, private platform::AlertViewDelegate {
    Q_OBJECT
public:
    explicit PTWheelOpenDetailViewController(const QString& nibName, QObject* parent = nullptr);
    ~PTWheelOpenDetailViewController() override;

    QString path() const { return _path; }
    void setPath(const QString& path);
    PTWheelOpenDialogController* callingController() const { return m_callingController; }
    void setCallingController(PTWheelOpenDialogController* controller) { m_callingController = controller; }

    void updateUI();
    void open(QObject* sender = nullptr);
    void deleteWheel(QObject* sender = nullptr); // the layout's delete:
    void _popController(bool animated);

    // "Today", "Yesterday" or the medium-style date, as the subtitle shows a saving date seen at `now`.
    static QString dateText(const QDateTime& date, const QDateTime& now);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Outlets.
    PTWheel* wheel = nullptr;
    PTWheelSwatchesView* swatchesView = nullptr;
    platform::Label* titleField = nullptr;
    platform::Label* subtitleField = nullptr;
    platform::TextView* descriptionView = nullptr;
    platform::ImageView* imageView = nullptr;

private:
    void clickedButtonAtIndex(platform::AlertView&, int buttonIndex) override;
    void alertViewCancel(platform::AlertView&) override;

    QPointer<PTWheelOpenDialogController> m_callingController;
    QString _path;
};
