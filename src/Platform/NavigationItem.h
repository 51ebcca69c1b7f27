#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "BarButtonItem.h"
#include "View.h"

namespace platform {


// What a screen shows in the navigation bar while it is on top: a title or a title view, left and
// right items, and the back item the next screen shows to return to this one.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(const QString& title = QString(), QObject* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    View* titleView() const { return m_titleView; }
    void setTitleView(View* view);

    BarButtonItem* leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(BarButtonItem* item, bool animated = false);
    BarButtonItem* rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(BarButtonItem* item, bool animated = false);
    BarButtonItem* backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(BarButtonItem* item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides, bool animated = false);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);

    // The title the back button of the next screen shows: the back item's title, else the title,
    // else "Back".
    QString backTitle() const;

signals:
    void changed();

private:
    void adopt(BarButtonItem* item);

    QString m_title;
    QString m_prompt;
    QPointer<View> m_titleView;
    QPointer<BarButtonItem> m_left;
    QPointer<BarButtonItem> m_right;
    QPointer<BarButtonItem> m_back;
    bool m_hidesBackButton = false;
};

} // namespace platform
