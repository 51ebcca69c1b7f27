/*
 * Lays out a row of bar button items, paints them, cross-fades from one row to the next and turns
 * touches into item actions. layoutFor computes the frames, relayout stores them in m_placed, and
 * drawing, hit testing and accessibility read them from there. Items with a custom view are shown
 * as real subviews, tracked in m_itemViews; the others are painted in drawRect. During a fade
 * m_oldPlaced and m_leavingViews hold the outgoing row, and m_progress runs from 0 to 1.
 */
#include "Toolbar.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "BarDrawing.h"
#include "RunLoop.h"

#include <QPainter>

#include <algorithm>

namespace platform {

Toolbar::Toolbar(QWidget* parent) : Toolbar(QRectF(0, 0, 320, 44), parent) {}

Toolbar::Toolbar(const QRectF& frame, QWidget* parent) : View(frame, parent), m_tint(bar::DefaultTint) {}

Toolbar::~Toolbar()
{
    // Items that are this bar's children go after it; they must not call back into it.
    for (const auto& i : m_items)
        if (i) disconnect(i, nullptr, this, nullptr);
    m_items.clear();
    m_fade.stop();
}

// Items deleted elsewhere have turned null and are skipped, so positions in this list can differ
// from those in m_items.
QList<BarButtonItem*> Toolbar::items() const
{
    QList<BarButtonItem*> out;
    for (const auto& i : m_items)
        if (i) out.push_back(i);
    return out;
}

void Toolbar::setItems(const QList<BarButtonItem*>& items, bool animated)
{
    for (const auto& i : m_items)
        if (i) disconnect(i, nullptr, this, nullptr);
    // What leaves is what the screen shows now: a change made while an earlier one has barely begun
    // (two changes on one pass) lets the row that was there go, not the one that never showed.
    const bool oldRowShows = !m_oldPlaced.isEmpty() && Animation::ease(AnimationCurve::EaseInOut, m_progress) < 0.5;
    // Copied now, because relayout below overwrites m_placed with the new row.
    const QList<Placed> before = oldRowShows ? m_oldPlaced : m_placed;
    m_items.clear();
    for (BarButtonItem* i : items) {
        if (!i) continue;
        m_items.push_back(i);
        connect(i, &BarButtonItem::changed, this, [this] { relayout(); });
        // By the time destroyed is sent the guarded pointer is already null, so the new layout
        // closes the gap.
        connect(i, &QObject::destroyed, this, [this] { relayout(); });
    }
    // The index belongs to the old row; kept, a touch still down could trigger an item of the new
    // one.
    m_pressed = -1;
    m_fade.stop();
    // A fade cut short leaves no item half transparent.
    for (const Placed& p : m_placed)
        if (p.item && p.item->customView()) p.item->customView()->setPresentationAlpha(p.item->customView()->alpha());
    // Must come before relayout, which replaces the list of current item views that finishLeaving
    // compares with.
    finishLeaving();
    relayout();
    if (!animated || !Animation::areAnimationsEnabled()) {
        m_oldPlaced.clear();
        m_progress = 1.0;
        update();
        return;
    }
    // Cross-fade: the old row fades out while the new one fades in; controls of the old row stay where
    // they were until they have faded.
    m_oldPlaced = before;
    m_progress = 0.0;
    m_fadeStart = RunLoop::main().now();
    // Views of the new row start out transparent and are brought in by fadeStep.
    for (const Placed& p : m_placed)
        if (p.item && p.item->customView()) p.item->customView()->setPresentationAlpha(0.0f);
    for (const Placed& p : m_oldPlaced) {
        View* v = p.item ? p.item->customView() : nullptr;
        // A view used in both rows belongs to the new one and does not leave.
        if (!v || std::find(m_itemViews.begin(), m_itemViews.end(), v) != m_itemViews.end()) continue;
        if (v->parentWidget() != this) continue; // taken elsewhere meanwhile
        // relayout has just hidden this view, so it is put back at its old frame for the length of
        // the fade.
        v->setFrame(p.frame);
        v->setPresentationAlpha(v->alpha());
        v->show();
        m_leavingViews.emplace_back(v);
    }
    m_fade.start([this](double now) { return fadeStep(now); });
    m_fade.requestFrameAt(m_fadeStart + FadeDuration);
    update();
}

// Gives departing views their own alpha back, so they are not left transparent for later use. A
// view that is in the current row again, or now has another parent, is not hidden.
void Toolbar::finishLeaving()
{
    for (const QPointer<View>& v : m_leavingViews) {
        if (!v) continue;
        v->setPresentationAlpha(v->alpha());
        if (v->parentWidget() == this && std::find(m_itemViews.begin(), m_itemViews.end(), v) == m_itemViews.end()) v->hide();
    }
    m_leavingViews.clear();
}

// Moves the fade on and answers whether it still has to run. A quarter of the way through, an
// incoming view with alpha 0.8 shows at 0.2 and a leaving one with the same alpha at 0.6.
bool Toolbar::fadeStep(double now)
{
    const double t = (now - m_fadeStart) / FadeDuration;
    m_progress = std::clamp(t, 0.0, 1.0);
    // The tolerance counts a last frame that rounding puts just short of 1 as the end.
    if (m_progress >= 1.0 - 1e-9) {
        m_progress = 1.0;
        m_oldPlaced.clear();
    }
    for (const Placed& p : m_placed)
        if (p.item && p.item->customView()) p.item->customView()->setPresentationAlpha(float(m_progress) * p.item->customView()->alpha());
    if (m_progress >= 1.0) {
        finishLeaving();
    } else {
        for (const QPointer<View>& v : m_leavingViews)
            if (v) v->setPresentationAlpha(float(1.0 - m_progress) * v->alpha());
    }
    update();
    return m_progress < 1.0;
}

void Toolbar::setTintColor(const Color& tint)
{
    m_tint = tint;
    update();
}

// The first pass adds up fixed widths and counts flexible spaces; the second places items from
// left to right. With 100 to spare, two flexible spaces get 50 each, while a row without one
// starts 50 further in.
QList<Toolbar::Placed> Toolbar::layoutFor(const QList<QPointer<BarButtonItem>>& items) const
{
    QList<Placed> out;
    // A bar that has no size yet is laid out as if it were 320 by 44.
    const double w = width() > 0 ? width() : 320.0;
    const double h = height() > 0 ? height() : 44.0;
    double used = 0.0;
    int flexible = 0;
    int count = 0;
    for (const auto& i : items) {
        if (!i) continue;
        ++count;
        if (i->isFlexibleSpace()) ++flexible;
        else used += bar::naturalWidth(*i, i->style() != BarButtonItem::Style::Plain);
    }
    const double gaps = count > 1 ? (count - 1) * bar::ItemGap : 0.0;
    // A row too wide for the bar has nothing to spare: it starts at the left margin and runs on
    // past the right one.
    const double spare = std::max(0.0, w - 2 * bar::EdgeMargin - used - gaps);
    // Without flexible spaces the row is centred, as the toolkit does.
    double x = bar::EdgeMargin + (flexible == 0 ? spare / 2 : 0.0);
    for (const auto& i : items) {
        if (!i) continue;
        double iw = i->isFlexibleSpace() ? spare / flexible : bar::naturalWidth(*i, i->style() != BarButtonItem::Style::Plain);
        double ih = bar::ButtonHeight;
        if (View* v = i->customView()) ih = v->frame().height();
        // Rounded down to a whole coordinate: a custom view 31 high in a bar 44 high sits at 6,
        // not 6.5.
        out.push_back(Placed{i, QRectF(x, std::floor((h - ih) / 2), iw, ih)});
        x += iw + bar::ItemGap;
    }
    return out;
}

void Toolbar::layoutSubviews() { relayout(); }

// Runs on a new size, a new row, and a change or the end of an item. It adopts and shows the
// custom views in the row, then hides those the previous layout had placed and this one no longer
// has.
void Toolbar::relayout()
{
    m_placed = layoutFor(m_items);
    std::vector<View*> keep;
    for (const Placed& p : m_placed) {
        if (View* v = p.item->customView()) {
            keep.push_back(v);
            if (v->parentWidget() != this) addSubview(v);
            v->setFrame(p.frame);
            v->show();
        }
    }
    // Only item views this bar placed leave it; other subviews (a running transition) stay.
    for (const QPointer<View>& v : m_itemViews)
        if (v && v->parentWidget() == this && std::find(keep.begin(), keep.end(), v.data()) == keep.end()) v->hide();
    m_itemViews.clear();
    for (View* v : keep) m_itemViews.emplace_back(v);
    update();
}

QRectF Toolbar::frameForItem(int index) const
{
    const auto all = items();
    if (index < 0 || index >= all.size()) return QRectF();
    // Matched by item rather than by index, since the two lists can differ in length. A bad index
    // or an item not placed gives an empty rectangle.
    for (const Placed& p : m_placed)
        if (p.item == all[index]) return p.frame;
    return QRectF();
}

void Toolbar::drawItems(QPainter& painter, const QList<Placed>& placed, double opacity)
{
    const double base = painter.opacity();
    for (int i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        if (!p.item) continue;
        painter.setOpacity(base * opacity);
        // Comparing the list's address keeps the highlight off the outgoing row, where the same
        // index means another item.
        const bool pressed = &placed == &m_placed && i == m_pressed && m_pressedInside;
        bar::drawButton(painter, p.frame, *p.item, m_tint, p.item->style() != BarButtonItem::Style::Plain, pressed);
    }
    painter.setOpacity(base);
}

void Toolbar::drawRect(QPainter& painter, const QRectF&)
{
    bar::drawBackground(painter, QRectF(0, 0, width(), height()), m_tint, true);
    const double e = Animation::ease(AnimationCurve::EaseInOut, m_progress);
    if (!m_oldPlaced.isEmpty()) drawItems(painter, m_oldPlaced, 1.0 - e);
    drawItems(painter, m_placed, e);
}

// Spaces and custom views are never hit. The others accept touches 3 beyond their sides and 7
// above and below, so a frame at 10, 7 of size 50 by 30 reacts from 7 to 63 across and 0 to 44
// down. Where two areas overlap, the earlier item wins.
int Toolbar::itemAt(const QPointF& p) const
{
    for (int i = 0; i < m_placed.size(); ++i) {
        const Placed& pl = m_placed[i];
        if (pl.item && !pl.item->isSpace() && !pl.item->customView() && pl.frame.adjusted(-3, -7, 3, 7).contains(p)) return i;
    }
    return -1;
}

std::vector<AccessiblePart> Toolbar::accessibleParts() const
{
    std::vector<AccessiblePart> parts;
    for (const Placed& pl : m_placed) {
        if (!pl.item || pl.item->isSpace() || pl.item->customView()) continue;
        QString name = pl.item->title();
        // System items may have no title of their own and are named after their kind; an item
        // still without a name is left out.
        if (name.isEmpty() && pl.item->isSystemItem()) name = BarButtonItem::titleForSystemItem(pl.item->systemItem());
        if (!name.isEmpty()) parts.push_back({name, pl.frame, pl.item->isEnabled()});
    }
    return parts;
}

void Toolbar::touchesBegan(const TouchSet& touches)
{
    if (touches.empty()) return;
    m_pressed = itemAt(touches.front().locationInView(this));
    m_pressedInside = m_pressed >= 0;
    update();
}

void Toolbar::touchesMoved(const TouchSet& touches)
{
    if (touches.empty() || m_pressed < 0) return;
    // Sliding off the item drops the highlight and sliding back restores it; another item under
    // the finger does not become the pressed one.
    m_pressedInside = itemAt(touches.front().locationInView(this)) == m_pressed;
    update();
}

void Toolbar::touchesEnded(const TouchSet& touches)
{
    const int pressed = m_pressed;
    const bool inside = !touches.empty() && pressed >= 0 && itemAt(touches.front().locationInView(this)) == pressed;
    m_pressed = -1;
    m_pressedInside = false;
    update();
    // The press is cleared before this and nothing of the bar is read afterwards, so the action is
    // free to set a new row.
    if (inside && pressed < m_placed.size() && m_placed[pressed].item) m_placed[pressed].item->trigger();
}

void Toolbar::touchesCancelled(const TouchSet&)
{
    m_pressed = -1;
    m_pressedInside = false;
    update();
}

} // namespace platform
