#pragma once

#include "FrameTimer.h"
#include "View.h"

#include <QList>
#include <QPointer>

#include <vector>

namespace platform {

class BarButtonItem;

// A bar of items along the bottom edge; flexible spaces share what is left over. Changing the items
// animated cross-fades the old row into the new one on the run loop's clock.
class Toolbar : public View {
    Q_OBJECT
public:
    static constexpr double FadeDuration = 0.25;

    explicit Toolbar(QWidget* parent = nullptr);
    explicit Toolbar(const QRectF& frame, QWidget* parent = nullptr);
    ~Toolbar() override;

    QList<BarButtonItem*> items() const;
    void setItems(const QList<BarButtonItem*>& items, bool animated = false);

    Color tintColor() const { return m_tint; }
    void setTintColor(const Color& tint);

    // Where item i sits, in the toolbar's points (an empty rectangle for a missing index).
    QRectF frameForItem(int index) const;
    // The progress of an animated item change: 1 when none runs.
    double changeProgress() const { return m_progress; }

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    // The items the bar draws itself (not spaces or custom views), by title.
    std::vector<AccessiblePart> accessibleParts() const override;

private:
    struct Placed {
        QPointer<BarButtonItem> item;
        QRectF frame;
    };
    QList<Placed> layoutFor(const QList<QPointer<BarButtonItem>>& items) const;
    void relayout();
    bool fadeStep(double now);
    int itemAt(const QPointF& p) const;
    void drawItems(QPainter& painter, const QList<Placed>& placed, double opacity);
    void finishLeaving();

    QList<QPointer<BarButtonItem>> m_items;
    QList<Placed> m_placed;
    QList<Placed> m_oldPlaced;
    Color m_tint;
    std::vector<QPointer<View>> m_itemViews; // custom and title views placed by the last layout
    std::vector<QPointer<View>> m_leavingViews; // custom views of the old row, fading out
    double m_progress = 1.0;
    FrameTimer m_fade{this};
    double m_fadeStart = 0.0;
    int m_pressed = -1;
    bool m_pressedInside = false;
};

} // namespace platform
