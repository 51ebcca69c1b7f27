#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

#include "FrameTimer.h"
#include "View.h"

namespace platform {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // The user tapped a button; the alert is dismissed right after, with the same index.
    virtual void clickedButtonAtIndex(AlertView&, int /*buttonIndex*/) {}
    // The system took the alert away (Escape on a desktop) without a button being tapped.
    virtual void alertViewCancel(AlertView&) {}
    virtual void willPresentAlertView(AlertView&) {}
    virtual void didPresentAlertView(AlertView&) {}
    virtual void willDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
};

// A message over the whole window with a row or column of buttons. Button indexes: the cancel button,
// when there is one, is 0 and the other buttons follow in order. show() returns at once; the answer
// comes to the delegate. Make it with new: once shown it belongs to its window and deletes itself after
// it is dismissed.
class AlertView : public View {
    Q_OBJECT
public:
    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});
    ~AlertView() override;

    QString title() const { return m_title; }
    void setTitle(const QString& t);
    QString message() const { return m_message; }
    void setMessage(const QString& m);
    AlertViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(AlertViewDelegate* d) { m_delegate = d; }

    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return static_cast<int>(m_buttons.size()); }
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    bool isShown() const { return m_shown; }

    // Covers the key window (or the active one); showInView covers the given view instead.
    void show();
    void showInView(View* host);
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

    // The button's rectangle in the alert's coordinates (the alert covers its host); null for a bad index.
    QRectF rectForButtonAtIndex(int index) const;
    QRectF boxRect() const { return m_box; }

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void layoutSubviews() override;
    // The buttons, by title.
    std::vector<AccessiblePart> accessibleParts() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int buttonAt(const QPointF& p) const;
    void finishDismissal(int index);
    // The buttons in the order drawn: by index, with the cancel button last in a column or first in a row.
    std::vector<int> drawOrder() const;

    QString m_title;
    QString m_message;
    AlertViewDelegate* m_delegate = nullptr;
    QStringList m_buttons;
    int m_cancelIndex = -1;
    bool m_shown = false;
    bool m_dismissing = false;
    int m_pressed = -1;
    int m_touchId = -1;
    QRectF m_box;
    std::vector<QRectF> m_buttonRects; // by index
    FrameTimer m_fade;
};

} // namespace platform
