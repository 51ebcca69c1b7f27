#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {

class View;

// An item of a navigation bar or toolbar: a titled or image button, a system item, a custom view or a
// space. A tap emits triggered(this); targets connect to it.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class SystemItem { Done, Cancel, Save, Edit, FlexibleSpace, FixedSpace };
    enum class Style { Plain, Bordered, Done };

    explicit BarButtonItem(const QString& title, Style style = Style::Bordered, QObject* parent = nullptr);
    explicit BarButtonItem(const QImage& image, Style style = Style::Bordered, QObject* parent = nullptr);
    explicit BarButtonItem(SystemItem item, QObject* parent = nullptr);
    // The item shows `view` (not owned until placed in a bar, which parents it).
    explicit BarButtonItem(View* customView, QObject* parent = nullptr);
    ~BarButtonItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    Style style() const { return m_style; }
    void setStyle(Style style);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Width in points for FixedSpace items, or a fixed width for others; 0 = natural width.
    double width() const { return m_width; }
    void setWidth(double width);
    View* customView() const { return m_customView; }
    void setCustomView(View* view);

    bool isSystemItem() const { return m_hasSystemItem; }
    SystemItem systemItem() const { return m_systemItem; }
    bool isSpace() const
    {
        return m_hasSystemItem && (m_systemItem == SystemItem::FlexibleSpace || m_systemItem == SystemItem::FixedSpace);
    }
    bool isFlexibleSpace() const { return m_hasSystemItem && m_systemItem == SystemItem::FlexibleSpace; }

    // The (localised) title a system item shows.
    static QString titleForSystemItem(SystemItem item);

    // Sends triggered() as a tap would, when enabled.
    void trigger();

signals:
    void triggered(platform::BarButtonItem* sender);
    void changed(); // appearance changed: bars relayout

private:
    QString m_title;
    QImage m_image;
    Style m_style = Style::Bordered;
    SystemItem m_systemItem = SystemItem::Done;
    bool m_hasSystemItem = false;
    bool m_enabled = true;
    int m_tag = 0;
    double m_width = 0.0;
    QPointer<View> m_customView;
};

} // namespace platform
