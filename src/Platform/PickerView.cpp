/*
 * Shows side-by-side wheels of rows, each turned by touch, mouse wheel or selectRow. Data source
 * and delegate are asked lazily: loading fills one Component per wheel, layoutComponents places
 * the wheels, and layoutRows fetches the views of the rows near the bar. A component's offset is
 * the state everything shares: gestures and animations change it and then call layoutRows, and the
 * wheel draws from it through the drum functions. Turns that run to their end finish in settled,
 * which derives the selected row and tells the delegate if the user made the turn.
 */
#include "PickerView.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Control.h"

namespace platform {

namespace {
// Counts from the data source are clamped to these two limits when loading.
constexpr int kMaxComponents = 64;
constexpr int kMaxRows = 1000000;
constexpr double kSide = 12.0;
constexpr double kTopBottom = 8.0;
constexpr double kGap = 4.0;
constexpr double kTapTurn = 0.3;
constexpr double kSelectTurn = 0.3;
// Dragging past the first or last row moves the wheel by this fraction of the extra travel.
constexpr double kRubberBand = 0.5;

// A wheel is a drum seen from the front: a row whose middle lies d points along the drum from the
// wheel's middle shows R·sin(d/R) from it, squeezed to cos(d/R) of its height, so rows bend away
// toward the top and bottom edge instead of being cut there. The radius puts the edge at 80 degrees.
struct DrumPlace {
    double centre; // from the wheel's middle
    double scale;  // of the row's height
};

// Solves R·sin(80°) = half the height: a wheel 200 high gets a radius of about 101.5. The lower
// bound of 1 keeps the divisions by the radius valid for a wheel without height.
double drumRadius(double wheelHeight) { return std::max(1.0, wheelHeight / 2 / std::sin(80.0 * M_PI / 180.0)); }

// For a wheel 200 high, a row 44 along the drum has an angle of about 0.433 radians, so it appears
// 42.6 from the middle at 0.91 of its height. From 90 degrees on there is no place to return.
std::optional<DrumPlace> drumPlace(double along, double wheelHeight)
{
    const double r = drumRadius(wheelHeight);
    const double angle = along / r;
    if (std::abs(angle) >= M_PI / 2) return std::nullopt; // round the back of the drum
    return DrumPlace{r * std::sin(angle), std::cos(angle)};
}

// Where along the drum a point seen at `fromMiddle` lies: the inverse, for taps.
double drumAlong(double fromMiddle, double wheelHeight)
{
    const double r = drumRadius(wheelHeight);
    // The clamp keeps asin within its domain for points beyond the drum's radius.
    return r * std::asin(std::clamp(fromMiddle / r, -1.0, 1.0));
}

// Used by both the wheels and the overlay, so the tint under the rows matches the tint in the
// gaps.
void fillSelectionBar(QPainter& p, const QRectF& bar)
{
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, QColor(200, 205, 230, 110));
    g.setColorAt(0.5, QColor(150, 160, 200, 110));
    g.setColorAt(1, QColor(120, 130, 180, 120));
    p.fillRect(bar, g);
}
} // namespace

// The state of one wheel. It outlives reloads as long as its index still exists, which is how a
// selection survives them.
struct PickerView::Component {
    explicit Component(QObject* owner) : motion(owner) {}
    int rows = 0;
    double askedWidth = 0;   // from the delegate; 0 = a share of the room left
    double rowHeight = defaultRowHeight;
    double offset = 0;       // row r rests under the bar at offset r × rowHeight
    // During an animated selectRow or a mouse wheel turn this already names the target row while
    // offset is still on its way; settled then derives it again from offset.
    int selected = 0;
    // True while an animation runs and also while a finger drags the wheel.
    bool spinning = false;
    // Whether the turn under way is the user's, and so is reported to the delegate when it
    // settles.
    bool userTurn = false;
    QRectF rect;
    class Wheel* wheel = nullptr;
    FrameTimer motion;
    // A row's delegate view and the wheel's child that holds it. Both are guarded pointers,
    // because the views can be deleted elsewhere. Without content the row is drawn as a title.
    struct Slot { QPointer<View> container; QPointer<View> content; };
    // The rows laid out at present, by row number. A row stays here until it leaves the range or
    // the component is reloaded, and is not asked for again meanwhile.
    std::map<int, Slot> shown;
    // Hidden leftovers of rows no longer shown, kept for reuse. Entries may have become null, so
    // takers skip those.
    std::vector<QPointer<View>> freeContainers;
    std::vector<QPointer<View>> freeContents;
};

// One wheel: white rows on a drum, with the selection bar's tint under them so the selected row reads
// crisp. Titles are drawn directly; delegate views live in row containers (kept in their flat places
// for geometry, out of sight) and are drawn here through the drum.
class PickerView::Wheel : public View {
public:
    Wheel(PickerView* picker, int index) : View(picker), m_picker(picker), m_index(index) { setBackgroundColor(Color::whiteColor()); }
    void setIndex(int i) { m_index = i; }
    void drawRect(QPainter& p, const QRectF&) override
    {
        Component* c = m_picker->component(m_index);
        if (!c) return;
        // The bar is in picker coordinates; the shift brings it into this wheel's own.
        if (m_picker->m_showsSelectionIndicator) fillSelectionBar(p, m_picker->selectionBarRect().translated(-c->rect.topLeft()));
        if (!m_picker->m_delegate) return;
        const double h = bounds().height();
        const double w = bounds().width();
        const double rh = c->rowHeight;
        const qreal dpr = std::max<qreal>(1.0, p.device() ? p.device()->devicePixelRatioF() : 1.0);
        p.setFont(boldSystemFontOfSize(20));
        p.setPen(Qt::black);
        for (const auto& [row, slot] : c->shown) {
            const auto place = drumPlace(row * rh - c->offset, h);
            // Skips rows round the back of the drum and those squeezed to less than half a point.
            if (!place || place->scale * rh < 0.5) continue;
            p.save();
            // Moves the origin to the row's middle on the drum, squeezes around that middle, then
            // steps up half a row, so that drawing below can use plain coordinates from 0 to rh.
            p.translate(0, h / 2 + place->centre);
            p.scale(1.0, place->scale);
            p.translate(0, -rh / 2);
            if (slot.container && slot.content) {
                // The container is hidden and does not paint itself, so its children are rendered
                // into a transparent image at device resolution. The image can then be squeezed
                // like any other drawing.
                QImage img(QSize(int(std::ceil(w * dpr)), int(std::ceil(rh * dpr))), QImage::Format_ARGB32_Premultiplied);
                img.setDevicePixelRatio(dpr);
                img.fill(Qt::transparent);
                slot.container->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRectF(0, 0, w, rh), img);
            } else if (!slot.content) {
                // Reached when the delegate gave no view for the row, or when its view was deleted
                // or moved to another row.
                const QString title = m_picker->m_delegate->titleForRow(*m_picker, row, m_index);
                if (!title.isEmpty()) p.drawText(QRectF(12, 0, w - 24, rh), Qt::AlignVCenter | Qt::AlignLeft, title);
            }
            p.restore();
        }
    }

private:
    PickerView* m_picker;
    int m_index;
};

// Shading that makes the wheels look round, and the selection bar, above the rows.
class PickerView::Overlay : public View {
public:
    explicit Overlay(PickerView* picker) : View(picker), m_picker(picker)
    {
        // The overlay covers the whole picker, so mouse events have to pass through it to what
        // lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setUserInteractionEnabled(false);
    }
    void drawRect(QPainter& p, const QRectF&) override
    {
        double barHeight = defaultRowHeight;
        QRectF all;
        for (auto& c : m_picker->m_components) {
            const QRectF r = c->rect;
            if (r.isEmpty()) continue;
            all = all.isNull() ? r : all.united(r);
            barHeight = c->rowHeight;
            const double shade = r.height() * 0.38;
            QLinearGradient top(r.topLeft(), r.topLeft() + QPointF(0, shade));
            top.setColorAt(0, QColor(0, 0, 0, 150));
            top.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(QRectF(r.left(), r.top(), r.width(), shade), top);
            QLinearGradient bottom(r.bottomLeft(), r.bottomLeft() - QPointF(0, shade));
            bottom.setColorAt(0, QColor(0, 0, 0, 150));
            bottom.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(QRectF(r.left(), r.bottom() - shade, r.width(), shade), bottom);
            p.setPen(QPen(QColor(40, 40, 40), 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
        }
        Q_UNUSED(barHeight);
        if (!m_picker->m_showsSelectionIndicator || all.isNull()) return;
        // The bar's glass lies under the rows inside the wheels (each wheel tints its own band), so
        // here it fills only the gaps and ends between and beside them, and draws its rim.
        const QRectF bar = m_picker->selectionBarRect();
        QPainterPath outside;
        outside.addRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        for (auto& c : m_picker->m_components) {
            QPainterPath wheel;
            wheel.addRect(c->rect);
            outside = outside.subtracted(wheel);
        }
        p.save();
        p.setClipPath(outside);
        fillSelectionBar(p, bar);
        p.restore();
        p.setPen(QPen(QColor(90, 100, 130, 200), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        // A thin light line along the glass's top edge.
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
        p.drawLine(QPointF(bar.left() + 3, bar.top() + 1.5), QPointF(bar.right() - 3, bar.top() + 1.5));
    }

private:
    PickerView* m_picker;
};

PickerView::PickerView(QWidget* parent) : PickerView(QRectF(0, 0, 320, defaultHeight), parent) {}

PickerView::PickerView(const QRectF& frame, QWidget* parent) : View(parent)
{
    // Has to exist before any layout runs, since layoutComponents uses it unconditionally.
    m_overlay = new Overlay(this);
    setFrame(frame);
}

// Defined here, where Component is a complete type, as destroying the owned components requires.
PickerView::~PickerView() = default;

void PickerView::setDataSource(PickerViewDataSource* ds)
{
    m_dataSource = ds;
    // Marks the content stale. A visible picker reloads at once; a hidden one waits until it is
    // shown, laid out or queried.
    m_loaded = false;
    if (isVisible()) ensureLoaded();
}

void PickerView::setDelegate(PickerViewDelegate* d)
{
    m_delegate = d;
    m_loaded = false;
    if (isVisible()) ensureLoaded();
}

void PickerView::setShowsSelectionIndicator(bool s)
{
    m_showsSelectionIndicator = s;
    m_overlay->update();
}

void PickerView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    ensureLoaded();
}

void PickerView::ensureLoaded()
{
    // The m_loading test lets the data source or delegate query the picker while it loads without
    // starting a second load; such a query sees the state built so far.
    if (!m_loaded && !m_loading) reloadAllComponents();
}

// Returns null for an index out of range, including the -1 that the gesture code uses for no
// wheel.
PickerView::Component* PickerView::component(int index)
{
    if (index < 0 || index >= static_cast<int>(m_components.size())) return nullptr;
    return m_components[static_cast<size_t>(index)].get();
}

int PickerView::numberOfComponents()
{
    ensureLoaded();
    return static_cast<int>(m_components.size());
}

int PickerView::numberOfRowsInComponent(int index)
{
    ensureLoaded();
    Component* c = component(index);
    return c ? c->rows : 0;
}

QSizeF PickerView::rowSizeForComponent(int index)
{
    ensureLoaded();
    Component* c = component(index);
    return c ? QSizeF(c->rect.width(), c->rowHeight) : QSizeF();
}

// Gives null for a row outside the laid out range as well as for one drawn as a title.
View* PickerView::viewForRow(int row, int index)
{
    ensureLoaded();
    Component* c = component(index);
    if (!c) return nullptr;
    auto it = c->shown.find(row);
    return it == c->shown.end() ? nullptr : it->second.content.data();
}

QRectF PickerView::rectForComponent(int index)
{
    ensureLoaded();
    Component* c = component(index);
    return c ? c->rect : QRectF();
}

bool PickerView::isSpinning(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_components.size())) return false;
    return m_components[static_cast<size_t>(index)]->spinning;
}

// A component of -1 stands for all of them. Repeated asks for the same component merge into one
// reload; asks for 0 and then 2 become a reload of all.
void PickerView::deferReload(int component)
{
    // Asked from inside a row-view call: done once that call has returned. A delegate that asks again
    // while that reload runs is not heard, so the two cannot chase each other for ever.
    if (m_inDeferredReload) return;
    if (m_reloadPending) {
        if (m_pendingComponent != component) m_pendingComponent = -1; // two asks: reload them all
        return;
    }
    m_reloadPending = true;
    m_pendingComponent = component;
    RunLoop::main().performAfterDelay(0, this, [this] {
        m_reloadPending = false;
        m_inDeferredReload = true;
        if (m_pendingComponent < 0) reloadAllComponents();
        else reloadComponent(m_pendingComponent);
        m_inDeferredReload = false;
    });
}

void PickerView::reloadAllComponents()
{
    // layoutRows is in the middle of a component whose rows a reload would clear, so the reload
    // has to wait.
    if (m_rowLayoutDepth > 0) return deferReload(-1);
    if (m_loading) return;
    m_loading = true;
    // Set before the data source is asked, so the queries that call ensureLoaded do not load again
    // later.
    m_loaded = true;
    const int n = m_dataSource ? std::clamp(m_dataSource->numberOfComponentsInPickerView(*this), 0, kMaxComponents) : 0;
    while (static_cast<int>(m_components.size()) > n) {
        auto& c = m_components.back();
        // The animation is stopped before its wheel and component go. The wheel is a raw pointer,
        // so it is deleted by hand.
        c->motion.stop();
        delete c->wheel;
        m_components.pop_back();
    }
    while (static_cast<int>(m_components.size()) < n) {
        auto c = std::make_unique<Component>(this);
        c->wheel = new Wheel(this, static_cast<int>(m_components.size()));
        // A child widget created after its parent became visible stays hidden until it is shown
        // explicitly.
        c->wheel->show();
        m_components.push_back(std::move(c));
    }
    // All components are loaded before any is placed, because the width of a sharing wheel depends
    // on what the others ask for.
    for (int i = 0; i < n; ++i) loadComponent(*m_components[static_cast<size_t>(i)], i);
    m_loading = false;
    layoutComponents();
}

void PickerView::reloadComponent(int index)
{
    if (m_rowLayoutDepth > 0) return deferReload(index);
    // A first load covers every component, so there is nothing more to do for this one.
    if (!m_loaded) {
        ensureLoaded();
        return;
    }
    Component* c = component(index);
    if (!c || m_loading) return;
    m_loading = true;
    loadComponent(*c, index);
    m_loading = false;
    layoutComponents();
}

// Asks again for row count, height and width and puts the wheel at rest on its selected row. It
// does no layout itself; callers follow it with layoutComponents. The delegate is not told if the
// selection changes here.
void PickerView::loadComponent(Component& c, int index)
{
    c.motion.stop();
    c.spinning = false;
    c.userTurn = false;
    c.rows = m_dataSource ? std::clamp(m_dataSource->numberOfRowsInComponent(*this, index), 0, kMaxRows) : 0;
    double h = m_delegate ? m_delegate->rowHeightForComponent(*this, index) : 0;
    // A height that is not finite or is below 1 gives the default, which also keeps later
    // divisions by rowHeight valid; larger ones are capped at 1000.
    c.rowHeight = std::isfinite(h) && h >= 1 ? std::min(h, 1000.0) : defaultRowHeight;
    double w = m_delegate ? m_delegate->widthForComponent(*this, index) : 0;
    c.askedWidth = std::isfinite(w) && w > 0 ? w : 0;
    // Keeps the selection where possible: with row 7 selected and only 5 rows left, it becomes row
    // 4.
    c.selected = c.rows > 0 ? std::clamp(c.selected, 0, c.rows - 1) : 0;
    c.offset = offsetForRow(c, c.selected);
    // Every row is asked again; the views shown so far are offered for reuse.
    for (auto& [row, slot] : c.shown) {
        if (slot.content) {
            slot.content->hide();
            c.freeContents.push_back(slot.content);
        }
        if (slot.container) {
            slot.container->hide();
            c.freeContainers.push_back(slot.container);
        }
    }
    c.shown.clear();
}

// Wheels without an asked width split what is left. In a picker 320 wide the inner width is 296;
// with two wheels, one asking for 100, the other gets 296 - 4 - 100 = 192. If both ask, for 100
// and 80, the total of 184 is centred, starting at x = 68. Asked widths that exceed the room start
// at the left margin and run past the right one.
void PickerView::layoutComponents()
{
    const QRectF inner = bounds().adjusted(kSide, kTopBottom, -kSide, -kTopBottom);
    const int n = static_cast<int>(m_components.size());
    double fixed = 0;
    int shares = 0;
    for (auto& c : m_components) {
        if (c->askedWidth > 0) fixed += c->askedWidth;
        else ++shares;
    }
    const double gaps = n > 1 ? kGap * (n - 1) : 0.0;
    const double share = shares > 0 ? std::max(0.0, (inner.width() - gaps - fixed) / shares) : 0.0;
    double total = gaps;
    for (auto& c : m_components) total += c->askedWidth > 0 ? c->askedWidth : share;
    double x = inner.left() + std::max(0.0, (inner.width() - total) / 2);
    for (int i = 0; i < n; ++i) {
        Component& c = *m_components[static_cast<size_t>(i)];
        const double w = c.askedWidth > 0 ? c.askedWidth : share;
        c.rect = QRectF(x, inner.top(), w, inner.height());
        c.wheel->setFrame(c.rect);
        x += w + kGap;
        layoutRows(i);
    }
    m_overlay->setFrame(bounds());
    // Wheels created by a reload are stacked above the older overlay, so it is brought to the
    // front again.
    m_overlay->raise();
    m_overlay->update();
}

// Brings the shown rows in line with the offset; it runs on each animation frame and drag step, so
// it asks the delegate just for rows that came into range. Rows that left give up their views
// first, which makes these available to the new ones.
void PickerView::layoutRows(int index)
{
    Component* c = component(index);
    if (!c) return;
    const double h = c->rect.height();
    const double rh = c->rowHeight;
    int first = 0, last = -1;
    if (c->rows > 0) {
        // The range is the flat height around the offset plus one spare row at each end. With
        // height 200, rows of 40 and offset 400, it is rows 6 to 14 around row 10.
        first = std::max(0, static_cast<int>(std::floor((c->offset - h / 2) / rh)) - 1);
        last = std::min(c->rows - 1, static_cast<int>(std::ceil((c->offset + h / 2) / rh)) + 1);
    }
    for (auto it = c->shown.begin(); it != c->shown.end();) {
        if (it->first < first || it->first > last) {
            if (it->second.content) {
                it->second.content->hide();
                c->freeContents.push_back(it->second.content);
            }
            if (it->second.container) {
                it->second.container->hide();
                c->freeContainers.push_back(it->second.container);
            }
            it = c->shown.erase(it);
        } else {
            ++it;
        }
    }
    // The delegate may delete the picker from inside viewForRow; this guard tells, and then no
    // member may be touched again.
    QPointer<PickerView> self(this);
    for (int row = first; row <= last; ++row) {
        if (c->shown.count(row)) continue;
        Component::Slot slot;
        if (m_delegate) {
            View* reusing = nullptr;
            while (!c->freeContents.empty() && !reusing) {
                reusing = c->freeContents.back();
                c->freeContents.pop_back();
            }
            // While this is above zero, reloads asked for by the delegate are deferred.
            ++m_rowLayoutDepth;
            QPointer<View> v = m_delegate->viewForRow(*this, row, index, reusing);
            if (!self) return;
            --m_rowLayoutDepth;
            // The delegate chose another view, so the offered one goes back for a later row.
            if (reusing && v != reusing) c->freeContents.push_back(reusing);
            // A view that contains the picker cannot be one of its rows.
            if (v && (v == this || v->isAncestorOf(this))) v = nullptr;
            if (v) {
                // One view shows one row: a view handed out again leaves the row it was on.
                for (auto& [other, slot] : c->shown)
                    if (slot.content == v) slot.content = nullptr;
                // The delegate may return a view it kept itself that also waits in the free list;
                // left there, it would be offered to a second row.
                c->freeContents.erase(std::remove(c->freeContents.begin(), c->freeContents.end(), v), c->freeContents.end());
                View* container = nullptr;
                while (!c->freeContainers.empty() && !container) {
                    container = c->freeContainers.back();
                    c->freeContainers.pop_back();
                }
                if (!container) container = new View(c->wheel);
                container->setFrame(QRectF(0, 0, c->rect.width(), rh));
                container->addSubview(v);
                v->show();
                container->hide(); // drawn by the wheel, through the drum
                slot = {container, v};
            }
        }
        // Stored even when empty: the entry makes the wheel draw the title and keeps the row from
        // being asked for again.
        c->shown[row] = slot;
    }
    for (auto& [row, slot] : c->shown) {
        if (!slot.container) continue;
        // The flat place, without the drum's bend. With height 200, rows of 40 and offset 400, row
        // 10 has its top at 80, centred under the bar, and row 11 at 120.
        const double top = h / 2 - rh / 2 + row * rh - c->offset;
        slot.container->setFrame(QRectF(0, top, c->rect.width(), rh));
    }
    c->wheel->update();
}

void PickerView::layoutSubviews()
{
    ensureLoaded();
    layoutComponents();
}

double PickerView::offsetForRow(const Component& c, int row) const { return row * c.rowHeight; }

// Spans all wheels that have an area, plus 4 points at either side, centred on their height. The
// last such wheel sets the bar's height. Empty before layout.
QRectF PickerView::selectionBarRect() const
{
    QRectF all;
    double barHeight = defaultRowHeight;
    for (const auto& c : m_components) {
        if (c->rect.isEmpty()) continue;
        all = all.isNull() ? c->rect : all.united(c->rect);
        barHeight = c->rowHeight;
    }
    if (all.isNull()) return QRectF();
    return QRectF(all.left() - 4, all.center().y() - barHeight / 2, all.width() + 8, barHeight);
}

// The clamp matters while the wheel is pulled past an end: offset -30 with rows of 40 rounds to -1
// and gives row 0.
int PickerView::nearestRow(const Component& c) const
{
    if (c.rows <= 0) return 0;
    return std::clamp(static_cast<int>(std::lround(c.offset / c.rowHeight)), 0, c.rows - 1);
}

// The selection changes at once, so selectedRowInComponent reports the new row even while the
// wheel still turns to it. The delegate is not told, as this is not the user's turn.
void PickerView::selectRow(int row, int index, bool animated)
{
    ensureLoaded();
    Component* c = component(index);
    if (!c || c->rows <= 0) return;
    row = std::clamp(row, 0, c->rows - 1);
    c->selected = row;
    if (animated) {
        turnTo(index, row, kSelectTurn, false);
        return;
    }
    // A running animation would overwrite the offset on its next frame.
    c->motion.stop();
    c->spinning = false;
    c->userTurn = false;
    c->offset = offsetForRow(*c, row);
    layoutRows(index);
}

int PickerView::selectedRowInComponent(int index)
{
    ensureLoaded();
    Component* c = component(index);
    if (!c || c->rows <= 0) return -1;
    return c->selected;
}

// Animates the offset to a row's resting place and ends in settled. With no time or no distance it
// settles immediately, so the caller may see the delegate called before this returns.
void PickerView::turnTo(int index, int row, double duration, bool byUser)
{
    Component* c = component(index);
    if (!c) return;
    c->userTurn = byUser;
    const double from = c->offset;
    const double to = offsetForRow(*c, row);
    if (duration <= 0 || from == to) {
        c->motion.stop();
        c->offset = to;
        layoutRows(index);
        settled(index, byUser);
        return;
    }
    c->spinning = true;
    const double start = RunLoop::main().now();
    // Captures the index, not the component, and looks it up on every frame, since a reload can
    // remove the component between frames.
    c->motion.start([this, index, from, to, start, duration](double now) {
        Component* comp = component(index);
        if (!comp) return false;
        const double t = (now - start) / duration;
        // The last frame takes the target itself, so the wheel rests exactly on the row without
        // rounding error.
        comp->offset = t >= 1.0 ? to : from + (to - from) * easeOut(t);
        layoutRows(index);
        if (t < 1.0) return true;
        settled(index, comp->userTurn);
        return false;
    });
}

// The turn flags and selection are updated before the delegate is called, and nothing is touched
// after it, so the delegate can read the new selection or start another turn from inside. It is
// called even when the row is the one selected before.
void PickerView::settled(int index, bool byUser)
{
    Component* c = component(index);
    if (!c) return;
    c->spinning = false;
    c->userTurn = false;
    c->selected = nearestRow(*c);
    if (byUser && m_delegate) m_delegate->didSelectRow(*this, c->selected, index);
}

void PickerView::touchesBegan(const TouchSet& touches)
{
    // One finger at a time: further touches are ignored until the tracked one ends or is
    // cancelled.
    if (touches.empty() || m_touchId >= 0) return;
    ensureLoaded();
    const Touch& t = touches.front();
    const QPointF p = t.locationInView(this);
    m_touchComponent = -1;
    for (int i = 0; i < static_cast<int>(m_components.size()); ++i) {
        const QRectF r = m_components[static_cast<size_t>(i)]->rect;
        // Each wheel also takes half of the gap on either side, so a touch between two wheels
        // still finds one.
        if (p.x() >= r.left() - kGap / 2 && p.x() < r.right() + kGap / 2 && r.height() > 0) m_touchComponent = i;
    }
    Component* c = component(m_touchComponent);
    if (!c || c->rows <= 0) {
        m_touchComponent = -1;
        return;
    }
    m_touchId = t.id;
    m_touchStart = p;
    m_touchMoved = c->spinning; // a finger on a turning wheel stops it; lifting lets it settle
    // Stopping the animation skips settled; the turn started when the finger lifts or is cancelled
    // takes care of that.
    c->motion.stop();
    c->userTurn = c->userTurn || c->spinning;
    m_offsetAtTouchStart = c->offset;
    m_samples.assign(1, {t.timestamp, c->offset});
}

void PickerView::touchesMoved(const TouchSet& touches)
{
    auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.id == m_touchId; });
    Component* c = component(m_touchComponent);
    if (it == touches.end() || !c) return;
    const double dy = it->locationInView(this).y() - m_touchStart.y();
    // Less than 4 points of travel still counts as a tap. Once past that, every move drags, even
    // one back to the start.
    if (!m_touchMoved && std::abs(dy) < 4.0) return;
    m_touchMoved = true;
    c->spinning = true;
    // Moving the finger down lowers the offset and brings earlier rows under the bar.
    double o = m_offsetAtTouchStart - dy;
    const double maxOffset = offsetForRow(*c, c->rows - 1);
    // Pulled past the ends, the wheel follows at half the distance: -40 becomes -20, and with a
    // maximum of 400, 460 becomes 430.
    if (o < 0) o *= kRubberBand;
    else if (o > maxOffset) o = maxOffset + (o - maxOffset) * kRubberBand;
    c->offset = o;
    layoutRows(m_touchComponent);
    // Samples older than 0.1 seconds are dropped as long as two remain, so the speed at lifting
    // reflects the last moments of the drag and not its whole length.
    m_samples.push_back({it->timestamp, o});
    while (m_samples.size() > 2 && it->timestamp - m_samples.front().time > 0.1) m_samples.erase(m_samples.begin());
}

void PickerView::touchesEnded(const TouchSet& touches)
{
    auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.id == m_touchId; });
    if (it == touches.end()) return;
    const int index = m_touchComponent;
    // Tracking ends before any turn starts, as a turn can call the delegate at once.
    m_touchId = -1;
    m_touchComponent = -1;
    Component* c = component(index);
    if (!c || c->rows <= 0) return;
    if (!m_touchMoved) {
        // A tap on a row above or below the bar turns the wheel to it.
        const double y = it->locationInView(this).y() - c->rect.top();
        // The tap is seen on the curved drum, so it is first converted to a distance along it.
        // With height 200, rows of 40 and offset 400, a tap 42 below the middle lies 43.3 along
        // the drum and picks row 11.
        const double along = drumAlong(y - c->rect.height() / 2, c->rect.height());
        const int row = std::clamp(static_cast<int>(std::lround((along + c->offset) / c->rowHeight)), 0, c->rows - 1);
        // A tap on the row already under the bar does nothing and is not reported.
        if (row != nearestRow(*c)) turnTo(index, row, kTapTurn, true);
        return;
    }
    double velocity = 0;
    if (m_samples.size() >= 2) {
        const double dt = m_samples.back().time - m_samples.front().time;
        // Samples too close in time would give a wild speed from the division, so the speed then
        // stays 0.
        if (dt > 0.004) velocity = (m_samples.back().offset - m_samples.front().offset) / dt;
    }
    velocity = std::clamp(velocity, -5000.0, 5000.0);
    // Lets the wheel run on for 0.3 seconds' worth of its speed, then picks the nearest row. At
    // offset 400 with rows of 40 and a speed of 900, that is 670, so row 17 if it exists; the 280
    // points to it take about 0.39 seconds.
    const double projected = c->offset + velocity * 0.3;
    const int row = std::clamp(static_cast<int>(std::lround(projected / c->rowHeight)), 0, c->rows - 1);
    const double distance = std::abs(offsetForRow(*c, row) - c->offset);
    turnTo(index, row, std::clamp(0.2 + distance / 1500.0, 0.2, 1.2), true);
}

void PickerView::touchesCancelled(const TouchSet& touches)
{
    auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.id == m_touchId; });
    if (it == touches.end()) return;
    const int index = m_touchComponent;
    m_touchId = -1;
    m_touchComponent = -1;
    Component* c = component(index);
    // A cancelled drag settles on the nearest row without any run-on and still counts as the
    // user's turn. A cancelled tap is dropped.
    if (c && m_touchMoved) turnTo(index, nearestRow(*c), 0.2, true);
}

void PickerView::wheelEvent(QWheelEvent* event)
{
    ensureLoaded();
    const QPointF p = event->position();
    int index = -1;
    for (int i = 0; i < static_cast<int>(m_components.size()); ++i) {
        const QRectF r = m_components[static_cast<size_t>(i)]->rect;
        if (p.x() >= r.left() - kGap / 2 && p.x() < r.right() + kGap / 2) index = i;
    }
    Component* c = component(index);
    // Outside the wheels, over an empty one or while a finger is down, the base class handles the
    // event.
    if (!c || c->rows <= 0 || m_touchId >= 0) return View::wheelEvent(event);
    // A notch (or a row's height of trackpad travel) turns the wheel by a row, as the user's own turn.
    if (index != m_wheelComponent) m_wheelTravel = 0;
    m_wheelComponent = index;
    // Fractions add up across events: three of 0.4 make 1.2, which turns one row and leaves 0.2. A
    // positive delta leads to earlier rows.
    m_wheelTravel += event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 : event->pixelDelta().y() / c->rowHeight;
    const int steps = static_cast<int>(m_wheelTravel);
    if (steps == 0) return;
    m_wheelTravel -= steps;
    // While the wheel turns, selected holds the target of the previous notch, so two quick notches
    // from row 5 go to 4 and then 3, wherever the animation has got to.
    const int from = c->spinning ? c->selected : nearestRow(*c); // successive notches add up
    const int row = std::clamp(from - steps, 0, c->rows - 1);
    event->accept();
    if (row == from && !c->spinning) return; // already at the end it turns towards
    c->selected = row;
    turnTo(index, row, 0.2, true);
    event->accept();
}

void PickerView::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, QColor(90, 92, 100));
    g.setColorAt(0.5, QColor(40, 42, 48));
    g.setColorAt(1, QColor(25, 26, 30));
    p.fillRect(b, g);
}

} // namespace platform
