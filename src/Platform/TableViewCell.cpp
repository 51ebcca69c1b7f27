/*
 * Builds one table row and paints it. Labels and an optional image live in a content view, while
 * the cell itself draws what lies around them: the separator or group outline, selection gradient,
 * delete control, confirmation button, reorder grip and accessory. Setters store a flag and then
 * lay out or repaint. Two amounts from 0 to 1, m_selectionAmount and m_editAmount, carry the
 * animations, and layoutSubviews and drawRect both read them. The rect methods derive touch areas
 * from the same state, so a change to a width or inset has to agree in layout, drawing and touch
 * areas.
 */
#include "TableViewCell.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "Control.h"
#include "ImageView.h"
#include "Label.h"
#include "Localization.h"

namespace platform {

namespace {
constexpr double kMargin = 10.0;
// Shared by layout and drawing: the content moves right by this distance while the delete disc
// slides in over the same distance.
constexpr double kEditingInset = 32.0;
constexpr double kReorderWidth = 38.0;
constexpr double kSelectionFade = 0.3;
constexpr double kEditingSlide = 0.3;
const Color kDetailBlue(0.22f, 0.33f, 0.53f);
const Color kValue2Blue(0.32f, 0.4f, 0.57f);

} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : View(parent), m_style(style), m_reuseIdentifier(reuseIdentifier), m_selectionFade(this), m_editingSlide(this)
{
    init(style);
}

// The delegated constructor has already run init, so the content view and labels exist and this
// frame replaces the default one set there.
TableViewCell::TableViewCell(const QRectF& frame, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setFrame(frame);
}

TableViewCell::~TableViewCell() = default;

// Runs once from the constructor. The child views are parented to the cell or its content view, so
// Qt deletes them along with it. The detail label is not made for Style::Default, so code using it
// must check the pointer or the style first.
void TableViewCell::init(Style style)
{
    setBackgroundColor(Color::whiteColor());
    m_contentView = new View(this);
    m_contentView->show();
    m_textLabel = new Label(m_contentView);
    // A clear background keeps the selection highlight, which lies behind the labels, visible
    // around the letters.
    m_textLabel->setBackgroundColor(Color::clearColor());
    m_textLabel->show();
    switch (style) {
    case Style::Default:
    case Style::Subtitle:
    case Style::Value1: m_textLabel->setFont(boldSystemFontOfSize(17)); break;
    case Style::Value2:
        m_textLabel->setFont(boldSystemFontOfSize(12));
        m_textLabel->setTextColor(kValue2Blue);
        m_textLabel->setTextAlignment(TextAlignment::Right);
        break;
    }
    if (style != Style::Default) {
        m_detailTextLabel = new Label(m_contentView);
        m_detailTextLabel->setBackgroundColor(Color::clearColor());
        m_detailTextLabel->show();
        switch (style) {
        case Style::Value1:
            m_detailTextLabel->setFont(systemFontOfSize(17));
            m_detailTextLabel->setTextColor(kDetailBlue);
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
            break;
        case Style::Value2: m_detailTextLabel->setFont(boldSystemFontOfSize(15)); break;
        // Subtitle is the one style that lands here: Default is excluded by the outer test and the
        // other two have their own cases.
        default:
            m_detailTextLabel->setFont(systemFontOfSize(14));
            m_detailTextLabel->setTextColor(Color::grayColor());
            break;
        }
    }
    setFrame(QRectF(0, 0, 320, 44)); // a row of the full-width table until the table places it
}

// Resets the touch highlight and the confirmation flag and leaves the rest. Text, image, accessory
// and selection stay as the previous row left them, so whoever reuses the cell must set them for
// the new row.
void TableViewCell::prepareForReuse()
{
    m_highlighted = false;
    m_showingDeleteConfirmation = false;
    updateLabelHighlight();
}

// Creates the view on first request, so merely asking for it adds a child. While it has no image,
// layoutSubviews keeps it hidden and gives its space to the text.
ImageView* TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView(m_contentView);
        m_imageView->setContentMode(ContentMode::Center);
        m_imageView->show();
        // The cell may already be selected when the view is created, so the new view takes over
        // the current highlight state.
        updateLabelHighlight();
        layoutSubviews();
    }
    return m_imageView;
}

QString TableViewCell::text() const { return m_textLabel->text(); }

// Needs no layout pass, because no style derives a frame from the main text; Value1 and Subtitle
// depend on the detail text.
void TableViewCell::setText(const QString& text)
{
    m_textLabel->setText(text);
}

void TableViewCell::setTextColor(const Color& c) { m_textLabel->setTextColor(c); }

// A null image is accepted: the following layout hides the image view and the text moves back to
// the left margin.
void TableViewCell::setImage(const QImage& image)
{
    imageView()->setImage(image);
    layoutSubviews();
}

void TableViewCell::setAccessoryType(AccessoryType t)
{
    m_accessoryType = t;
    // While an override is in force, the cell's own type is stored but the accessory being drawn
    // does not change.
    if (!m_accessoryOverridden) m_effectiveAccessory = t;
    layoutSubviews();
    update();
}

void TableViewCell::setEffectiveAccessoryType(AccessoryType t)
{
    if (m_effectiveAccessory == t) return;
    m_effectiveAccessory = t;
    layoutSubviews();
    update();
}

// The old view is hidden only while this cell is still its parent. If it has already moved to
// another row, hiding it here would make it vanish there.
void TableViewCell::setAccessoryView(View* v)
{
    if (m_accessoryView == v) return;
    // The replaced view stays the cell's (hidden) until someone gives it to another cell: callers move
    // one view, a tick for instance, from row to row.
    if (m_accessoryView && m_accessoryView->parentWidget() == this) m_accessoryView->hide();
    m_accessoryView = v;
    if (v) addSubview(v);
    layoutSubviews();
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle s)
{
    m_selectionStyle = s;
    updateLabelHighlight();
    update();
}

void TableViewCell::setBackgroundView(View* v)
{
    if (m_backgroundView == v) return;
    if (m_backgroundView && m_backgroundView->parentWidget() == this) m_backgroundView->hide();
    m_backgroundView = v;
    if (v) {
        addSubview(v);
        // Goes beneath all sibling views, so the selected background and the content stay above it
        // whichever of the views was set first.
        v->lower();
    }
    layoutSubviews();
}

void TableViewCell::setSelectedBackgroundView(View* v)
{
    if (m_selectedBackgroundView == v) return;
    if (m_selectedBackgroundView && m_selectedBackgroundView->parentWidget() == this) m_selectedBackgroundView->hide();
    m_selectedBackgroundView = v;
    if (v) {
        addSubview(v);
        v->stackUnder(m_contentView);
        // A view set in the middle of a fade joins at the current strength: at an amount of 0.4 it
        // starts with alpha 0.4, and at 0 it starts hidden.
        v->setAlpha(static_cast<float>(m_selectionAmount));
        v->setHidden(m_selectionAmount <= 0);
    }
    layoutSubviews();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    // Selection and touch highlight share one visible amount, so ending either leaves the row lit
    // while the other holds. With m_selected true, setHighlighted(false) still aims for 1.0.
    animateSelection(selected || m_highlighted ? 1.0 : 0.0, animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    m_highlighted = highlighted;
    animateSelection(highlighted || m_selected ? 1.0 : 0.0, animated);
}

void TableViewCell::animateSelection(double to, bool animated)
{
    if (m_selectionStyle == SelectionStyle::None) to = 0.0;
    // A fade still running would keep writing its own amounts over the new ones.
    m_selectionFade.stop();
    auto apply = [this](double amount) {
        m_selectionAmount = amount;
        if (m_selectedBackgroundView) {
            m_selectedBackgroundView->setAlpha(static_cast<float>(amount));
            m_selectedBackgroundView->setHidden(amount <= 0);
        }
        update();
    };
    // The texts turn at once; the highlight behind them fades.
    updateLabelHighlight();
    if (!animated || to == m_selectionAmount) {
        apply(to);
        return;
    }
    // Starting from the present amount lets an interrupted fade turn round without a jump:
    // deselecting at 0.4 fades from 0.4 to 0. After 0.15 of the 0.3 seconds t is 0.5, and from t =
    // 1 the exact target is stored, so later equality tests against it hold.
    const double from = m_selectionAmount;
    const double start = RunLoop::main().now();
    m_selectionFade.start([=, this](double now) {
        const double t = (now - start) / kSelectionFade;
        apply(t >= 1.0 ? to : from + (to - from) * easeInOut(t));
        return t < 1.0;
    });
}

void TableViewCell::updateLabelHighlight()
{
    const bool on = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    m_textLabel->setHighlighted(on);
    if (m_detailTextLabel) m_detailTextLabel->setHighlighted(on);
    if (m_imageView) m_imageView->setHighlighted(on);
}

void TableViewCell::setEditing(bool editing, bool animated)
{
    // A confirmation cannot outlive editing. The m_editing flag then flips at once while
    // m_editAmount slides, so the touch areas switch immediately and the drawing follows.
    if (!editing) m_showingDeleteConfirmation = false;
    m_editing = editing;
    m_editingSlide.stop();
    const double to = editing ? 1.0 : 0.0;
    // Layout runs even when the amount is already at its target, because clearing the confirmation
    // above changes the space kept at the right.
    if (!animated || m_editAmount == to) {
        m_editAmount = to;
        layoutSubviews();
        update();
        return;
    }
    const double from = m_editAmount;
    const double start = RunLoop::main().now();
    m_editingSlide.start([=, this](double now) {
        const double t = (now - start) / kEditingSlide;
        m_editAmount = t >= 1.0 ? to : from + (to - from) * easeInOut(t);
        layoutSubviews();
        update();
        return t < 1.0;
    });
}

void TableViewCell::setEditingStyle(EditingStyle s)
{
    if (m_editingStyle == s) return;
    m_editingStyle = s;
    layoutSubviews();
    update();
}

// Stores the cell's own wish. Layout, drawing and reorderControlRect read m_reorderGrip instead,
// which setShowsReorderGrip sets.
void TableViewCell::setShowsReorderControl(bool s)
{
    m_showsReorderControl = s;
    layoutSubviews();
    update();
}

void TableViewCell::setShowsReorderGrip(bool s)
{
    if (m_reorderGrip == s) return;
    m_reorderGrip = s;
    layoutSubviews();
    update();
}

// Does not depend on m_editing, so the button can also appear on a row that is not being edited.
void TableViewCell::setShowingDeleteConfirmation(bool s)
{
    if (m_showingDeleteConfirmation == s) return;
    m_showingDeleteConfirmation = s;
    layoutSubviews();
    update();
}

// Scales with the slide: halfway through, 32 * 0.5 moves the content by 16. Insert rows are inset
// just like Delete rows.
double TableViewCell::editingInset() const
{
    return m_editingStyle != EditingStyle::None ? kEditingInset * m_editAmount : 0.0;
}

double TableViewCell::accessoryWidth() const
{
    // The right-hand space changes owner past the midpoint of the slide. At 0.5 the accessory
    // still sets the width; just above it the grip takes 38, or nothing without a grip.
    // layoutSubviews hides a custom accessory view at the same threshold.
    if (m_editAmount > 0.5) return m_reorderGrip ? kReorderWidth : 0.0;
    if (m_accessoryView) return m_accessoryView->frame().width() + 2 * kMargin;
    switch (m_effectiveAccessory) {
    case AccessoryType::None: return 0.0;
    case AccessoryType::DisclosureIndicator: return 30.0;
    case AccessoryType::DetailDisclosureButton: return 39.0;
    case AccessoryType::Checkmark: return 34.0;
    }
    return 0.0;
}

// Measured from the translated word, so the button grows with the language. The font must match
// the one drawRect uses for the title, or the text may not fit.
double TableViewCell::confirmationWidth() const
{
    QFontMetricsF fm(boldSystemFontOfSize(13));
    return std::ceil(fm.horizontalAdvance(localizedString("Delete"))) + 22.0;
}

QRectF TableViewCell::deleteControlRect() const
{
    // An empty rect means there is no control to hit. Otherwise the area is 38 wide and as high as
    // the row, well beyond the disc, which spans 8 to 28 when fully in.
    if (!m_editing || m_editingStyle == EditingStyle::None) return QRectF();
    return QRectF(0, 0, kEditingInset + 6, bounds().height());
}

QRectF TableViewCell::reorderControlRect() const
{
    // The confirmation button takes over the right edge, so the grip gives up its touch area while
    // it shows.
    if (!m_editing || !m_reorderGrip || m_showingDeleteConfirmation) return QRectF();
    return QRectF(bounds().width() - kReorderWidth, 0, kReorderWidth, bounds().height());
}

QRectF TableViewCell::accessoryButtonRect() const
{
    if (m_editing || m_showingDeleteConfirmation || m_accessoryView
        || m_effectiveAccessory != AccessoryType::DetailDisclosureButton)
        return QRectF();
    // Larger than the drawn button, so a finger finds it.
    return QRectF(bounds().width() - 44.0, 0, 44.0, bounds().height());
}

QRectF TableViewCell::deleteConfirmationButtonRect() const
{
    if (!m_showingDeleteConfirmation) return QRectF();
    // With a width of 60 in a 320 by 44 row, the button spans x 252 to 312 and y 7 to 37.
    // layoutSubviews reserves the width plus 16, so the content ends at 244, leaving 8 on either
    // side of the button.
    const double w = confirmationWidth();
    const double h = std::min(30.0, bounds().height() - 8);
    return QRectF(bounds().width() - w - 8, (bounds().height() - h) / 2, w, h);
}

void TableViewCell::layoutSubviews()
{
    if (!m_contentView) return;
    const QRectF b = bounds();
    // Plain rows leave the last unit of height free, since the content view would otherwise lie
    // over the separator line painted there.
    const double separator = m_group == GroupPosition::None ? 1.0 : 0.0;
    const double left = editingInset();
    double right = m_showingDeleteConfirmation ? confirmationWidth() + 16 : accessoryWidth();
    m_contentView->setFrame(QRectF(left, 0, std::max(0.0, b.width() - left - right), std::max(0.0, b.height() - separator)));
    if (m_backgroundView) m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView) m_selectedBackgroundView->setFrame(b);
    if (m_accessoryView) {
        const QSizeF s = m_accessoryView->frame().size();
        m_accessoryView->setFrame(QRectF(b.width() - kMargin - s.width(), (b.height() - s.height()) / 2, s.width(), s.height()));
        m_accessoryView->setHidden(m_editAmount > 0.5 || m_showingDeleteConfirmation);
    }

    const QRectF c = m_contentView->bounds();
    double x = kMargin;
    if (m_imageView && !m_imageView->image().isNull()) {
        // Converts pixels to layout units: 58 pixels at a ratio of 2 become 29, so the image spans
        // 9 to 38 and the text starts at 48. The width is capped at the content height, so a wide
        // image cannot push the text away.
        const QSizeF is = m_imageView->image().size() / std::max(1.0, m_imageView->image().devicePixelRatio());
        m_imageView->setFrame(QRectF(kMargin - 1, 0, std::min(is.width(), c.height()), c.height()));
        m_imageView->setHidden(false);
        x = m_imageView->frame().right() + kMargin;
    } else if (m_imageView) {
        m_imageView->setHidden(true);
    }
    const double w = std::max(0.0, c.width() - x - kMargin);
    switch (m_style) {
    case Style::Default: m_textLabel->setFrame(QRectF(x, 0, w, c.height())); break;
    case Style::Value1: {
        // The detail text gets what it asks for, up to half the space. With w = 300, a detail of
        // 100 leaves 194 for the title after the gap of 6; one wanting 200 is held to 150 and
        // leaves 144.
        const double detailW = std::min(w * 0.5, m_detailTextLabel->sizeThatFits(QSizeF(w, c.height())).width());
        m_detailTextLabel->setFrame(QRectF(x + w - detailW, 0, detailW, c.height()));
        m_textLabel->setFrame(QRectF(x, 0, std::max(0.0, w - detailW - 6), c.height()));
        break;
    }
    case Style::Value2:
        // The right-aligned title fills a fixed column of 67, and the detail starts 6 beyond it,
        // so rows line up whatever their texts.
        m_textLabel->setFrame(QRectF(x, 0, 67, c.height()));
        m_detailTextLabel->setFrame(QRectF(x + 73, 0, std::max(0.0, w - 73), c.height()));
        break;
    case Style::Subtitle: {
        // Two lines form a block of 22 + 18 = 40, centred: a content height of 43 puts the title
        // at 1.5 and the detail at 23.5. With no detail text the title takes the full height.
        const bool two = !m_detailTextLabel->text().isEmpty();
        const double top = two ? (c.height() - 40) / 2 : 0;
        m_textLabel->setFrame(QRectF(x, top, w, two ? 22 : c.height()));
        m_detailTextLabel->setFrame(QRectF(x, top + 22, w, two ? 18 : 0));
        break;
    }
    }
}

void TableViewCell::paintEvent(QPaintEvent* event)
{
    // Grouped rows skip the base painting because its plain fill would cover the corners outside
    // the rounded shape. They must therefore apply the view's alpha themselves, and drawRect
    // multiplies that opacity rather than replacing it.
    if (m_group == GroupPosition::None) {
        View::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const float opacity = effectiveAlpha();
    if (opacity <= 0.0f) return;
    painter.setOpacity(opacity);
    drawRect(painter, QRectF(event->rect()));
}

void TableViewCell::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds();
    const double radius = 8.0;
    QPainterPath shape;
    switch (m_group) {
    case GroupPosition::None:
    case GroupPosition::Middle: shape.addRect(b); break;
    // The half-unit inset centres the outline, 1 wide, inside the cell, so its outer half is not
    // clipped at the edge.
    case GroupPosition::Single: shape.addRoundedRect(b.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius); break;
    case GroupPosition::Top:
    case GroupPosition::Bottom: {
        QPainterPath round;
        const QRectF r = b.adjusted(0.5, m_group == GroupPosition::Top ? 0.5 : 0, -0.5, m_group == GroupPosition::Bottom ? -0.5 : 0);
        round.addRoundedRect(r, radius, radius);
        QPainterPath square;
        // Joining a square half to the rounded shape leaves only the outer corners round. The
        // square reaches 1 past the cell on the side facing the next row, so the outline there is
        // clipped away and the line between rows is drawn separately.
        square.addRect(m_group == GroupPosition::Top ? QRectF(r.left(), r.center().y(), r.width(), r.height() / 2 + 1)
                                                     : QRectF(r.left(), r.top() - 1, r.width(), r.height() / 2 + 1));
        shape = round.united(square);
        break;
    }
    }

    // A grouped row's background (white unless the screen chose another; clear lets the table's
    // background show); the view's own fill covers plain rows.
    if (m_group != GroupPosition::None && backgroundColor().alpha > 0.0f) {
        p.fillPath(shape, backgroundColor().toQColor());
    }
    // A custom selected background shows the highlight through its own alpha, so the gradient is
    // left out.
    if (m_selectionAmount > 0 && !m_selectedBackgroundView) {
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        if (m_selectionStyle == SelectionStyle::Gray) {
            g.setColorAt(0, QColor(180, 180, 180));
            g.setColorAt(1, QColor(140, 140, 140));
        } else {
            g.setColorAt(0, QColor(5, 140, 245));
            g.setColorAt(1, QColor(1, 93, 230));
        }
        p.save();
        p.setOpacity(p.opacity() * m_selectionAmount);
        p.fillPath(shape, g);
        p.restore();
    }
    if (m_group == GroupPosition::None) {
        p.fillRect(QRectF(0, b.height() - 1, b.width(), 1), m_separatorColor.toQColor());
    } else {
        p.setPen(QPen(QColor(171, 171, 171), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        if (m_group == GroupPosition::Top || m_group == GroupPosition::Middle)
            p.fillRect(QRectF(0.5, b.height() - 1, b.width() - 1, 1), QColor(171, 171, 171));
    }

    // The accessory has no blended colour; it turns white once the highlight is more than half in.
    const bool highlighted = m_selectionAmount > 0.5;
    const double cy = b.height() / 2;

    // Delete control: a red disc with a white bar, turned upright while the confirmation shows.
    if (m_editingStyle != EditingStyle::None && m_editAmount > 0) {
        p.save();
        p.setOpacity(p.opacity() * m_editAmount);
        // The centre slides from x = -14, wholly outside the cell, through 2 at the halfway point
        // to 18 in full editing.
        const QPointF c(kEditingInset * m_editAmount - kEditingInset + 18, cy);
        p.setPen(QPen(Qt::white, 2.0));
        p.setBrush(m_editingStyle == EditingStyle::Insert ? QColor(40, 170, 40) : QColor(220, 30, 30));
        p.drawEllipse(c, 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        if (m_showingDeleteConfirmation) p.drawRect(QRectF(c.x() - 1.5, c.y() - 6, 3, 12));
        else p.drawRect(QRectF(c.x() - 6, c.y() - 1.5, 12, 3));
        // Together with the flat bar, this upright one turns the minus into a plus.
        if (m_editingStyle == EditingStyle::Insert) p.drawRect(QRectF(c.x() - 1.5, c.y() - 6, 3, 12));
        p.restore();
    }

    if (m_showingDeleteConfirmation) {
        const QRectF r = deleteConfirmationButtonRect();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(235, 90, 90));
        g.setColorAt(0.5, QColor(205, 20, 20));
        g.setColorAt(1, QColor(190, 0, 0));
        p.setPen(QPen(QColor(120, 0, 0), 1.0));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.setPen(Qt::white);
        p.setFont(boldSystemFontOfSize(13));
        p.drawText(r, Qt::AlignCenter, localizedString("Delete"));
        // The grip and the accessory would be painted over the button, so drawing ends here.
        return;
    }

    if (m_reorderGrip && m_editAmount > 0) {
        p.save();
        p.setOpacity(p.opacity() * m_editAmount);
        // Centres bars 18 wide in the strip reported by reorderControlRect: in a row 320 wide they
        // run from 292 to 310, about a centre of 301.
        const double x = b.width() - kReorderWidth / 2 - 9;
        for (int i = -1; i <= 1; ++i) p.fillRect(QRectF(x, cy + i * 5 - 1, 18, 2), QColor(150, 150, 150));
        p.restore();
    }

    if (m_editAmount < 1 && !m_accessoryView) {
        p.save();
        // Fades out as the editing controls fade in; at an amount of 0.25 the accessory keeps
        // three quarters of its opacity. A custom accessory view draws itself and is hidden by
        // layoutSubviews instead.
        p.setOpacity(p.opacity() * (1 - m_editAmount));
        drawAccessory(p, QRectF(b.width() - 44, 0, 44, b.height()), highlighted);
        p.restore();
    }
}

// Shapes are placed from the right edge of the area and must stay within the widths accessoryWidth
// reserves, or they would run under the content view.
void TableViewCell::drawAccessory(QPainter& p, const QRectF& area, bool highlighted) const
{
    const QPointF c = area.center();
    switch (m_effectiveAccessory) {
    case AccessoryType::None: return;
    case AccessoryType::DisclosureIndicator: {
        const QPointF tip(area.right() - 13, c.y());
        p.setPen(QPen(highlighted ? QColor(Qt::white) : QColor(128, 128, 128), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF pts[3] = {tip + QPointF(-4.5, -4.5), tip, tip + QPointF(-4.5, 4.5)};
        p.drawPolyline(pts, 3);
        return;
    }
    case AccessoryType::DetailDisclosureButton: {
        // The disc and its white rim reach from 37 to 12 units off the right edge, inside the 39
        // reserved.
        const QPointF centre(area.right() - 10 - 14.5, c.y());
        QLinearGradient g(centre - QPointF(0, 11), centre + QPointF(0, 11));
        g.setColorAt(0, QColor(90, 150, 240));
        g.setColorAt(1, QColor(20, 80, 210));
        p.setPen(QPen(Qt::white, 2.0));
        p.setBrush(g);
        p.drawEllipse(centre, 11.5, 11.5);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF tip = centre + QPointF(2.5, 0);
        const QPointF pts[3] = {tip + QPointF(-4, -4), tip, tip + QPointF(-4, 4)};
        p.drawPolyline(pts, 3);
        return;
    }
    case AccessoryType::Checkmark: {
        // The tick runs from 24 to 11 units off the right edge, inside the 34 reserved.
        const QPointF o(area.right() - 24, c.y());
        p.setPen(QPen(highlighted ? QColor(Qt::white) : kDetailBlue.toQColor(), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF pts[3] = {o + QPointF(0, 1), o + QPointF(4.5, 5.5), o + QPointF(13, -6)};
        p.drawPolyline(pts, 3);
        return;
    }
    }
}

} // namespace platform
