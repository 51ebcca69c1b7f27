/*
 * Draws a bar with a title and buttons taken from a stack of navigation items, and turns touches
 * into actions. The last live item is on top and supplies the title and side buttons, while the
 * one below it supplies the back button's title. relayout computes the frames that drawRect paints
 * and partAt tests, so it must run after a change to the items or to the bar's size. A press is
 * remembered from touch down to release and acts only if it ends on the same part.
 */
#include "NavigationBar.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "BarDrawing.h"
#include "NavigationItem.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace platform {

NavigationBar::NavigationBar(QWidget* parent) : View(parent), m_tint(bar::DefaultTint)
{
    setFrame(QRectF(0, 0, 320, 44));
}

NavigationBar::~NavigationBar()
{
    // Disconnected first so that signals from items which outlive the bar do not reach it.
    for (const auto& i : m_items)
        if (i) disconnect(i, nullptr, this, nullptr);
    m_items.clear();
}

void NavigationBar::setItems(const std::vector<NavigationItem*>& items, bool animated)
{
    // Animated: the old title and buttons fade into the new ones while the screens slide.
    if (animated && Animation::areAnimationsEnabled() && topItem()) {
        Transition fade;
        fade.type = Transition::Type::Fade;
        fade.duration = ItemFadeDuration;
        Transition::add(this, fade, QStringLiteral("navigationBarItems"));
    }
    // Items may appear in both the old and new lists; without this they would be connected twice
    // and cause two layouts per change.
    for (const auto& i : m_items)
        if (i) disconnect(i, nullptr, this, nullptr);
    m_items.clear();
    for (NavigationItem* i : items) {
        if (!i) continue;
        m_items.emplace_back(i);
        connect(i, &NavigationItem::changed, this, [this] { relayout(); });
        // A destroyed item reads as null in the list, so the new layout falls to the next live
        // item.
        connect(i, &QObject::destroyed, this, [this] { relayout(); });
    }
    // Drops a press in progress, since the pressed button may belong to an item that is no longer
    // on top.
    m_pressed = Part::None;
    relayout();
}

NavigationItem* NavigationBar::topItem() const
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

NavigationItem* NavigationBar::backItem() const
{
    // Finds the second live item from the end; skipping null entries keeps a destroyed one from
    // being offered as the way back.
    bool seenTop = false;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (!*it) continue;
        if (seenTop) return *it;
        seenTop = true;
    }
    return nullptr;
}

void NavigationBar::setTintColor(const Color& tint)
{
    m_tint = tint;
    update();
}

QString NavigationBar::backButtonTitle() const
{
    // An empty back frame means relayout chose not to show the button, even if a back item exists.
    if (m_backFrame.isEmpty()) return QString();
    NavigationItem* back = backItem();
    return back ? back->backTitle() : QString();
}

void NavigationBar::layoutSubviews() { relayout(); }

void NavigationBar::relayout()
{
    NavigationItem* top = topItem();
    NavigationItem* back = backItem();
    // Falls back to the default size until the bar has a real one.
    const double w = width() > 0 ? width() : 320.0;
    const double h = height() > 0 ? height() : 44.0;
    const double y = std::floor((h - bar::ButtonHeight) / 2);
    // Everything is reset first, because an empty frame is how the drawing and hit tests know that
    // a part is absent.
    m_backFrame = m_leftFrame = m_rightFrame = m_titleFrame = QRectF();

    // Views of items no longer on top leave the bar.
    std::vector<View*> keep;
    if (top) {
        if (top->titleView()) keep.push_back(top->titleView());
        if (top->leftBarButtonItem() && top->leftBarButtonItem()->customView()) keep.push_back(top->leftBarButtonItem()->customView());
        if (top->rightBarButtonItem() && top->rightBarButtonItem()->customView()) keep.push_back(top->rightBarButtonItem()->customView());
    }
    // Only item views this bar placed leave it; other subviews (a running transition) stay.
    for (const QPointer<View>& v : m_itemViews)
        if (v && v->parentWidget() == this && std::find(keep.begin(), keep.end(), v.data()) == keep.end()) v->hide();
    m_itemViews.clear();
    for (View* v : keep) m_itemViews.emplace_back(v);

    // These edges close in as buttons are placed, and what lies between them at the end is the
    // title's room.
    double left = bar::EdgeMargin, right = w - bar::EdgeMargin;
    auto place = [&](BarButtonItem* item, bool atLeft) {
        const double iw = bar::naturalWidth(*item, true);
        QRectF r = atLeft ? QRectF(left, y, iw, bar::ButtonHeight) : QRectF(right - iw, y, iw, bar::ButtonHeight);
        if (View* v = item->customView()) {
            QRectF f = v->frame();
            // A custom view keeps its own size and is centred vertically, replacing the natural
            // width worked out above.
            r = QRectF(atLeft ? left : right - f.width(), std::floor((h - f.height()) / 2), f.width(), f.height());
            if (v->parentWidget() != this) addSubview(v);
            v->setFrame(r);
            v->show();
        }
        if (atLeft) left = r.right() + bar::ItemGap;
        else right = r.left() - bar::ItemGap;
        return r;
    };
    if (top) {
        // An item's own left button takes the place of the back button, so the two frames are not
        // both set.
        if (top->leftBarButtonItem()) m_leftFrame = place(top->leftBarButtonItem(), true);
        else if (back && !top->hidesBackButton()) {
            m_backFrame = QRectF(left, y, bar::backButtonWidth(back->backTitle()), bar::ButtonHeight);
            left = m_backFrame.right() + bar::ItemGap;
        }
        if (top->rightBarButtonItem()) m_rightFrame = place(top->rightBarButtonItem(), false);
        // The title centres on the bar when it fits, else in the room between the items.
        const double room = std::max(0.0, right - left);
        if (View* tv = top->titleView()) {
            QRectF f = tv->frame();
            const double tw = std::min(f.width(), room);
            // With left 80, right 300 and a 200-wide view in a 320 bar, centring gives x 60, which
            // is clamped to 80 to clear the left button. The inner max keeps the upper limit from
            // falling below the lower one, which std::clamp requires.
            double x = std::clamp(w / 2 - tw / 2, left, std::max(left, right - tw));
            m_titleFrame = QRectF(x, std::floor((h - f.height()) / 2), tw, f.height());
            if (tv->parentWidget() != this) addSubview(tv);
            tv->setFrame(m_titleFrame);
            tv->show();
        } else if (!top->title().isEmpty()) {
            // The wider side is reserved on both sides to keep the title centred. With w 320, left
            // 80 and right 300, side is 80 and centered is 160: a 150-wide title gets that centred
            // span, while a 200-wide one gets the 220 from left to right.
            const double side = std::max(w - right, left);
            const double centered = w - 2 * side;
            const double text = QFontMetricsF(bar::titleFont()).horizontalAdvance(top->title());
            m_titleFrame = text <= centered ? QRectF(side, 0, centered, h) : QRectF(left, 0, room, h);
        }
    }
    update();
}

void NavigationBar::drawRect(QPainter& p, const QRectF&)
{
    bar::drawBackground(p, QRectF(0, 0, width(), height()), m_tint, false);
    NavigationItem* top = topItem();
    if (!top) return;
    if (!m_backFrame.isEmpty())
        bar::drawBackButton(p, m_backFrame, backButtonTitle(), m_tint, m_pressed == Part::Back && m_pressedInside);
    if (BarButtonItem* l = top->leftBarButtonItem())
        bar::drawButton(p, m_leftFrame, *l, m_tint, true, m_pressed == Part::Left && m_pressedInside);
    if (BarButtonItem* r = top->rightBarButtonItem())
        bar::drawButton(p, m_rightFrame, *r, m_tint, true, m_pressed == Part::Right && m_pressedInside);
    if (!top->titleView()) bar::drawTitle(p, m_titleFrame, top->title());
}

NavigationBar::Part NavigationBar::partAt(const QPointF& p) const
{
    // Touches land a little generously around the buttons, as fingers do.
    auto hit = [&p](const QRectF& r) { return !r.isEmpty() && r.adjusted(-6, -7, 6, 7).contains(p); };
    if (hit(m_backFrame)) return Part::Back;
    if (hit(m_leftFrame)) return Part::Left;
    if (hit(m_rightFrame)) return Part::Right;
    return Part::None;
}

void NavigationBar::touchesBegan(const TouchSet& touches)
{
    if (touches.empty()) return;
    m_pressed = partAt(touches.front().locationInView(this));
    m_pressedInside = m_pressed != Part::None;
    update();
}

void NavigationBar::touchesMoved(const TouchSet& touches)
{
    if (touches.empty() || m_pressed == Part::None) return;
    // Sliding onto another button does not select it. Returning to the first one highlights it
    // again, and a repaint is requested only when this changes.
    const bool inside = partAt(touches.front().locationInView(this)) == m_pressed;
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        update();
    }
}

void NavigationBar::touchesEnded(const TouchSet& touches)
{
    // The press is copied and cleared before anything is triggered, so a handler that replaces the
    // items finds the bar already at rest.
    const Part pressed = m_pressed;
    // A touch that began and ended off the buttons also compares equal here, and then falls to the
    // empty None case.
    const bool inside = !touches.empty() && partAt(touches.front().locationInView(this)) == pressed;
    m_pressed = Part::None;
    m_pressedInside = false;
    update();
    if (!inside) return;
    // Looked up at release, as the top item may have changed or gone since the touch began.
    NavigationItem* top = topItem();
    switch (pressed) {
    case Part::Back: emit backButtonTapped(); break;
    case Part::Left:
        if (top && top->leftBarButtonItem()) top->leftBarButtonItem()->trigger();
        break;
    case Part::Right:
        if (top && top->rightBarButtonItem()) top->rightBarButtonItem()->trigger();
        break;
    case Part::None: break;
    }
}

void NavigationBar::touchesCancelled(const TouchSet&)
{
    // Forgets the press without triggering anything, unlike a normal end.
    m_pressed = Part::None;
    m_pressedInside = false;
    update();
}

} // namespace platform
