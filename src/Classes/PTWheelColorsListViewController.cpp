/*
 * Drives a screen that shows a colour wheel's colours as an editable table or as swatches, and
 * passes the user's changes back to the wheel. loadView builds both presentations; viewDidLoad
 * then sets list mode and restores the saved detail mode, so the view pointers stay null until the
 * layout has loaded. The wheel's own colour list is the model: rows are read from it through
 * colorAtRow, and deleting or moving a row edits it in place and then calls update on the wheel.
 * The detail mode decides the rows' second line and their height, and is stored when the screen
 * disappears.
 */
#include "PTWheelColorsListViewController.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PropertyList.h"
#include "PTPreferenceKeys.h"
#include "PTWheel.h"
#include "PTWheelColorDetailViewController.h"
#include "PTWheelColorsListTableViewCell.h"
#include "PTWheelSwatchesView.h"
#include "SegmentedControl.h"
#include "Toolbar.h"
#include "UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Color;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

// Cells are created and dequeued under this one identifier; if the two differed, no cell would be
// found for reuse.
const QString kListCellIdentifier = QStringLiteral("ListCell");
const QString kTransitionKey = QStringLiteral("transitionViewAnimation");

// Behind the rows' white titles.
constexpr Color kListBackground = Color::white(0.16f);

} // namespace

PTWheelColorsListViewController::PTWheelColorsListViewController(const QString& nibName, QObject* parent)
    : ViewController(nibName, parent)
{
}

// The QPointer reads null if the selector has already been destroyed elsewhere, and deleting null
// does nothing, so it cannot be deleted twice.
PTWheelColorsListViewController::~PTWheelColorsListViewController()
{
    // The selector lives in the navigation bar while shown; it goes with this screen.
    delete m_modeSegmented.data();
}

// May be called before the layout exists: the swatches view is then still null, and viewDidLoad
// hands it the wheel later. The table is not reloaded here; it picks up the new wheel at its next
// reload, such as the one in viewWillAppear.
void PTWheelColorsListViewController::setColorWheel(PTWheel* wheel)
{
    if (m_colorWheel == wheel) return;
    m_colorWheel = wheel;
    if (m_swatchView) m_swatchView->setColorWheel(wheel);
}

// --- The layout "PTWheelColorsListView" --------------------------------------------------------------
//
// The content area (320 x 416): the table over the toolbar's 44 points at the bottom; the toolbar holds
// the Add button and the detail selector. The swatches view covers the whole area when shown.
void PTWheelColorsListViewController::loadView()
{
    auto* root = new platform::View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(kListBackground);
    const QRectF b = root->bounds();

    // Groups the table and the toolbar, so that setMode can place list mode as one view.
    m_primaryView = new platform::View(b);
    m_primaryView->setBackgroundColor(kListBackground);
    m_primaryView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);

    m_listView = new TableView(QRectF(0, 0, b.width(), b.height() - 44));
    m_listView->setBackgroundColor(kListBackground);
    m_listView->setSeparatorColor(Color::white(1.0f, 0.12f));
    m_listView->setRowHeight(PTWheelColorsListTableViewCell::requestedRowHeightForSubtitleMode(1));
    m_listView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_listView->setDataSource(this);
    m_listView->setDelegate(this);
    m_primaryView->addSubview(m_listView);

    m_toolbar = new platform::Toolbar(QRectF(0, b.height() - 44, b.width(), 44));
    // The top margin stretches instead of the height, so the bar stays 44 points high at the
    // bottom while the table above takes up a change in size.
    m_toolbar->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleTopMargin);
    m_addButton = new platform::BarButtonItem(platform::localizedString("Add"), platform::BarButtonItem::Style::Bordered, this);
    connect(m_addButton, &platform::BarButtonItem::triggered, this, [this](QObject* sender) { addColor(sender); });
    // The order of the segments is the numbering of DetailMode: Name is 0 (no second line), RGB is
    // 1 and Library is 2. The segment index is used as the mode without conversion, so the two
    // must change together.
    m_detailSegmented = new platform::SegmentedControl(QStringList{platform::localizedString("Name"), platform::localizedString("RGB"),
                                                                   platform::localizedString("Library")});
    m_detailSegmented->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_detailSegmented->setFrame(QRectF(0, 0, 210, 30));
    m_detailSegmented->addTarget(this, [this](QObject* sender) { setDetailModeWithControl(sender); },
                                 platform::Control::EventValueChanged);
    auto* detailItem = new platform::BarButtonItem(m_detailSegmented, this);
    // Takes up the free width between the two items, which pushes the selector to the right edge.
    auto* space = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this);
    m_toolbar->setItems({m_addButton, space, detailItem});
    m_primaryView->addSubview(m_toolbar);
    root->addSubview(m_primaryView);

    m_swatchView = new PTWheelSwatchesView(b);
    m_swatchView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_swatchView->setParent(root); // kept with the screen while out of the view hierarchy
    m_swatchView->hide();

    // The segments follow the order of Mode, but that enum starts at 1, so setMode subtracts one
    // for the index and setModeWithControl adds it back.
    m_modeSegmented = new platform::SegmentedControl(QStringList{platform::localizedString("List"), platform::localizedString("Swatches")});
    m_modeSegmented->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_modeSegmented->setFrame(QRectF(0, 0, 140, 30));
    m_modeSegmented->addTarget(this, [this](QObject* sender) { setModeWithControl(sender); }, platform::Control::EventValueChanged);

    setView(root);
}

void PTWheelColorsListViewController::viewDidLoad()
{
    setTitle(platform::localizedString("Colors"));
    navigationItem()->setTitleView(m_modeSegmented);
    m_modeSegmented->setTintColor(Color::grayColor());
    m_detailSegmented->setTintColor(Color::grayColor());
    navigationItem()->setRightBarButtonItem(editButton());
    // m_mode starts at 0, which is neither mode, so this first call gets past the "unchanged" test
    // in setMode and really sets up the list.
    setMode(ModeList, false);
    // Covers a wheel that was set before the swatches view existed.
    m_swatchView->setColorWheel(m_colorWheel);
    // Comes after the controls and the table are in place, because a restored mode moves the
    // selector and reloads the table.
    restoreState();
}

// Made on first use and then kept, with this controller as its parent. It shares the right-hand
// place in the navigation bar with doneButton; which one shows depends on whether the table is
// being edited.
platform::BarButtonItem* PTWheelColorsListViewController::editButton()
{
    if (!m_editButton) {
        m_editButton = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::Edit, this);
        connect(m_editButton, &platform::BarButtonItem::triggered, this, [this](QObject* sender) { beginEditingListView(sender); });
    }
    return m_editButton;
}

platform::BarButtonItem* PTWheelColorsListViewController::doneButton()
{
    if (!m_doneButton) {
        m_doneButton = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::Done, this);
        connect(m_doneButton, &platform::BarButtonItem::triggered, this, [this](QObject* sender) { endEditingListView(sender); });
    }
    return m_doneButton;
}

// --- Appearing ---------------------------------------------------------------------------------------

void PTWheelColorsListViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The wheel may have changed while the list was hidden.
    if (m_swatchView) m_swatchView->setNeedsDisplay();
    if (m_listView) m_listView->reloadData();
}

void PTWheelColorsListViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (m_listView) {
        // A row whose disclosure button was tapped stays selected while its detail screen is open;
        // this clears it on the way back.
        if (const auto selected = m_listView->indexPathForSelectedRow()) m_listView->deselectRowAtIndexPath(*selected, animated);
    }
    // Worked out anew at each appearance, since the wheel or its scheme can differ from last time.
    // Without a wheel or a scheme nothing can be added.
    if (m_addButton) m_addButton->setEnabled(m_colorWheel && m_colorWheel->colorScheme() != PTWheelColorSchemeNone);
}

void PTWheelColorsListViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    saveState();
}

void PTWheelColorsListViewController::didReceiveMemoryWarning()
{
    // Only the detail screen goes, and only when it is not showing; the list keeps its view.
    if (!m_detailViewController) return;
    const platform::NavigationController* nav = navigationController();
    if (nav && nav->contains(m_detailViewController)) return;
    // The QPointer becomes null with the deletion, so _showDetailViewWithColor builds a new screen
    // when one is next needed.
    delete m_detailViewController.data();
}

// --- Modes -------------------------------------------------------------------------------------------

void PTWheelColorsListViewController::fade(platform::View* target)
{
    if (!target) return;
    // Both callers change the views first and start the fade last.
    platform::Transition transition;
    transition.type = platform::Transition::Type::Fade;
    transition.duration = 0.3;
    transition.curve = platform::AnimationCurve::EaseInOut;
    platform::Transition::add(target, transition, kTransitionKey);
}

// Switches between the table and the swatches. A mode other than ModeList is shown as swatches,
// and asking for the current mode does nothing, not even the fade. Asked for swatches before the
// layout exists, the view() call first runs viewDidLoad, which sets m_mode to 1; this call then
// goes on and sets it to 2.
void PTWheelColorsListViewController::setMode(int mode, bool animated)
{
    // The layout loads first: loading it sets list mode, which a mode asked for before must follow.
    platform::View* root = view();
    if (mode == m_mode) return;
    m_mode = mode;
    // List mode 1 is segment 0 and swatches mode 2 is segment 1. After a tap the index already
    // agrees, so the selector is moved only for a change made from code.
    if (m_modeSegmented && m_modeSegmented->selectedSegmentIndex() != mode - 1) m_modeSegmented->setSelectedSegmentIndex(mode - 1);
    if (mode == ModeList) {
        // Swatches mode lays its view over the primary view without removing it, so it is usually
        // still in place and needs no adding.
        if (m_primaryView && m_primaryView->superview() != root) {
            m_primaryView->setFrame(root->bounds());
            root->addSubview(m_primaryView);
        }
        // Editing is not ended by a switch to the swatches, so a table still in editing must get
        // the Done button back.
        navigationItem()->setRightBarButtonItem(m_listView && m_listView->isEditing() ? doneButton() : editButton());
        if (m_swatchView) {
            m_swatchView->removeFromSuperview();
            // Becoming the root's child again keeps an owner for the view while it is out of the
            // hierarchy, so it can be shown later and is destroyed with the root.
            m_swatchView->setParent(root);
            m_swatchView->hide();
        }
        if (m_listView) m_listView->reloadData();
    } else {
        // Editing belongs to the table, so there is no Edit or Done button over the swatches.
        navigationItem()->setRightBarButtonItem(nullptr);
        if (m_swatchView) {
            m_swatchView->setFrame(root->bounds());
            if (m_primaryView && m_primaryView->superview() == root) root->insertSubviewAboveSubview(m_swatchView, m_primaryView);
            else root->addSubview(m_swatchView);
            m_swatchView->show();
            m_swatchView->setNeedsDisplay();
        }
    }
    if (animated) fade(root);
}

void PTWheelColorsListViewController::setModeWithControl(QObject* sender)
{
    // Reacts to the mode selector alone; a null sender or another control is ignored.
    if (!sender || sender != m_modeSegmented) return;
    setMode(m_modeSegmented->selectedSegmentIndex() + 1, true);
}

void PTWheelColorsListViewController::setDetailMode(int mode, bool animated)
{
    // Cells and row heights are both computed from m_detailMode, so the table must be reloaded
    // after it changes.
    if (mode != m_detailMode) {
        m_detailMode = mode;
        if (m_detailSegmented && m_detailSegmented->selectedSegmentIndex() != mode) m_detailSegmented->setSelectedSegmentIndex(mode);
        if (m_listView) m_listView->reloadData();
    }
    if (animated) fade(m_listView);
}

void PTWheelColorsListViewController::setDetailModeWithControl(QObject* sender)
{
    // Gives null for a null sender or an object of another class, and the call then ends without a
    // change.
    auto* control = qobject_cast<platform::SegmentedControl*>(sender);
    if (!control) return;
    setDetailMode(control->selectedSegmentIndex());
}

// --- State -------------------------------------------------------------------------------------------

namespace {

// The stored detail mode when it is a whole number of the three modes; nothing otherwise.
std::optional<int> storedDetailMode(const QVariant& stored)
{
    const std::optional<double> number = platform::PropertyList::numberValue(stored);
    // 2.5 fails the floor comparison, and so does NaN, which is unequal to itself. The range is
    // tested before the cast, so the conversion to int is always defined.
    if (!number || *number != std::floor(*number) || *number < 0 || *number > 2) return std::nullopt;
    return int(*number);
}

} // namespace

// Stores the default mode as the absence of the key: mode 0 removes a stored value, modes 1 and 2
// write one. The settings are touched only when something differs, so a stored 1 with mode 1
// writes nothing.
void PTWheelColorsListViewController::saveState()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QVariant stored = defaults.objectForKey(PTWheelColorListPrefLastDetailMode);
    if (m_detailMode > 0) {
        // An unusable value such as 2.5 reads as an empty optional, which is unequal to every
        // mode, so it is overwritten.
        if (!stored.isValid() || storedDetailMode(stored) != m_detailMode)
            defaults.setObject(qint64(m_detailMode), PTWheelColorListPrefLastDetailMode);
    } else if (stored.isValid()) {
        defaults.removeObjectForKey(PTWheelColorListPrefLastDetailMode);
    }
}

void PTWheelColorsListViewController::restoreState()
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(PTWheelColorListPrefLastDetailMode);
    // Without a stored value the current mode stays, which is DetailModeNone for a new screen.
    if (!stored.isValid()) return;
    // A value of another type or out of range means the default: no second line.
    setDetailMode(storedDetailMode(stored).value_or(DetailModeNone));
}

// --- Editing -----------------------------------------------------------------------------------------

void PTWheelColorsListViewController::beginEditingListView(QObject*)
{
    if (!m_listView) return;
    // The editing state set here is also what setMode reads later to choose between the two
    // buttons.
    m_listView->setEditing(true, true);
    navigationItem()->setRightBarButtonItem(doneButton(), true);
}

void PTWheelColorsListViewController::endEditingListView(QObject*)
{
    if (!m_listView) return;
    m_listView->setEditing(false, true);
    navigationItem()->setRightBarButtonItem(editButton(), true);
}

void PTWheelColorsListViewController::addColor(QObject*)
{
    if (!m_colorWheel) return;
    const PTWheelColorRef added = m_colorWheel->addColor();
    // The wheel can decline to add a colour; then no detail screen opens and the table stays as it
    // was.
    if (!added) return;
    _showDetailViewWithColor(added);
    if (m_listView) m_listView->reloadData();
}

// --- Rows --------------------------------------------------------------------------------------------

PTWheelColorRef PTWheelColorsListViewController::colorAtRow(int row) const
{
    // Null stands for a missing wheel as well as a row out of range. Callers rely on this: once
    // they hold a colour, they use m_colorWheel without testing it again.
    if (!m_colorWheel || row < 0 || row >= m_colorWheel->numberOfColors()) return nullptr;
    return m_colorWheel->colors()[size_t(row)];
}

int PTWheelColorsListViewController::numberOfRowsInSection(TableView&, int)
{
    return m_colorWheel ? m_colorWheel->numberOfColors() : 0;
}

TableViewCell* PTWheelColorsListViewController::cellForRowAtIndexPath(TableView& tableView, IndexPath p)
{
    auto* cell = qobject_cast<PTWheelColorsListTableViewCell*>(tableView.dequeueReusableCellWithIdentifier(kListCellIdentifier));
    if (!cell) {
        // What is the same for all rows is set once, when the cell is made. The mode, the wheel
        // and the colour are set on every call, because a reused cell still carries those of
        // another row.
        cell = new PTWheelColorsListTableViewCell(QRectF(), kListCellIdentifier);
        cell->setAccessoryView(nullptr);
        cell->setAccessoryType(TableViewCell::AccessoryType::DetailDisclosureButton);
        cell->setShowsReorderControl(true);
    }
    cell->setSubtitleMode(m_detailMode);
    cell->setColorWheel(m_colorWheel);
    cell->setColor(colorAtRow(p.row));
    return cell;
}

double PTWheelColorsListViewController::heightForRowAtIndexPath(TableView&, IndexPath)
{
    // Rows are as tall as their second line needs.
    return PTWheelColorsListTableViewCell::requestedRowHeightForSubtitleMode(m_detailMode);
}

void PTWheelColorsListViewController::willDisplayCell(TableView&, TableViewCell* cell, IndexPath)
{
    if (!cell) return;
    // Lets the table's dark background show through behind the white titles.
    cell->setBackgroundColor(Color::clearColor());
    if (auto* row = qobject_cast<PTWheelColorsListTableViewCell*>(cell)) row->updateInformation();
}

std::optional<TableViewCell::AccessoryType> PTWheelColorsListViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath)
{
    return TableViewCell::AccessoryType::DetailDisclosureButton;
}

void PTWheelColorsListViewController::didSelectRowAtIndexPath(TableView& tableView, IndexPath p)
{
    const PTWheelColorRef color = colorAtRow(p.row);
    if (!color) return;
    // Choosing a row makes its colour the wheel's selected one and leaves the screen, so a tap
    // both picks and closes.
    m_colorWheel->setSelectedColor(color);
    tableView.deselectRowAtIndexPath(p, true);
    tableView.reloadData();
    if (platform::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void PTWheelColorsListViewController::accessoryButtonTappedForRowWithIndexPath(TableView& tableView, IndexPath p)
{
    const PTWheelColorRef color = colorAtRow(p.row);
    if (!color) return;
    // The selection marks the row whose details are open; viewDidAppear takes it away on return.
    tableView.selectRowAtIndexPath(p, false, TableView::ScrollPosition::Top);
    _showDetailViewWithColor(color);
}

void PTWheelColorsListViewController::_showDetailViewWithColor(const PTWheelColorRef& color)
{
    // One detail screen serves all colours: it is created when missing and otherwise given the new
    // wheel, colour and table.
    if (!m_detailViewController)
        m_detailViewController = new PTWheelColorDetailViewController(QStringLiteral("PTWheelColorDetailView"), this);
    m_detailViewController->setColorWheel(m_colorWheel);
    m_detailViewController->setColor(color);
    m_detailViewController->setParentTableView(m_listView);
    platform::NavigationController* nav = navigationController();
    // A screen already on the navigation stack only gets the new colour and is not pushed a second
    // time.
    if (nav && !nav->contains(m_detailViewController)) nav->pushViewController(m_detailViewController, true);
}

bool PTWheelColorsListViewController::canEditRowAtIndexPath(TableView&, IndexPath p)
{
    const PTWheelColorRef color = colorAtRow(p.row);
    // The key colour cannot be deleted. The null test comes first, so the wheel is not reached
    // when there is none.
    return color && color != m_colorWheel->keyColor();
}

void PTWheelColorsListViewController::commitEditingStyle(TableView& tableView, TableViewCell::EditingStyle style, IndexPath p)
{
    if (style != TableViewCell::EditingStyle::Delete) return;
    const PTWheelColorRef color = colorAtRow(p.row);
    if (!color || color == m_colorWheel->keyColor()) return;
    // The selection is dropped before the colour leaves the list, so the wheel does not keep a
    // removed colour selected.
    if (m_colorWheel->selectedColor() == color) m_colorWheel->setSelectedColor(nullptr);
    // A reference to the wheel's own list, so erasing here changes the wheel itself. The row
    // passed the range check in colorAtRow, which makes the iterator valid.
    auto& colors = m_colorWheel->colors();
    colors.erase(colors.begin() + p.row);
    m_colorWheel->update();
    tableView.reloadData();
}

void PTWheelColorsListViewController::moveRowAtIndexPath(TableView& tableView, IndexPath from, IndexPath to)
{
    if (!m_colorWheel) return;
    auto& colors = m_colorWheel->colors();
    const int n = int(colors.size());
    // Both rows must lie within the list as it is before the move, and a move onto itself ends
    // here without updating the wheel.
    if (from.row < 0 || from.row >= n || to.row < 0 || to.row >= n || from.row == to.row) return;
    const PTWheelColorRef moved = colors[size_t(from.row)]; // kept alive across the move
    colors.erase(colors.begin() + from.row);
    // The target row counts in the list after the removal. With A, B, C, D and a move from 0 to 2,
    // the erase leaves B, C, D and the insert gives B, C, A, D. The highest target, 3, is then the
    // end position, which insert accepts.
    colors.insert(colors.begin() + to.row, moved);
    m_colorWheel->update();
    Q_UNUSED(tableView);
}
