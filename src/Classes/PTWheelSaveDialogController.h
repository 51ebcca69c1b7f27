#pragma once

#include "AlertView.h"
#include "TextField.h"
#include "TextView.h"
#include "NavigationController.h"
#include "ViewController.h"

#include <QPointer>
#include <QString>

namespace platform {
class BarButtonItem;
class Button;
class ImageView;
class NavigationController;
class Switch;
}

class PTWheel;
class PTWheelSaveDialogController;
class ZVTextView;

class PTWheelSaveDialogControllerDelegate {
public:
    virtual ~PTWheelSaveDialogControllerDelegate() = default;
    // The user confirmed a name; the delegate writes the document. Sent before the dialog closes.
    virtual void didSelectFileAtPath(PTWheelSaveDialogController&, const QString& /*path*/) {}
    virtual void saveDialogControllerDidCancel(PTWheelSaveDialogController&) {}
};

// The modal screen in which the user names a wheel, describes it and decides whether the colour picker's
// photo is kept as its reference image. It checks the name, asks before replacing a saved wheel and hands
// the document path to its delegate, which writes it.
class PTWheelSaveDialogController : public platform::ViewController,
                                    private platform::TextFieldDelegate,
                                    private platform::TextViewDelegate,
                                    private platform::AlertViewDelegate {
    Q_OBJECT
public:
    explicit PTWheelSaveDialogController(const QString& nibName, QObject* parent = nullptr);
    ~PTWheelSaveDialogController() override;

    // The navigation controller the dialog lives in (it owns the dialog once presented).
    platform::NavigationController* dialogNavigationController() const { return m_navigation; }

    PTWheelSaveDialogControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PTWheelSaveDialogControllerDelegate* delegate) { m_delegate = delegate; }
    PTWheel* wheel() const { return m_wheel; }
    void setWheel(PTWheel* wheel) { m_wheel = wheel; }

    QString name() const;
    void setName(const QString& name);
    QString description() const { return m_description; }
    void setDescription(const QString& description);
    bool savePickerImage() const;
    void setSavePickerImage(bool on);
    QString path() const { return m_path; }

    void show(QObject* sender = nullptr);
    void close(QObject* sender = nullptr);
    void done(QObject* sender = nullptr);
    void cancel(QObject* sender = nullptr);
    void editClearDescriptionView(QObject* sender = nullptr);
    void showImage(QObject* sender = nullptr);
    void updateUI(QObject* sender = nullptr);

    QString _nameToUse() const;
    bool _saveFile();

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // Outlets.
    platform::Button* editClearDescriptionButton = nullptr;
    platform::TextField* nameField = nullptr;
    ZVTextView* descriptionView = nullptr;
    platform::Switch* imageSaveSwitch = nullptr;
    platform::Button* imageDisclosureButton = nullptr;
    platform::ImageView* imageView = nullptr;

private:
    void textFieldDidBeginEditing(platform::TextField&) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    void textViewDidBeginEditing(platform::TextView&) override;
    void didDismissWithButtonIndex(platform::AlertView&, int buttonIndex) override;
    void showInvalidName(const char* message, bool focusName);
    QString documentPath(const QString& name) const;

    PTWheelSaveDialogControllerDelegate* m_delegate = nullptr;
    QPointer<platform::NavigationController> m_navigation;
    platform::BarButtonItem* cancelButton = nullptr;
    platform::BarButtonItem* saveButton = nullptr;
    QPointer<PTWheel> m_wheel;
    QString m_path;
    QString m_description;
    QString m_pendingPath; // the path a replace prompt asks about
    bool _editingDescription = false;
};
