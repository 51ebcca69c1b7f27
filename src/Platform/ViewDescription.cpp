/*
 * Turns a tree of views into text and into named targets, and offers the same information to
 * screen readers. One walk writes an indented line for each view it shows, another gathers names
 * with their visible rectangles; both narrow the clip at each level and stop at a hidden or faded
 * view below the root. Names and self-drawn pieces come from nameOf and partsOf, which the
 * accessibility classes use too, so the three agree on them. A screen reader's press becomes a
 * pair of touches sent to the window. Qt uses the accessibility classes once installAccessibility
 * has run.
 */
#include "ViewDescription.h"

#include "ActivityIndicator.h"
#include "AlertView.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "PageControl.h"
#include "PickerView.h"
#include "RunLoop.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "Switch.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TextField.h"
#include "TextView.h"
#include "Window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <optional>

#include <cmath>

namespace platform::ViewDescription {

namespace {

// Below this a view counts as faded out, as the hit test has it.
constexpr float FadedAlpha = 0.01f;

// Gives up to six significant digits without trailing zeros: 320.0 becomes 320, a third becomes
// 0.333333, and -0.0000001 becomes 0.
QString number(double v)
{
    if (std::abs(v) < 5e-7) v = 0; // no "-0"
    return QString::number(v, 'g', 6);
}

// A rectangle at 0,20 that is 320 wide and 44 high reads 0,20 320x44.
QString frameText(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(number(r.x()), number(r.y()), number(r.width()), number(r.height()));
}

// Drops the namespace: in platform::Button the last colons start at 8, so the name is taken from
// 10 on and gives Button.
QString className(const View* v)
{
    QString name = QString::fromLatin1(v->metaObject()->className());
    const int colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

// Where a view sits in window points, from the frames (fractions kept) of it and its superviews.
QRectF windowFrame(const View* v)
{
    // Presentation frames are summed, so a view in the middle of an animation is reported where it
    // is drawn. A view at 10,5 inside one at 0,64 comes out at 10,69. The window's own frame is
    // not added.
    QPointF origin;
    for (const View* w = v; w && !qobject_cast<const Window*>(w); w = w->superview()) origin += w->presentationFrame().topLeft();
    return QRectF(origin, v->presentationFrame().size());
}

// Looks at this view alone. The walks need no more, because they do not go below a view that fails
// this test.
bool shows(const View* v)
{
    return !v->isHidden() && v->presentationAlpha() > FadedAlpha && !v->presentationFrame().isEmpty();
}

// The item's own title wins over the system title. Spaces give an empty name, and partsOf leaves
// out pieces without a name.
QString barItemTitle(const BarButtonItem* item)
{
    if (!item) return QString();
    if (!item->title().isEmpty()) return item->title();
    if (item->isSystemItem() && !item->isSpace()) return BarButtonItem::titleForSystemItem(item->systemItem());
    return QString();
}

// What a toolkit view shows, for the description (without the name, which comes first).
QString toolkitContent(const View* v)
{
    if (auto* s = qobject_cast<const Slider*>(v))
        return QStringLiteral("value=%1 range=%2..%3").arg(number(s->value()), number(s->minimumValue()), number(s->maximumValue()));
    if (auto* s = qobject_cast<const Switch*>(v)) return s->isOn() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto* s = qobject_cast<const SegmentedControl*>(v)) {
        QStringList titles;
        // A segment with an image and no title is written as the bare word image, which cannot be
        // mistaken for a title because titles are quoted.
        for (int i = 0; i < s->numberOfSegments(); ++i)
            titles << (s->titleForSegment(i).isEmpty() && !s->imageForSegment(i).isNull() ? QStringLiteral("image") : quoted(s->titleForSegment(i)));
        return QStringLiteral("segments=[%1] selected=%2").arg(titles.join(QLatin1Char(',')), QString::number(s->selectedSegmentIndex()));
    }
    // Pages count from zero inside and from one in the text, so current page 0 of 3 reads page=1
    // of 3.
    if (auto* p = qobject_cast<const PageControl*>(v))
        return QStringLiteral("page=%1 of %2").arg(p->currentPage() + 1).arg(p->numberOfPages());
    if (auto* t = qobject_cast<const TableView*>(v)) {
        const auto sel = t->indexPathForSelectedRow();
        return sel ? QStringLiteral("selected=%1.%2").arg(sel->section).arg(sel->row) : QStringLiteral("selected=none");
    }
    if (auto* p = qobject_cast<const PickerView*>(v)) {
        // selectedRowInComponent settles nothing; it is not const only because it may load the wheels.
        auto* picker = const_cast<PickerView*>(p);
        QStringList rows;
        for (int c = 0; c < picker->numberOfComponents(); ++c) rows << QString::number(picker->selectedRowInComponent(c));
        return QStringLiteral("selected=[%1]").arg(rows.join(QLatin1Char(',')));
    }
    if (auto* f = qobject_cast<const TextField*>(v)) {
        // A secure field gives away its length only: eight typed characters read text=(8
        // characters).
        QString out = f->isSecureTextEntry() ? QStringLiteral("text=(%1 characters)").arg(f->text().size())
                                             : QStringLiteral("text=") + quoted(f->text());
        if (!f->placeholder().isEmpty()) out += QStringLiteral(" placeholder=") + quoted(f->placeholder());
        if (f->isEditing()) out += QStringLiteral(" editing");
        return out;
    }
    if (auto* t = qobject_cast<const TextView*>(v)) {
        QString text = t->text();
        // Texts of up to 80 characters stay whole. Longer ones keep 77 and get three dots, which
        // makes 80 again.
        if (text.size() > 80) text = text.left(77) + QStringLiteral("...");
        return QStringLiteral("text=") + quoted(text) + (t->isEditing() ? QStringLiteral(" editing") : QString());
    }
    if (auto* a = qobject_cast<const ActivityIndicator*>(v)) return a->isAnimating() ? QStringLiteral("animating") : QString();
    if (auto* i = qobject_cast<const ImageView*>(v)) {
        if (i->image().isNull()) return QStringLiteral("no image");
        // The size is in points, not pixels: an image 64 pixels wide with a device pixel ratio of
        // 2 is given as 32.
        const QSizeF s = i->image().deviceIndependentSize();
        return QStringLiteral("image %1x%2").arg(number(s.width()), number(s.height()));
    }
    if (auto* a = qobject_cast<const AlertView*>(v); a && !a->message().isEmpty()) return QStringLiteral("message=") + quoted(a->message());
    if (auto* c = qobject_cast<const TableViewCell*>(v)) {
        QStringList out;
        if (c->detailTextLabel() && !c->detailTextLabel()->text().isEmpty()) out << QStringLiteral("detail=") + quoted(c->detailTextLabel()->text());
        if (c->isSelected()) out << QStringLiteral("selected");
        return out.join(QLatin1Char(' '));
    }
    if (auto* b = qobject_cast<const Button*>(v); b && b->isSelected()) return QStringLiteral("selected");
    return QString();
}

// A view drawn inside a control or cell whose text is already its owner's name (a cell's text label),
// is described by its owner alone.
bool isOwnersLabel(const View* v)
{
    const auto* label = qobject_cast<const Label*>(v);
    if (!label) return false;
    // The nearest enclosing cell decides. A further label that someone adds to the cell is neither
    // of its two own labels and keeps its own line.
    for (const View* s = v->superview(); s; s = s->superview())
        if (auto* cell = qobject_cast<const TableViewCell*>(s)) return cell->textLabel() == label || cell->detailTextLabel() == label;
    return false;
}

// The root is the screen itself: shown whether or not it is on a display (headless runs, tests).
void collect(View* v, const QRectF& clip, std::vector<Target>& out, bool root = false)
{
    if (!root && !shows(v)) return;
    const QRectF frame = windowFrame(v);
    // The clip handed down shrinks at each level, so a child that sticks out of its superview
    // counts only with the part inside. When nothing is left, the whole subtree is skipped.
    const QRectF visible = frame & clip;
    if (visible.isEmpty()) return;
    const QString name = nameOf(v);
    if (!name.isEmpty()) {
        // Views that are not controls have no enabled state and count as enabled.
        const auto* control = qobject_cast<const Control*>(v);
        out.push_back({v, name, visible, !control || control->isEnabled()});
    }
    // Piece frames are in the view's own coordinates and are moved to window points here. Pieces
    // come after their view and before its children, and find relies on this order to pick the
    // front-most match.
    for (const Target& part : partsOf(v)) {
        const QRectF r = part.frame.translated(frame.topLeft()) & visible;
        if (!r.isEmpty()) out.push_back({v, part.name, r, part.enabled});
    }
    for (View* child : v->subviews()) collect(child, visible, out);
}

void describeInto(View* v, const QRectF& clip, int depth, QString& out)
{
    if (depth > 0 && !shows(v)) return;
    // The line shows the full frame, even where part of it is cut off. The clipped rectangle only
    // decides whether the view is listed and limits its children, whereas collect stores the
    // clipped one.
    const QRectF frame = windowFrame(v);
    const QRectF visible = frame & clip;
    if (visible.isEmpty()) return;
    // Only the label's own line and pieces are left out; its subviews are still walked.
    if (!isOwnersLabel(v)) {
        QString line = QString(depth * 2, QLatin1Char(' ')) + className(v) + QLatin1Char(' ') + frameText(frame);
        const QString name = nameOf(v);
        if (!name.isEmpty()) line += QLatin1Char(' ') + quoted(name);
        // A view's own description takes precedence, and the toolkit text is used only when that
        // is empty.
        QString content = v->describeContent();
        if (content.isEmpty()) content = toolkitContent(v);
        if (!content.isEmpty()) line += QLatin1Char(' ') + content;
        if (auto* c = qobject_cast<const Control*>(v); c && !c->isEnabled()) line += QStringLiteral(" disabled");
        out += line + QLatin1Char('\n');
        for (const Target& part : partsOf(v)) {
            QString p = QString((depth + 1) * 2, QLatin1Char(' ')) + QStringLiteral("part ") +
                        frameText(part.frame.translated(frame.topLeft())) + QLatin1Char(' ') + quoted(part.name);
            if (!part.enabled) p += QStringLiteral(" disabled");
            out += p + QLatin1Char('\n');
        }
    }
    for (View* child : v->subviews()) describeInto(child, visible, depth + 1, out);
}

// A window is measured from 0,0 at its fixed size, so its coordinates agree with windowFrame.
// Another root is clipped to its own frame alone, not to its superviews.
QRectF screenRect(View* root)
{
    return qobject_cast<Window*>(root) ? QRectF(0, 0, Window::Width, Window::Height) : windowFrame(root);
}

} // namespace

// Texts on one line: quoted, with quotes, backslashes and control characters escaped.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else out += c;
    }
    return out + QLatin1Char('"');
}

QString nameOf(const View* v)
{
    if (!v) return QString();
    // An accessible name set on the view overrides whatever its class would give.
    if (!v->accessibleName().isEmpty()) return v->accessibleName();
    if (auto* l = qobject_cast<const Label*>(v)) return l->text();
    if (auto* b = qobject_cast<const Button*>(v)) return b->titleForState(Control::StateNormal);
    if (auto* c = qobject_cast<const TableViewCell*>(v)) return c->text();
    if (auto* a = qobject_cast<const AlertView*>(v)) return a->title();
    // A secure field is named by its placeholder even when filled, so the typed text does not turn
    // up as a name. An empty field uses its placeholder as well.
    if (auto* f = qobject_cast<const TextField*>(v)) return f->text().isEmpty() || f->isSecureTextEntry() ? f->placeholder() : f->text();
    return QString();
}

// The order of the result matters twice: find takes the last match as the front one, and
// PartAccessible addresses a piece by its position here. Frames are relative to the view.
std::vector<Target> partsOf(const View* v)
{
    std::vector<Target> out;
    if (!v) return out;
    for (const AccessiblePart& p : v->accessibleParts()) out.push_back({const_cast<View*>(v), p.name, p.frame, p.enabled});
    if (auto* bar = qobject_cast<const NavigationBar*>(v)) {
        const NavigationItem* top = bar->topItem();
        // Pieces without a name or without area are dropped here, so the lines below need not
        // check whether the bar shows a back button or a title.
        auto add = [&](const QString& name, const QRectF& r, bool enabled) {
            if (!name.isEmpty() && !r.isEmpty()) out.push_back({const_cast<View*>(v), name, r, enabled});
        };
        // The title first: where a button has the same name, the button is the one in front.
        if (top && !top->titleView()) add(top->title(), bar->titleFrame(), true);
        add(bar->backButtonTitle(), bar->backButtonFrame(), true);
        if (top) {
            if (BarButtonItem* left = top->leftBarButtonItem(); left && !left->customView())
                add(barItemTitle(left), bar->leftItemFrame(), left->isEnabled());
            if (BarButtonItem* right = top->rightBarButtonItem(); right && !right->customView())
                add(barItemTitle(right), bar->rightItemFrame(), right->isEnabled());
        }
    } else if (auto* seg = qobject_cast<const SegmentedControl*>(v)) {
        // Segments without a title are left out, so positions in the result can differ from
        // segment numbers: with titles on segments 0 and 2 only, the pieces are 0 and 1.
        for (int i = 0; i < seg->numberOfSegments(); ++i)
            if (!seg->titleForSegment(i).isEmpty())
                out.push_back({const_cast<View*>(v), seg->titleForSegment(i), seg->rectForSegment(i), seg->isEnabledForSegment(i)});
    }
    return out;
}

Target find(View* root, const QString& name)
{
    // An empty name would have nothing to match, since unnamed views are not collected. A failed
    // search gives a default Target, and names are compared exactly, case included.
    if (!root || name.isEmpty()) return {};
    std::vector<Target> all;
    collect(root, screenRect(root), all, true);
    // Painting order: the last match is the front-most.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->name == name) return *it;
    return {};
}

QString describe(View* root)
{
    QString out;
    if (root) describeInto(root, screenRect(root), 0, out);
    return out;
}

namespace {

// The first match wins, so the specific controls must stay above the general Control test near the
// end. That test reports other controls as buttons, which fits the press action they are given.
QAccessible::Role roleOf(const View* v)
{
    if (qobject_cast<const Window*>(v)) return QAccessible::Window;
    if (qobject_cast<const Button*>(v)) return QAccessible::Button;
    if (qobject_cast<const Slider*>(v)) return QAccessible::Slider;
    if (qobject_cast<const Switch*>(v)) return QAccessible::CheckBox;
    if (qobject_cast<const SegmentedControl*>(v)) return QAccessible::PageTabList;
    if (qobject_cast<const TextField*>(v) || qobject_cast<const TextView*>(v)) return QAccessible::EditableText;
    if (qobject_cast<const TableViewCell*>(v)) return QAccessible::ListItem;
    if (qobject_cast<const TableView*>(v) || qobject_cast<const PickerView*>(v)) return QAccessible::List;
    if (qobject_cast<const Label*>(v)) return QAccessible::StaticText;
    if (qobject_cast<const ImageView*>(v)) return QAccessible::Graphic;
    if (qobject_cast<const AlertView*>(v)) return QAccessible::AlertMessage;
    if (qobject_cast<const NavigationBar*>(v)) return QAccessible::ToolBar;
    if (qobject_cast<const Control*>(v)) return QAccessible::Button;
    return QAccessible::Client;
}

// A tap at a window point through the window's hit test, as a person's finger would give it: how a
// screen reader's "press" reaches a view or a piece of one.
void tapAt(const View* v, const QPointF& pointInView)
{
    // A view outside a window gets no tap, because the touches are delivered by the window.
    auto* window = qobject_cast<Window*>(v->window());
    if (!window) return;
    Touch t;
    t.id = Window::MouseTouchId;
    // Both locations are the same and stay unchanged for the second phase, so the touch ends where
    // it began, without movement.
    t.windowLocation = t.previousWindowLocation = v->convertPointToWindow(pointInView);
    t.timestamp = RunLoop::main().now();
    window->sendTouches(Touch::Phase::Began, {t});
    t.phase = Touch::Phase::Ended;
    window->sendTouches(Touch::Phase::Ended, {t});
}

QRect globalRect(const View* v, const QRectF& inView)
{
    // Position and size are rounded to whole pixels separately, so a width of 43.6 becomes 44.
    return QRect(v->mapToGlobal(inView.topLeft().toPoint()), inView.size().toSize());
}

// A piece a view draws itself (a bar's button, a segment), as a child of the view for screen readers.
// It reads the piece afresh each time, so it never shows a stale name.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The index is a position in partsOf, not a lasting identity. If an earlier piece disappears,
    // the same object then speaks for the next one.
    PartAccessible(View* owner, int index) : m_owner(owner), m_index(index) {}

    bool isValid() const override { return part().has_value(); }
    // There is no QObject behind a piece, so Qt cannot tie its lifetime to one. ViewAccessible
    // registers the interface by id and deletes it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const auto p = part();
        return p && t == QAccessible::Name ? p->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const auto p = part();
        return p ? globalRect(m_owner, p->frame) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto p = part();
        // A piece that is no longer there is reported as invisible, since it has no enabled state
        // to read.
        if (!p) s.invisible = true;
        else s.disabled = !p->enabled;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // The piece is read again at the moment of the press, so one that has gone or been
        // disabled meanwhile is not tapped.
        const auto p = part();
        if (name == pressAction() && p && p->enabled) tapAt(m_owner, p->frame.center());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<Target> part() const
    {
        // The owner may be destroyed before this object; then there is no piece and isValid turns
        // false.
        if (!m_owner) return std::nullopt;
        const std::vector<Target> parts = partsOf(m_owner);
        if (m_index < 0 || m_index >= int(parts.size())) return std::nullopt;
        return parts[size_t(m_index)];
    }

    QPointer<View> m_owner;
    int m_index;
};

// A toolkit view as a screen reader sees it: the name scripts tap it by, its role, its state, what it
// shows as the description, the pieces it draws as children, and a press for controls and pieces.
class ViewAccessible : public QAccessibleWidget {
public:
    ViewAccessible(View* view) : QAccessibleWidget(view, roleOf(view)) {}
    ~ViewAccessible() override
    {
        // The pieces have no QObject whose end would remove them from Qt's registry, so their ids
        // are released here.
        for (QAccessible::Id id : m_parts) QAccessible::deleteAccessibleInterface(id);
    }

    // Real child widgets come first and pieces after them. With two widgets and three pieces, the
    // indexes 2 to 4 are pieces; child, indexOfChild and childAt must keep to the same numbering.
    int childCount() const override { return QAccessibleWidget::childCount() + int(partsOf(view()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        // An index past the last current piece gives null, even if an interface was made for that
        // place while the view had more pieces.
        const int part = index - widgets;
        if (part >= int(partsOf(view()).size())) return nullptr;
        // Made once per place and kept (Qt's registry owns them) until this view goes.
        while (int(m_parts.size()) <= part)
            m_parts.push_back(QAccessible::registerAccessibleInterface(new PartAccessible(view(), int(m_parts.size()))));
        return QAccessible::accessibleInterface(m_parts[size_t(part)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The base class knows child widgets only, so the pieces made so far are searched first
        // and their positions shifted past the widgets.
        for (size_t i = 0; i < m_parts.size(); ++i)
            if (QAccessible::accessibleInterface(m_parts[i]) == child) return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const std::vector<Target> parts = partsOf(view());
        // Goes from the last piece to the first, so where pieces overlap the front one is found,
        // as in find. Pieces are tried before child widgets.
        for (int i = int(parts.size()) - 1; i >= 0; --i)
            if (globalRect(view(), parts[size_t(i)].frame).contains(x, y)) return child(QAccessibleWidget::childCount() + i);
        return QAccessibleWidget::childAt(x, y);
    }

    QString text(QAccessible::Text t) const override
    {
        const View* v = view();
        switch (t) {
        case QAccessible::Name: {
            const QString name = nameOf(v);
            return name.isEmpty() ? QAccessibleWidget::text(t) : name;
        }
        case QAccessible::Description: {
            const QString content = v->describeContent();
            return content.isEmpty() ? toolkitContent(v) : content;
        }
        case QAccessible::Value:
            if (auto* s = qobject_cast<const Slider*>(v)) return number(s->value());
            // A secure field is passed on to the base class instead of having its text read out.
            if (auto* f = qobject_cast<const TextField*>(v); f && !f->isSecureTextEntry()) return f->text();
            return QAccessibleWidget::text(t);
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const View* v = view();
        if (auto* c = qobject_cast<const Control*>(v)) s.disabled = !c->isEnabled();
        if (auto* sw = qobject_cast<const Switch*>(v)) {
            s.checkable = true;
            s.checked = sw->isOn();
        }
        // Adds to Qt's own visibility: a view faded out or without area is invisible here although
        // its widget may count as shown.
        if (!shows(v)) s.invisible = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Press goes to the front of the list, and only if the base class has not named it
        // already.
        if (qobject_cast<const Control*>(view()) && !names.contains(pressAction())) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        auto* c = qobject_cast<Control*>(view());
        if (name == pressAction() && c) {
            // A press on a disabled control ends here and is not handed to the base class. Views
            // that are not controls leave the action to it.
            if (c->isEnabled()) tapAt(c, c->bounds().center());
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because the factory makes this object for a View only.
    View* view() const { return static_cast<View*>(widget()); }
    // Position in this list equals piece index. It is mutable because child, a const call, fills
    // it on demand.
    mutable std::vector<QAccessible::Id> m_parts;
};

QAccessibleInterface* viewAccessibleFactory(const QString&, QObject* object)
{
    // Null for other objects tells Qt that this factory does not serve them, so it can go on to
    // its other factories.
    auto* view = qobject_cast<View*>(object);
    return view ? new ViewAccessible(view) : nullptr;
}

} // namespace

void installAccessibility()
{
    // The initialiser of a local static runs once, so repeated calls do not install the factory
    // again.
    static const bool installed = (QAccessible::installFactory(viewAccessibleFactory), true);
    (void)installed;
}

} // namespace platform::ViewDescription
