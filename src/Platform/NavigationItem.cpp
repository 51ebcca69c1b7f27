/*
 * Holds what one screen puts in the navigation bar and emits changed() when a setter stores
 * something, so a listener needs only that one signal. Button items pass through adopt(), which
 * forwards their own changes as this item's.
 */
#include "NavigationItem.h"

#include "BarButtonItem.h"
#include "Localization.h"
#include "View.h"

namespace platform {

NavigationItem::NavigationItem(const QString& title, QObject* parent) : QObject(parent), m_title(title) {}

void NavigationItem::setTitle(const QString& title)
{
    if (title == m_title) return;
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(View* view)
{
    m_titleView = view;
    emit changed();
}

void NavigationItem::adopt(BarButtonItem* item)
{
    if (!item) return;
    if (!item->parent()) item->setParent(this);
    // Setting the same button again, or in a second slot, adds no second connection, so one change
    // is forwarded once.
    connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item, bool animated)
{
    Q_UNUSED(animated);
    adopt(item);
    m_left = item;
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item, bool animated)
{
    Q_UNUSED(animated);
    adopt(item);
    m_right = item;
    emit changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItem* item)
{
    adopt(item);
    m_back = item;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool animated)
{
    Q_UNUSED(animated);
    m_hidesBackButton = hides;
    emit changed();
}

void NavigationItem::setPrompt(const QString& prompt)
{
    m_prompt = prompt;
    emit changed();
}

// A back item with an empty title does not count: with an untitled back item and the title "Inbox"
// the answer is "Inbox".
QString NavigationItem::backTitle() const
{
    if (m_back && !m_back->title().isEmpty()) return m_back->title();
    if (!m_title.isEmpty()) return m_title;
    return localizedString("Back");
}

} // namespace platform
