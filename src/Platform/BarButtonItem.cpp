/*
 * Stores what a bar item shows and tells its bar when that changes: the constructors settle the
 * kind of item, the setters record a value and emit changed(), and trigger() turns a tap into
 * triggered(). The title, style and enabled setters stay silent when the value is the same, while
 * those for image, width and custom view emit on every call.
 */
#include "BarButtonItem.h"

#include "Localization.h"
#include "View.h"

#include <cmath>

namespace platform {

BarButtonItem::BarButtonItem(const QString& title, Style style, QObject* parent)
    : QObject(parent), m_title(title), m_style(style)
{
}

BarButtonItem::BarButtonItem(const QImage& image, Style style, QObject* parent)
    : QObject(parent), m_image(image), m_style(style)
{
}

BarButtonItem::BarButtonItem(SystemItem item, QObject* parent)
    : QObject(parent), m_style(item == SystemItem::Done || item == SystemItem::Save ? Style::Done : Style::Bordered),
      m_systemItem(item), m_hasSystemItem(true)
{
    m_title = titleForSystemItem(item);
    // Spaces have no button look, so this overrides the Bordered that the initialiser list gave
    // them.
    if (item == SystemItem::FlexibleSpace || item == SystemItem::FixedSpace) m_style = Style::Plain;
}

BarButtonItem::BarButtonItem(View* customView, QObject* parent) : QObject(parent), m_style(Style::Plain), m_customView(customView)
{
}

// m_customView is a QPointer, so a view destroyed elsewhere reads as null here and is not deleted
// twice.
BarButtonItem::~BarButtonItem()
{
    // A custom view that no bar took lives and dies with its item.
    if (m_customView && !m_customView->parentWidget()) delete m_customView;
}

QString BarButtonItem::titleForSystemItem(SystemItem item)
{
    switch (item) {
    case SystemItem::Done: return localizedString("Done");
    case SystemItem::Cancel: return localizedString("Cancel");
    case SystemItem::Save: return localizedString("Save");
    case SystemItem::Edit: return localizedString("Edit");
    case SystemItem::FlexibleSpace:
    case SystemItem::FixedSpace: break;
    }
    return QString();
}

void BarButtonItem::setTitle(const QString& title)
{
    if (title == m_title) return;
    m_title = title;
    emit changed();
}

void BarButtonItem::setImage(const QImage& image)
{
    m_image = image;
    emit changed();
}

void BarButtonItem::setStyle(Style style)
{
    if (style == m_style) return;
    m_style = style;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::setWidth(double width)
{
    // NaN, infinite and negative widths become 0, which naturalWidth() takes as no fixed width.
    m_width = std::isfinite(width) && width > 0.0 ? width : 0.0;
    emit changed();
}

void BarButtonItem::setCustomView(View* view)
{
    m_customView = view;
    emit changed();
}

void BarButtonItem::trigger()
{
    // A disabled item or a space drops the tap without a signal.
    if (m_enabled && !isSpace()) emit triggered(this);
}

} // namespace platform
