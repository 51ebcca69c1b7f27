/*
 * Turns the wheels of a picker by touch, mouse wheel and code, and checks which row each one rests
 * on and what the delegate hears. Selecting from code stays silent, while a turn by the user is
 * reported once the wheel has settled. A single recorder serves as data source and delegate, and
 * tests change its row counts or hook its callback to provoke special cases. The clock moves only
 * through settle and drag, so a wheel can be looked at while it is still turning. The last part
 * checks drawing, for a picker first laid out while its screen is being pictured for a slide.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWheelEvent>

#include "Label.h"
#include "NavigationController.h"
#include "ViewController.h"
#include "Window.h"
#include "ListTestSupport.h"
#include "PickerView.h"

using namespace platform;
using namespace listtest;

namespace {

// Three wheels of 10, 20 and 5 rows whose row views are labels; every did-select is recorded.
struct Wheels : PickerViewDataSource, PickerViewDelegate {
    // Tests change this in place. The picker learns of the new counts only through a reload.
    std::vector<int> rows{10, 20, 5};
    std::vector<std::pair<int, int>> selections; // (row, component)
    int viewsMade = 0;
    int reused = 0;
    std::function<void(PickerView&, int, int)> onSelect;

    int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(rows.size()); }
    int numberOfRowsInComponent(PickerView&, int c) override { return rows[static_cast<size_t>(c)]; }
    // Follows the reuse contract: a label handed back is given new text and returned, and a new
    // one is made otherwise. The two counters show how often each path ran.
    View* viewForRow(PickerView& p, int row, int component, View* reusing) override
    {
        // The cast gives null both for no view and for a view of another type, so either case
        // falls through to making a label.
        auto* label = qobject_cast<Label*>(reusing);
        if (label) ++reused;
        else {
            ++viewsMade;
            const QSizeF size = p.rowSizeForComponent(component);
            label = new Label(QRectF(20, 0, size.width() - 20, size.height()));
        }
        label->setText(QString::number(row));
        return label;
    }
    void didSelectRow(PickerView& p, int row, int component) override
    {
        // Recorded before the hook runs, so any selection that the hook caused would come after
        // the one that caused it.
        selections.emplace_back(row, component);
        if (onSelect) onSelect(p, row, component);
    }
};

class PickerViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        picker.setDataSource(&wheels);
        picker.setDelegate(&wheels);
        picker.setShowsSelectionIndicator(true);
    }
    // Lets turning wheels come to rest while wheels still exists; it is declared after picker and
    // so is destroyed first.
    void TearDown() override { settle(); }
    QPointF centreOf(int component) { return picker.rectForComponent(component).center(); }
    // A drag whose moves all carry one time: the wheel settles on the row under the bar.
    void slowDrag(int component, double dy)
    {
        const QPointF a = centreOf(component);
        picker.touchesBegan({touchAt(a, Touch::Phase::Began)});
        // The clock is not advanced, so all timestamps are equal and no speed can be derived from
        // them. No previous point is passed either, so each touch names its own position as the
        // previous one.
        for (int i = 1; i <= 4; ++i) picker.touchesMoved({touchAt(a + QPointF(0, dy * i / 4), Touch::Phase::Moved)});
        picker.touchesEnded({touchAt(a + QPointF(0, dy), Touch::Phase::Ended)});
    }

    PickerView picker{QRectF(0, 0, 320, 216)};
    Wheels wheels;
};

TEST_F(PickerViewTest, ComponentsSitSideBySideWithTheirRows)
{
    EXPECT_EQ(picker.numberOfComponents(), 3);
    EXPECT_EQ(picker.numberOfRowsInComponent(1), 20);
    const QRectF a = picker.rectForComponent(0), b = picker.rectForComponent(1), c = picker.rectForComponent(2);
    EXPECT_LT(a.right(), b.left());
    EXPECT_LT(b.right(), c.left());
    EXPECT_DOUBLE_EQ(a.width(), c.width());
    EXPECT_EQ(picker.rowSizeForComponent(1), QSizeF(b.width(), PickerView::defaultRowHeight));
    // Every wheel starts on row 0 without having been asked to.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(picker.selectedRowInComponent(c), 0);
    auto* shown = qobject_cast<Label*>(picker.viewForRow(0, 1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "0");
    // The label was made at x 20, so the picker must keep that offset and not stretch the view
    // over the row.
    EXPECT_EQ(shown->frame().left(), 20.0); // the delegate's own placement in the row
}

struct SelectCase {
    const char* name;
    int row, component;
    bool animated;
    int expected; // selected row afterwards; -1 = no such component
};
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }

class PickerSelect : public PickerViewTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(PickerSelect, SelectRowNeverCallsBackAndClampsBadRows)
{
    const SelectCase c = GetParam();
    picker.selectRow(c.row, c.component, c.animated);
    // Checked before any time passes: even an animated selection reports its target row at once,
    // not the row passing under the bar.
    EXPECT_EQ(picker.selectedRowInComponent(c.component), c.expected);
    settle();
    EXPECT_EQ(picker.selectedRowInComponent(c.component), c.expected);
    EXPECT_FALSE(picker.isSpinning(c.component));
    EXPECT_TRUE(wheels.selections.empty());
    // A missing component answers -1 and has no row view, so the position is checked only for
    // wheels that exist. Rows out of range do exist after clamping: 99 of 10 rows becomes 9, and
    // -3 becomes 0.
    if (c.expected >= 0) {
        auto* label = qobject_cast<Label*>(picker.viewForRow(c.expected, c.component));
        ASSERT_NE(label, nullptr);
        // The selected row rests under the bar, in the middle of its wheel.
        EXPECT_NEAR(label->convertPointToView(QPointF(0, label->frame().height() / 2), &picker).y(),
                    picker.rectForComponent(c.component).center().y(), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(All, PickerSelect,
    ::testing::Values(SelectCase{"Plain", 4, 1, false, 4}, SelectCase{"Animated", 17, 1, true, 17},
                      SelectCase{"PastTheEnd", 99, 0, true, 9}, SelectCase{"Negative", -3, 2, false, 0},
                      SelectCase{"NoSuchComponent", 1, 7, true, -1}, SelectCase{"NegativeComponent", 1, -1, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickerViewTest, UserDragCallsBackOnceWhenItSettles)
{
    // Dragging up moves to higher rows. Three row heights and 5 points more still round to row 3,
    // and the wheel takes back the extra 5 points while settling.
    slowDrag(1, -3 * PickerView::defaultRowHeight - 5);
    EXPECT_TRUE(wheels.selections.empty()); // still turning
    settle();
    ASSERT_EQ(wheels.selections.size(), 1u);
    EXPECT_EQ(wheels.selections[0], std::make_pair(3, 1));
    EXPECT_EQ(picker.selectedRowInComponent(1), 3);
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
}

TEST_F(PickerViewTest, FlickCoastsFurtherAndStillCallsBackOnce)
{
    const QPointF a = centreOf(0);
    // Unlike slowDrag, this advances the clock by 1/60 s for each step: 100 points in 5 steps is
    // about 1200 points a second, enough to keep the wheel coasting after the finger lifts.
    drag(picker, a, a - QPointF(0, 100), 5);
    settle();
    ASSERT_EQ(wheels.selections.size(), 1u);
    EXPECT_GT(wheels.selections[0].first, 2);
    EXPECT_EQ(wheels.selections[0].first, picker.selectedRowInComponent(0));
}

TEST_F(PickerViewTest, DragPastTheEndsSettlesOnTheFirstOrLastRow)
{
    // The wheel is already on row 0 and is pulled past its end. It springs back to the same row,
    // and that still counts as a turn by the user and is reported.
    slowDrag(2, 400);
    settle();
    slowDrag(2, -2000);
    settle();
    ASSERT_EQ(wheels.selections.size(), 2u);
    EXPECT_EQ(wheels.selections[0], std::make_pair(0, 2));
    EXPECT_EQ(wheels.selections[1], std::make_pair(4, 2));
}

TEST_F(PickerViewTest, TapOnTheNextRowTurnsToIt)
{
    // One row height below the centre is the middle of the next row, so the tap turns the wheel by
    // exactly one.
    tap(picker, centreOf(0) + QPointF(0, PickerView::defaultRowHeight));
    settle();
    EXPECT_EQ(wheels.selections, (std::vector<std::pair<int, int>>{{1, 0}}));
    tap(picker, centreOf(0)); // the row under the bar: nothing to do
    settle();
    EXPECT_EQ(wheels.selections.size(), 1u);
}

TEST_F(PickerViewTest, WheelNotchesTurnTheWheelUnderThePointer)
{
    picker.show();
    // Qt gives angles in eighths of a degree, with 120 for a usual notch. A negative angle turns
    // towards higher rows. The event is sent straight to the picker, which finds the wheel from
    // the position.
    auto wheel = [&](int component, int angle) {
        const QPointF at = centreOf(component);
        QWheelEvent e(at, at, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&picker, &e);
    };
    wheel(1, -120);
    wheel(1, -120);
    wheel(1, -60); // half a notch waits for the other half
    EXPECT_EQ(picker.selectedRowInComponent(1), 2);
    settle();
    EXPECT_EQ(picker.selectedRowInComponent(1), 2);
    ASSERT_FALSE(wheels.selections.empty());
    // Only the last report is pinned, so the picker may report the notches separately or together.
    EXPECT_EQ(wheels.selections.back(), std::make_pair(2, 1));
    // Completes the half notch kept from before: -60 and -60 make one notch, and the wheel goes
    // from row 2 to row 3.
    wheel(1, -60);
    settle();
    // Taken after settling, so it covers everything the second wheel had to tell and any further
    // report must come from the next turn.
    const size_t heard = wheels.selections.size();
    wheel(2, 120 * 5); // past the first row: stays on it, and nothing happened to tell
    settle();
    EXPECT_EQ(wheels.selections.size(), heard);
    EXPECT_EQ(picker.selectedRowInComponent(1), 3);
    EXPECT_EQ(picker.selectedRowInComponent(2), 0);
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
}

TEST_F(PickerViewTest, SelectRowFromTheCallbackDoesNotCallBackAgain)
{
    wheels.onSelect = [](PickerView& p, int row, int component) {
        if (row == 0) p.selectRow(1, component, true);
    };
    picker.selectRow(3, 0, false);
    // Dragging down three rows brings the wheel from 3 back to 0. That is the row on which the
    // hook selects row 1, from inside the callback.
    slowDrag(0, 3 * PickerView::defaultRowHeight);
    settle();
    // One entry only: the move to row 1 was made by code, so it is silent even when it starts
    // within a report.
    EXPECT_EQ(wheels.selections, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(picker.selectedRowInComponent(0), 1);
}

TEST_F(PickerViewTest, RowViewsAreReusedAsTheWheelTurns)
{
    picker.reloadAllComponents();
    // The baseline is taken after a full reload, so the views needed to fill the wheels at rest
    // are not counted.
    const int first = wheels.viewsMade;
    for (int row = 0; row < 20; ++row) {
        picker.selectRow(row, 1, true);
        // Much shorter than a full settle, so the next selection tends to arrive while the wheel
        // is still moving.
        settle(0.05);
    }
    settle();
    EXPECT_GT(wheels.reused, 0);
    // Twenty rows pass by, yet at most 8 new views may be made; without reuse each row coming into
    // sight would need its own.
    EXPECT_LE(wheels.viewsMade - first, 8);
    EXPECT_EQ(qobject_cast<Label*>(picker.viewForRow(19, 1))->text(), "19");
}

TEST_F(PickerViewTest, ReloadAfterRowsShrinkKeepsTheSelectionInRange)
{
    picker.selectRow(15, 1, false);
    wheels.rows[1] = 4;
    picker.reloadComponent(1);
    // Row 15 no longer exists among 4 rows, so the selection drops to the last one, 3.
    EXPECT_EQ(picker.selectedRowInComponent(1), 3);
    // Two wheels in place of three, one empty and one with a negative count. The negative count is
    // treated as zero, and a wheel without rows has -1 as its selected row.
    wheels.rows = {0, -7};
    picker.reloadAllComponents();
    EXPECT_EQ(picker.numberOfComponents(), 2);
    EXPECT_EQ(picker.selectedRowInComponent(0), -1);
    EXPECT_EQ(picker.numberOfRowsInComponent(1), 0);
    EXPECT_EQ(picker.viewForRow(0, 0), nullptr);
    slowDrag(0, -100); // a wheel without rows does not turn
    settle();
    EXPECT_TRUE(wheels.selections.empty());
}

TEST_F(PickerViewTest, HostileRowViewsAreSurvived)
{
    struct Hostile : Wheels {
        View* shared = new View(QRectF(0, 0, 50, 20));
        PickerView* self = nullptr;
        View* viewForRow(PickerView& p, int row, int component, View*) override
        {
            // Starts a second reload while the first is still asking for views, so the picker must
            // not loop or keep working with rows the inner reload replaced.
            if (row == 1) p.reloadAllComponents();     // reload from inside a row
            if (row == 2) return self;                  // the picker as its own row
            return component == 0 ? shared : nullptr;  // one view for every row
        }
    } hostile;
    hostile.self = &picker;
    picker.setDataSource(&hostile);
    picker.setDelegate(&hostile);
    picker.reloadAllComponents();
    settle();
    EXPECT_EQ(picker.viewForRow(2, 0), nullptr);
    int showing = 0;
    for (int row = 0; row < 10; ++row) showing += picker.viewForRow(row, 0) == hostile.shared;
    // A view can have only one parent, so although it was returned for many rows, exactly one row
    // may claim to show it.
    EXPECT_EQ(showing, 1);
    // Accepting itself as a row view would have made the picker a child of one of its own views;
    // it must still have no parent.
    EXPECT_EQ(picker.parentWidget(), nullptr);
    picker.selectRow(8, 0, true);
    settle();
    EXPECT_EQ(picker.selectedRowInComponent(0), 8);
}

// A picker in a panel its screen keeps hidden until asked for. The slide that brings the screen in takes
// a picture of it before it is ever shown, and that picture lays out the hidden panel too: the picker's
// first layout (and with it its wheels, or the picker itself) is made inside the picture.
struct LateWheelsCase {
    const char* name;
    bool pickerMadeByLayout; // made by the panel's own layout pass rather than with the screen
    friend void PrintTo(const LateWheelsCase& c, std::ostream* os) { *os << c.name; }
};

// Builds the hidden panel in one of two ways, picked by the flag: with the picker already inside,
// or empty until its first layout. The reference to the wheels means they must outlive the screen.
class PickerScreen : public ViewController {
public:
    PickerScreen(Wheels& wheels, bool madeByLayout) : m_wheels(wheels), m_madeByLayout(madeByLayout) {}
    PickerView* picker = nullptr;
    View* panel = nullptr;

protected:
    // Makes its picker on its first layout.
    class Panel : public View {
    public:
        Panel(PickerScreen* screen, const QRectF& frame) : View(frame), m_screen(screen) {}
        void layoutSubviews() override
        {
            // Layout can run many times, so the null check makes sure that only the first pass
            // creates a picker. The flag keeps this path out of the case where loadView has
            // already made one.
            if (!m_screen->picker && m_screen->m_madeByLayout) m_screen->makePicker(this);
        }

    private:
        PickerScreen* m_screen;
    };
    void loadView() override
    {
        auto* root = new View(QRectF(0, 0, Window::Width, Window::Height));
        root->setBackgroundColor(Color::blackColor());
        auto* p = new Panel(this, QRectF(0, Window::Height - PickerView::defaultHeight, Window::Width, PickerView::defaultHeight));
        // Has to come before setView: in this case the panel's layout will not make a picker by
        // itself.
        if (!m_madeByLayout) makePicker(p);
        p->setParent(root);
        p->hide();
        panel = p;
        setView(root);
    }

private:
    // Sizes the picker from the panel's bounds, so the panel must already have its final frame
    // when this is called.
    void makePicker(View* into)
    {
        picker = new PickerView(into->bounds());
        picker->setDataSource(&m_wheels);
        picker->setDelegate(&m_wheels);
        into->addSubview(picker);
    }
    Wheels& m_wheels;
    bool m_madeByLayout;
};

class PickerLateWheels : public ::testing::TestWithParam<LateWheelsCase> {};

TEST_P(PickerLateWheels, WheelsFirstLaidOutInsideAPictureAreDrawnOnTheScreen)
{
    Wheels wheels;
    Window window;
    auto* nav = new NavigationController(new ViewController(&window), &window);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    settle();
    auto* screen = new PickerScreen(wheels, GetParam().pickerMadeByLayout);
    // The push must be animated, because only the slide takes the picture that lays out the hidden
    // panel early. The window is already visible and settled, so nothing else triggers that
    // layout.
    nav->pushViewController(screen, true);
    settle();
    // Shown only after the slide has ended, so whatever the early layout left behind is what the
    // snapshot sees.
    screen->panel->show();
    settle();
    ASSERT_TRUE(screen->picker);
    ASSERT_EQ(screen->picker->numberOfComponents(), 3);

    const QImage shot = window.snapshot(1);
    for (int component = 0; component < 3; ++component) {
        // Above the selection bar, inside the wheel: the wheel's light face, not the black screen behind.
        const QRectF wheel = screen->picker->convertRectToView(screen->picker->rectForComponent(component), nullptr);
        const QColor face = shot.pixelColor(int(wheel.center().x()), int(wheel.center().y() - 40));
        // An undrawn wheel would let the black root view through, with a lightness near 0, so 150
        // separates the two clearly.
        EXPECT_GT(face.lightness(), 150) << "wheel " << component << ": " << face.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PickerLateWheels,
                         ::testing::Values(LateWheelsCase{"PickerMadeWithTheScreen", false},
                                           LateWheelsCase{"PickerMadeByThePanelsLayout", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
