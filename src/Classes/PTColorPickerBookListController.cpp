/*
 * Shows the colour names of one library, narrowed by a search text, with a tick on the row whose
 * colour is exactly the picker's. setLibraryIdentifier chooses the library, and the data is then
 * read through colorData from the shared library controller. colorNames caches the filtered list,
 * and the row count, the cells, the taps and the closest-colour search all use row numbers into
 * it. A row number therefore has meaning only for the current text and library, so code that
 * changes either must drop the cache before reloading the table. A tap hands the colour to the
 * delegate, moves the tick and pops the list.
 */
#include "PTColorPickerBookListController.h"

#include <QPointer>

#include "Image.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTColorConversion.h"
#include "PTColorPickerModeController.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchListTableViewCell.h"
#include "PropertyList.h"

using platform::Color;
using platform::IndexPath;

namespace {

// A single tick serves all lists of the program. The QPointer turns null by itself when the view
// is destroyed, for example together with the cell holding it, so the next use makes a new tick
// and does not touch a dead one.
QPointer<platform::ImageView>& checkView()
{
    static QPointer<platform::ImageView> view;
    return view;
}

constexpr double kToolbarHeight = 44;

// Brings a channel from the 0 to 255 scale to 0 to 1, so 51 gives 0.2. An entry that is missing,
// not a number or not finite counts as 0. Cells that are tapped and rows that are compared both go
// through this function, so equal records give bit-equal floats, which the exact test in
// selectClosestSwatch needs.
float component(const QVariantMap& record, const QString& key)
{
    const std::optional<double> n = platform::PropertyList::numberValue(record.value(key));
    return n && std::isfinite(*n) ? static_cast<float>(*n / 255.0) : 0.0f;
}

} // namespace

PTColorPickerBookListController::PTColorPickerBookListController(QObject* parent) : ViewController(parent) {}

PTColorPickerBookListController::~PTColorPickerBookListController()
{
    _invalidateImageCheckView();
}

platform::ImageView* PTColorPickerBookListController::_imageCheckView()
{
    if (!checkView()) {
        const QImage tick = platform::Image::imageNamed(QStringLiteral("checkMarkSymbolWhite.png"));
        auto* view = new platform::ImageView(tick);
        // Without the picture the view still gets a size, 16 by 14, so the accessory is never laid
        // out with an empty frame.
        view->setFrame(QRectF(QPointF(0, 0), tick.isNull() ? QSizeF(16, 14) : platform::Image::size(tick)));
        view->setAccessibleName(QStringLiteral("Chosen"));
        checkView() = view;
    }
    return checkView();
}

// Deletes the tick only when no widget holds it; one with a parent is left to that parent, as Qt
// parents delete their children. The pointer is cleared in both cases, so the next _imageCheckView
// makes a new view.
void PTColorPickerBookListController::_invalidateImageCheckView()
{
    if (checkView() && !checkView()->parentWidget()) delete checkView().data();
    checkView() = nullptr;
}

// Stacks a toolbar 44 high over a table that takes the remaining height. The masks keep that split
// when the root is resized: the toolbar stretches only in width, the table in both directions.
void PTColorPickerBookListController::loadView()
{
    using platform::View;
    auto* root = new View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(Color::white(0.12f));
    const double w = root->frame().width(), h = root->frame().height();

    m_searchToolbar = new platform::Toolbar(QRectF(0, 0, w, kToolbarHeight));
    m_searchToolbar->setTintColor(Color::white(0.3f));
    m_searchToolbar->setAutoresizingMask(View::FlexibleWidth | View::FlexibleBottomMargin);
    root->addSubview(m_searchToolbar);

    m_nameSearchField = new platform::TextField(QRectF(0, 0, 232, 30));
    m_nameSearchField->setPlaceholder(platform::localizedString("Search names"));
    m_nameSearchField->setAccessibleName(platform::localizedString("Search names"));
    m_nameSearchField->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    m_nameSearchField->setClearButtonMode(platform::TextField::ViewMode::WhileEditing);
    m_nameSearchField->setAutocorrectionType(platform::TextField::AutocorrectionType::No);
    m_nameSearchField->setReturnKeyType(platform::TextField::ReturnKeyType::Search);
    // This brings the Return key to textFieldShouldReturn and the end of editing to
    // textFieldDidEndEditing, where the search is applied.
    m_nameSearchField->setDelegate(this);
    m_stopSearchButton = new platform::BarButtonItem(platform::localizedString("Clear"), platform::BarButtonItem::Style::Bordered, this);
    connect(m_stopSearchButton, &platform::BarButtonItem::triggered, this,
            [this](platform::BarButtonItem* s) { clearCurrentSearch(s); });
    // The flexible space takes up the spare width, which keeps the field at the left end and the
    // button at the right.
    m_searchToolbar->setItems({new platform::BarButtonItem(m_nameSearchField.data(), this),
                               new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this),
                               m_stopSearchButton.data()});

    m_listView = new platform::TableView(QRectF(0, kToolbarHeight, w, h - kToolbarHeight));
    m_listView->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_listView->setBackgroundColor(Color::white(0.12f));
    m_listView->setSeparatorColor(Color::white(0.25f));
    m_listView->setDataSource(this);
    m_listView->setDelegate(this);
    root->addSubview(m_listView);

    // Added after the table, so it lies above the empty rows. It takes no touches, which leaves
    // the list underneath usable, and it stays hidden until numberOfRowsInSection finds nothing to
    // show.
    m_emptyLabel = new platform::Label(QRectF(20, kToolbarHeight + 60, w - 40, 60));
    m_emptyLabel->setBackgroundColor(Color::clearColor());
    m_emptyLabel->setTextColor(Color::white(1, 0.6f));
    m_emptyLabel->setFont(platform::systemFontOfSize(17));
    m_emptyLabel->setTextAlignment(platform::TextAlignment::Center);
    m_emptyLabel->setNumberOfLines(2);
    m_emptyLabel->setUserInteractionEnabled(false);
    m_emptyLabel->setAutoresizingMask(View::FlexibleWidth);
    root->addSubview(m_emptyLabel);
    m_emptyLabel->setHidden(true);
    setView(root);
}

void PTColorPickerBookListController::viewDidLoad()
{
    setTitle(platform::localizedString("Book"));
    auto* glass = new platform::ImageView(platform::Image::imageNamed(QStringLiteral("searchFieldMagnifyingGlass.png")));
    glass->setFrame(QRectF(0, 0, 22, 16));
    glass->setContentMode(platform::ContentMode::Center);
    m_nameSearchField->setLeftView(glass);
    m_nameSearchField->setLeftViewMode(platform::TextField::ViewMode::Always);
}

// Choosing the library already shown changes nothing, so its tick and cached names stay. For
// another one the tick goes first, as its row belonged to the old list. The search text is not
// cleared and filters the new library too.
void PTColorPickerBookListController::setLibraryIdentifier(const QString& identifier)
{
    if (identifier == m_libraryIdentifier) return;
    m_selectedIndexPath.reset();
    m_libraryIdentifier = identifier;
    // Loads the view if that has not happened yet; the field and table used below are made in
    // loadView.
    view();
    // Looks at the first seven characters only: "PANTONE® solid coated" gets the keyboard with
    // digits, "HTML Colors" the plain one.
    m_nameSearchField->setKeyboardType(identifier.left(7) == QLatin1String("PANTONE")
                                           ? platform::TextField::KeyboardType::NumbersAndPunctuation
                                           : platform::TextField::KeyboardType::ASCIICapable);
    // Must come before the reload, which asks for rows and would otherwise be answered from the
    // old library's names.
    invalidateColorData();
    m_listView->reloadData();
}

// Gives nothing while no library is chosen. The result is not kept here, so each call asks the
// library controller again.
std::optional<QVariantMap> PTColorPickerBookListController::colorData() const
{
    if (m_libraryIdentifier.isEmpty()) return std::nullopt;
    return PTSwatchLibraryController::sharedLibraryController()->colorDataForLibrary(m_libraryIdentifier);
}

// Ignores the search text, unlike colorNames.
QStringList PTColorPickerBookListController::allNames() const
{
    const std::optional<QVariantMap> data = colorData();
    if (!data) return {};
    return data->value(PTSwatchLibraryKeyColorNames).toStringList();
}

QVariantMap PTColorPickerBookListController::colorInfo() const
{
    const std::optional<QVariantMap> data = colorData();
    return data ? data->value(PTSwatchLibraryKeyColorInfo).toMap() : QVariantMap();
}

// Each missing step, be it the library, its colour table or the name, ends in an empty record.
// Callers read such a record through component, which makes it black.
QVariantMap PTColorPickerBookListController::colorInfoForColorName(const QString& name) const
{
    const std::optional<QVariantMap> data = colorData();
    if (!data) return {};
    const auto info = data->constFind(PTSwatchLibraryKeyColorInfo);
    if (info == data->constEnd()) return {};
    return info->toMap().value(name).toMap();
}

// Before the view is loaded there is no field, and the text counts as empty, which means no
// filter.
QString PTColorPickerBookListController::searchText() const
{
    return m_nameSearchField ? m_nameSearchField->text() : QString();
}

// Drops the lower-case names and the last matches along with the shown list. The count of -1 can
// equal no list size, so the next filtered request must rebuild them.
void PTColorPickerBookListController::invalidateColorData()
{
    invalidateColorNames();
    m_lowerNames.clear();
    m_lowerNamesLibrary.clear();
    m_lowerNamesCount = -1;
    m_lowerNamesSource.clear();
    m_lastFilter.clear();
    m_lastMatches.clear();
}

// Drops only the shown list. The lower-case names and the last matches stay, so the next
// colorNames call can still narrow from them.
void PTColorPickerBookListController::invalidateColorNames()
{
    m_colorNames.reset();
}

// Builds the shown list on first use and then returns the cached one until it is invalidated. The
// reference points into m_colorNames, so it must not be held across invalidateColorNames or
// invalidateColorData.
const QStringList& PTColorPickerBookListController::colorNames()
{
    if (m_colorNames) return *m_colorNames;
    const std::optional<QVariantMap> data = colorData();
    const QVariantList raw = data ? data->value(PTSwatchLibraryKeyColorNames).toList() : QVariantList();
    const QStringList names = QVariant(raw).toStringList();
    const QString text = searchText();
    // Blank text, spaces included, shows the whole library in its own order. The last filter and
    // its matches are left alone, as they still describe the same names.
    if (text.trimmed().isEmpty()) {
        m_colorNames = names;
        return *m_colorNames;
    }
    // The text as typed (untrimmed), in any letter case.
    // The loaded names are shared, not copied: the same array means the same library data. Holding
    // it keeps a reloaded library from ever landing at the same address.
    if (m_lowerNamesLibrary != m_libraryIdentifier || m_lowerNamesCount != names.size()
        || m_lowerNamesSource.constData() != raw.constData()) {
        m_lowerNames.clear();
        m_lowerNames.reserve(names.size());
        for (const QString& n : names) m_lowerNames << n.toLower();
        m_lowerNamesLibrary = m_libraryIdentifier;
        m_lowerNamesCount = names.size();
        m_lowerNamesSource = raw;
        // The matches are positions in the old lower-case list and would point at wrong names, or
        // past the end, in the new one.
        m_lastFilter.clear();
        m_lastMatches.clear();
    }
    const QString needle = text.toLower();
    std::vector<int> matches;
    // A name containing the longer text also contains its beginning, so the earlier matches are
    // enough: after "re", typing "red" tests only the names that had "re". Going back from "red"
    // to "re" fails the startsWith test and scans every name again.
    if (!m_lastFilter.isEmpty() && needle.startsWith(m_lastFilter)) {
        // One more letter only narrows what matched before.
        for (int i : m_lastMatches)
            if (m_lowerNames[i].contains(needle)) matches.push_back(i);
    } else {
        for (int i = 0; i < static_cast<int>(m_lowerNames.size()); ++i)
            if (m_lowerNames[i].contains(needle)) matches.push_back(i);
    }
    // The matches are positions in library order, so the shown names keep that order and their
    // original letter case.
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(matches.size()));
    for (int i : matches) shown << names[i];
    // Filter and matches are stored as a pair; the narrowing above is right only if the matches
    // belong to exactly this text.
    m_lastFilter = needle;
    m_lastMatches = std::move(matches);
    m_colorNames = std::move(shown);
    return *m_colorNames;
}

// Counts the filtered names and, from the same count, sets the line over an empty list. The label
// is made after the table in loadView, so a count asked for before that finds no label.
int PTColorPickerBookListController::numberOfRowsInSection(platform::TableView&, int)
{
    const int rows = static_cast<int>(colorNames().size());
    // An empty list says why, quietly: a library without data, or a search that matched nothing.
    if (m_emptyLabel) {
        m_emptyLabel->setText(searchText().trimmed().isEmpty() ? platform::localizedString("This library has no colors.")
                                                               : platform::localizedString("No color names match."));
        m_emptyLabel->setHidden(rows > 0);
    }
    return rows;
}

// Moves the one shared tick onto a cell, or takes a cell's accessory away. A null cell is
// accepted, so callers can pass on a lookup that found none.
void PTColorPickerBookListController::putTick(platform::TableViewCell* cell, bool ticked)
{
    if (!cell) return;
    if (ticked) {
        platform::ImageView* tick = _imageCheckView();
        // The tick may still sit in another row. That cell has to let go of it first, or two cells
        // would name the same view as their accessory.
        if (auto* holder = qobject_cast<platform::TableViewCell*>(tick->parentWidget()); holder && holder != cell
            && holder->accessoryView() == tick)
            holder->setAccessoryView(nullptr);
        cell->setAccessoryView(tick);
        // Qt hides a widget when it gets a new parent, so the tick has to be shown again after
        // each move.
        tick->show();
    } else if (cell->accessoryView()) {
        cell->setAccessoryView(nullptr);
    }
    cell->setNeedsDisplay();
}

// A recycled cell still carries its previous row, so text, properties and tick are set on every
// pass, including the unticked case. A row outside the list gets an empty name and with it an
// empty record.
platform::TableViewCell* PTColorPickerBookListController::cellForRowAtIndexPath(platform::TableView& table, IndexPath path)
{
    auto* cell = qobject_cast<PTSwatchListTableViewCell*>(table.dequeueReusableCellWithIdentifier(PTSwatchListTableViewCell::ReuseIdentifier));
    if (!cell) {
        cell = new PTSwatchListTableViewCell;
        cell->setBackgroundColor(Color::clearColor()); // white names on the list's dark ground
    }
    const QStringList& names = colorNames();
    const QString name = path.row >= 0 && path.row < names.size() ? names[path.row] : QString();
    cell->setText(name);
    cell->setProperties(colorInfoForColorName(name));
    putTick(cell, m_selectedIndexPath && *m_selectedIndexPath == path);
    cell->setNeedsLayout();
    return cell;
}

// Finds the shown name nearest to the picker's colour and scrolls it to the top. Nearness is
// measured in hue, saturation and brightness, while the tick depends on equal red, green and blue.
// Only the filtered names are searched. With no colour to look for, the scroll position and tick
// stay as they are.
void PTColorPickerBookListController::selectClosestSwatch(bool animated)
{
    const std::optional<Color> c = m_delegate ? m_delegate->color() : std::nullopt;
    if (!c) return;
    float th, ts, tb;
    PTColorConversionRGB2HSB(c->red, c->green, c->blue, &th, &ts, &tb);
    float best = 999;
    int bestRow = 0;
    float bestRGB[3] = {0, 0, 0};
    const QStringList& names = colorNames();
    const QVariantMap info = colorInfo();
    for (int n = 0; n < names.size(); ++n) {
        const QVariantMap record = info.value(names[n]).toMap();
        const float r = component(record, PTSwatchLibraryKeyRed), g = component(record, PTSwatchLibraryKeyGreen),
                    b = component(record, PTSwatchLibraryKeyBlue);
        float h, s, v;
        PTColorConversionRGB2HSB(r, g, b, &h, &s, &v);
        const float d = PTColorConversionCompareHSBPairs(th, ts, tb, h, s, v);
        // The strict comparison keeps the first of several equally near colours, so the topmost
        // row wins.
        if (d < best) {
            best = d;
            bestRow = n;
            bestRGB[0] = r;
            bestRGB[1] = g;
            bestRGB[2] = b;
        }
    }
    if (!names.isEmpty()) m_listView->scrollToRowAtIndexPath(IndexPath(0, bestRow), platform::TableView::ScrollPosition::Top, animated);
    // Plain float equality is enough here: a colour chosen by a tap was made by component from the
    // same record, so it returns with the same values. A colour that is merely close gets scrolled
    // to but not ticked. Alpha plays no part.
    const bool exact = !names.isEmpty() && bestRGB[0] == c->red && bestRGB[1] == c->green && bestRGB[2] == c->blue;
    m_selectedIndexPath = exact ? std::optional<IndexPath>(IndexPath(0, bestRow)) : std::nullopt;
    // Only the cells on screen need changing now; other rows get their tick from
    // m_selectedIndexPath when cellForRowAtIndexPath makes them.
    for (platform::TableViewCell* cell : m_listView->visibleCells()) {
        const std::optional<IndexPath> p = m_listView->indexPathForCell(cell);
        putTick(cell, p && m_selectedIndexPath && *p == *m_selectedIndexPath);
    }
}

// Reports the colour first, with full alpha, then moves the tick and goes back. A row outside the
// current names is ignored.
void PTColorPickerBookListController::didSelectRowAtIndexPath(platform::TableView& table, IndexPath path)
{
    const QStringList& names = colorNames();
    if (path.row < 0 || path.row >= names.size()) return;
    if (m_delegate) {
        const QVariantMap record = colorInfoForColorName(names[path.row]);
        m_delegate->setColor(Color(component(record, PTSwatchLibraryKeyRed), component(record, PTSwatchLibraryKeyGreen),
                                   component(record, PTSwatchLibraryKeyBlue), 1.0f));
    }
    // The old row is unticked before m_selectedIndexPath takes the new one, since afterwards
    // nothing remembers where the tick was.
    if (m_selectedIndexPath) putTick(table.cellForRowAtIndexPath(*m_selectedIndexPath), false);
    m_selectedIndexPath = path;
    putTick(table.cellForRowAtIndexPath(path), true);
    table.deselectRowAtIndexPath(path, true);
    // Pops only while this list is on top, so a late tap cannot take another screen off the stack.
    if (platform::NavigationController* nav = navigationController())
        if (nav->topViewController() == this) nav->popViewController(true);
}

// Giving up the focus ends editing, and textFieldDidEndEditing then applies the search.
bool PTColorPickerBookListController::textFieldShouldReturn(platform::TextField& field)
{
    field.resignFirstResponder();
    return false;
}

// Applies the typed text: the old names go first so that the reload filters again. The scroll to
// row 0 needs at least one match, hence the test for an empty list.
void PTColorPickerBookListController::textFieldDidEndEditing(platform::TextField&)
{
    invalidateColorNames();
    m_listView->reloadData();
    if (!searchText().trimmed().isEmpty() && !colorNames().isEmpty())
        m_listView->scrollToRowAtIndexPath(IndexPath(0, 0), platform::TableView::ScrollPosition::Top, true);
}

// Shows the whole library again but keeps the user's place. If the first match stands at row 40 of
// the full list, the list scrolls to row 40 once the filter is gone.
void PTColorPickerBookListController::clearCurrentSearch(QObject*)
{
    QString remembered;
    // Has to be read before the text is cleared, as the filtered list is gone afterwards.
    if (!searchText().trimmed().isEmpty() && !colorNames().isEmpty()) remembered = colorNames().front();
    m_nameSearchField->setText(QString());
    invalidateColorNames();
    m_listView->reloadData();
    // Ending the editing runs textFieldDidEndEditing, which reloads the table once more. The
    // scroll below comes after it, so it works on the final list.
    if (m_nameSearchField->isEditing()) m_nameSearchField->resignFirstResponder();
    if (!remembered.isEmpty()) {
        const int index = static_cast<int>(colorNames().indexOf(remembered));
        if (index >= 0 && index < colorNames().size())
            m_listView->scrollToRowAtIndexPath(IndexPath(0, index), platform::TableView::ScrollPosition::Top, true);
    }
}

void PTColorPickerBookListController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Done without animation, so the list is already in place when it comes into sight.
    selectClosestSwatch(false);
}

void PTColorPickerBookListController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    m_listView->flashScrollIndicators();
}

void PTColorPickerBookListController::didReceiveMemoryWarning()
{
    // The list keeps its view, search text and tick (it lives with the Book mode); only the names
    // made from the library go, rebuilt on the next use.
    invalidateColorData();
}
