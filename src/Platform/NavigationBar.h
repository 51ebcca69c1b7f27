#pragma once

#include "View.h"

#include <QPointer>

#include <vector>

namespace platform {

class BarButtonItem;
class NavigationItem;

// The bar across the top of a navigation stack: the top item's title (or title view) centred, its
// left item or else a back button titled with the previous item's back title, and its right item.
class NavigationBar : public View {
    Q_OBJECT
public:
    static constexpr double ItemFadeDuration = 0.3;

    explicit NavigationBar(QWidget* parent = nullptr);
    ~NavigationBar() override;

    // Items from bottom to top; the bar shows the last one.
    void setItems(const std::vector<NavigationItem*>& items, bool animated = false);
    NavigationItem* topItem() const;
    NavigationItem* backItem() const;

    Color tintColor() const { return m_tint; }
    void setTintColor(const Color& tint);

    // The back button's title now (empty when none is shown).
    QString backButtonTitle() const;
    // Where the pieces sit, in the bar's points (empty when absent): for hit tests and scripts.
    QRectF backButtonFrame() const { return m_backFrame; }
    QRectF leftItemFrame() const { return m_leftFrame; }
    QRectF rightItemFrame() const { return m_rightFrame; }
    QRectF titleFrame() const { return m_titleFrame; }

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

signals:
    void backButtonTapped();

private:
    enum class Part { None, Back, Left, Right };
    Part partAt(const QPointF& p) const;
    void relayout();

    std::vector<QPointer<NavigationItem>> m_items;
    Color m_tint;
    std::vector<QPointer<View>> m_itemViews; // custom and title views placed by the last layout
    QRectF m_backFrame, m_leftFrame, m_rightFrame, m_titleFrame;
    Part m_pressed = Part::None;
    bool m_pressedInside = false;
};

} // namespace platform
