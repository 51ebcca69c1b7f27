#pragma once

#include <QPointer>

#include <optional>

#include "Color.h"
#include "View.h"
#include "ViewController.h"

class PTColorPicker;

// The base of the picker's four modes. A mode holds the colour it shows; every colour the user makes
// in it goes through setColor, which hands it to the picker (the delegate while the mode is active).
// The picker hands the colour straight back, and the mode, already holding it, stops the echo there.
class PTColorPickerModeController : public platform::ViewController {
    Q_OBJECT
public:
    explicit PTColorPickerModeController(const QString& nibName, QObject* parent = nullptr);
    ~PTColorPickerModeController() override;

    // The picker while this mode is active, else null; not owned.
    PTColorPicker* delegate() const { return m_delegate; }
    virtual void setDelegate(PTColorPicker* delegate) { m_delegate = delegate; }

    std::optional<platform::Color> color() const { return m_color; }
    // A colour equal to the one held changes nothing; a new one is kept and, when not nil, reported to
    // the delegate.
    virtual void setColor(const std::optional<platform::Color>& color);
    // The action of a mode's colour controls: setColor with the sender's colour.
    virtual void setColorWithControl(QObject* sender);

    virtual void saveState() {}
    virtual void restoreState() {}

    // A mode keeps its view and controls once loaded.
    void didReceiveMemoryWarning() override {}

protected:
    // Called by subclasses' destructors that must save first; the base forgets the colour last.
    void clearColor() { m_color.reset(); }

private:
    PTColorPicker* m_delegate = nullptr; // the picker owns its modes, so it outlives them
    std::optional<platform::Color> m_color;
};

// The colour a control carries (the grid, the web-safe grid, the photo area, a well), or nothing when
// the sender carries none.
std::optional<platform::Color> PTColorPickerColorOfControl(QObject* sender);
