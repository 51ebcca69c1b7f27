/*
 * Shows the colours of one library as a list that can be filtered by name or ranked by closeness
 * to a chosen colour. m_colorNames holds the names on show, in their order, and is the one source
 * for rows, the colour strip and the detail screen; it is built on demand from the library and the
 * search text, and a ranking overwrites it. Changes therefore follow one pattern: drop the names,
 * rank again if a colour is set, then reload the table. Colour records and the values derived from
 * them are caches beside the names, which a memory warning empties.
 */
#include "PTSwatchListViewController.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "ImageView.h"
#include "Image.h"
#include "Keyboard.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTColorConversion.h"
#include "PTPreferenceKeys.h"
#include "PTSwatchDetailViewController.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchLibraryViewController.h"
#include "PTSwatchListTableViewCell.h"
#include "PTSwatchWellControl.h"
#include "PropertyList.h"
#include "Toolbar.h"
#include "UserDefaults.h"

#include <QStringMatcher>

#include <algorithm>
#include <array>

using platform::Color;
using platform::IndexPath;
using platform::TableView;

namespace {

const Color kListBackground(0.13f, 0.13f, 0.14f, 1.0f);
constexpr double kToolbarHeight = 44.0;
constexpr double kScrollerWidth = 20.0;

std::shared_ptr<PTSwatchLibraryController> store() { return PTSwatchLibraryController::sharedLibraryController(); }

// Gives the component on the record's own 0 to 255 scale; callers divide by 255 themselves.
float component(const QVariantMap& record, const QString& key) { return platform::PropertyList::floatValue(record.value(key)); }

// A missing name and an entry that is not a map both give an empty record, so callers need no
// separate check before reading components.
QVariantMap recordIn(const QVariantMap& info, const QString& name)
{
    const auto it = info.constFind(name);
    if (it == info.constEnd() || it->typeId() != QMetaType::QVariantMap) return QVariantMap();
    return it->toMap();
}

} // namespace

PTSwatchListViewController::PTSwatchListViewController(const QString& nibName, QObject* parent)
    : ViewController(nibName, parent)
{
}

// The colour picker is shared and outlives this screen, so it must not keep a pointer to it as
// delegate. The delegate is cleared only if it is still this screen, as another one may have taken
// the picker over since.
PTSwatchListViewController::~PTSwatchListViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (PTColorPicker::sharedColorPickerExists() && PTColorPicker::sharedColorPicker()->delegate() == this)
        PTColorPicker::sharedColorPicker()->setDelegate(nullptr);
}

// --- Layout ------------------------------------------------------------------------------------------

void PTSwatchListViewController::loadView()
{
    const double height = ScreenHeight - platform::NavigationController::BarHeight;
    auto* root = new platform::View(QRectF(0, 0, ScreenWidth, height));
    root->setBackgroundColor(kListBackground);

    m_searchToolbar = new platform::Toolbar(QRectF(0, 0, ScreenWidth, kToolbarHeight), root);
    m_searchToolbar->setTintColor(Color::white(0.315f, 1.0f));

    m_listView = new TableView(QRectF(0, kToolbarHeight, ScreenWidth - kScrollerWidth, height - kToolbarHeight),
                               TableView::Style::Plain, root);
    m_listView->setBackgroundColor(kListBackground);
    m_listView->setSeparatorColor(Color::white(1.0f, 0.12f));
    m_listView->setRowHeight(40);
    m_listView->setDataSource(this);
    m_listView->setDelegate(this);

    // The strip fills the 20 points the table leaves free at the right and has the same top and
    // height; keyboardWillToggle has to keep the two heights equal.
    m_colorScrollerView = new PTColorScrollerView(
        QRectF(ScreenWidth - kScrollerWidth, kToolbarHeight, kScrollerWidth, height - kToolbarHeight), root);
    m_colorScrollerView->setTableView(m_listView);

    m_nameSearchField = new platform::TextField(QRectF(0, 0, 112, 31));
    m_nameSearchField->setPlaceholder(platform::localizedString("Color Name"));
    m_nameSearchField->setAccessibleName(QStringLiteral("Name Search"));
    m_nameSearchField->setDelegate(this);
    m_nameSearchField->setAutocorrectionType(platform::TextField::AutocorrectionType::No);
    m_nameSearchField->setReturnKeyType(platform::TextField::ReturnKeyType::Search);

    m_colorSearchWell = new PTSwatchWellControl(QRectF(0, 0, 112, 30));
    m_colorSearchWell->setAccessibleName(QStringLiteral("Color Search"));
    connect(m_colorSearchWell, &platform::Control::touchUpInside, this, [this] { showColorPicker(m_colorSearchWell); });

    m_toggleSearchButton = new platform::BarButtonItem(platform::localizedString("Search Names"),
                                                       platform::BarButtonItem::Style::Bordered, this);
    m_toggleSearchButton->setWidth(112);
    connect(m_toggleSearchButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* b) { toggleSearchMode(b); });
    m_stopSearchButton = new platform::BarButtonItem(platform::localizedString("Clear"), platform::BarButtonItem::Style::Bordered, this);
    connect(m_stopSearchButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* b) { clearCurrentSearch(b); });
    m_flexibleSpace = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this);
    // The search well and the name field are wrapped in bar items once, here; setSearchMode then
    // only chooses which of them stands in the toolbar.
    m_colorSearchItem = new platform::BarButtonItem(m_colorSearchWell, this);
    m_nameSearchItem = new platform::BarButtonItem(m_nameSearchField, this);

    m_selectLibraryButton = new platform::BarButtonItem(platform::localizedString("Libraries"),
                                                        platform::BarButtonItem::Style::Bordered, this);
    connect(m_selectLibraryButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* b) { selectLibrary(b); });
    navigationItem()->setRightBarButtonItem(m_selectLibraryButton);
    // Library names are long: the screens above go back to a short title instead.
    navigationItem()->setBackBarButtonItem(new platform::BarButtonItem(platform::localizedString("Swatches"),
                                                                       platform::BarButtonItem::Style::Bordered, this));

    setView(root);
}

void PTSwatchListViewController::viewDidLoad()
{
    auto* glass = new platform::ImageView(platform::Image::imageNamed(QStringLiteral("searchFieldMagnifyingGlass.png")));
    m_nameSearchField->setLeftView(glass);
    m_nameSearchField->setLeftViewMode(platform::TextField::ViewMode::Always);
    m_nameSearchField->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    m_nameSearchField->setClearsOnBeginEditing(false);
    m_nameSearchField->setClearButtonMode(platform::TextField::ViewMode::WhileEditing);
    m_colorSearchWell->setRendersAsButton(true);
    setSearchMode(ColorSearch, false);
    // The stored choice is applied first and checked afterwards: an identifier that the store no
    // longer lists is replaced by the first library below.
    restoreState();
    const QStringList identifiers = store()->libraryIdentifiers();
    if (m_libraryIdentifier.isNull() || !identifiers.contains(m_libraryIdentifier)) {
        m_libraryIdentifier.clear(); // so that the first library is really set, not taken as unchanged
        setLibraryIdentifier(identifiers.first());
    }
}

void PTSwatchListViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    auto& center = platform::NotificationCenter::defaultCenter();
    auto handler = [this](const platform::Notification& n) { keyboardWillToggle(n); };
    // The keyboard is observed only while the screen is up: viewWillDisappear removes both
    // observers, so a keyboard raised by another screen does not resize this list.
    center.addObserver(this, platform::UIKeyboardWillShowNotification, nullptr, handler);
    center.addObserver(this, platform::UIKeyboardWillHideNotification, nullptr, handler);
    m_listView->flashScrollIndicators();
    // The row that opened the detail screen stays selected until the user comes back, and its
    // highlight fades here.
    if (const auto selected = m_listView->indexPathForSelectedRow()) m_listView->deselectRowAtIndexPath(*selected, true);
}

void PTSwatchListViewController::viewWillDisappear(bool animated)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, platform::UIKeyboardWillShowNotification, nullptr);
    center.removeObserver(this, platform::UIKeyboardWillHideNotification, nullptr);
    ViewController::viewWillDisappear(animated);
}

void PTSwatchListViewController::didReceiveMemoryWarning()
{
    // The store lets go of its libraries: so does the list, which fetches the records again when it
    // next draws a row. The names shown are its state and stay, and so do its view and list.
    m_colorInfo.reset();
    // Each cache goes together with the value that tells whether it is current. With
    // m_lowerCaseSource left in place, buildColorNames would take the emptied lower-case list as
    // up to date and index past its end; with m_rankedInfo left, the sort would find no HSB values
    // and rank every name as black.
    m_lowerCaseNames.clear();
    m_lowerCaseSource.clear();
    m_rankedInfo.clear();
    m_nameHSB.clear();
    if (!isViewVisible() && m_colorScrollerView) m_colorScrollerView->invalidateColorsImage();
    // Only a detail screen that is not shown goes.
    if (m_swatchDetailViewController) {
        platform::NavigationController* navigation = navigationController();
        // A detail screen still in the navigation stack is in use and stays. A deleted one costs
        // nothing later, since didSelectRowAtIndexPath makes a new one when there is none.
        if (!navigation || !navigation->contains(m_swatchDetailViewController)) {
            delete m_swatchDetailViewController.data();
            m_swatchDetailViewController = nullptr;
        }
    }
}

// --- Library -----------------------------------------------------------------------------------------

void PTSwatchListViewController::updateTitle()
{
    setTitle(store()->libraryNameForIdentifier(m_libraryIdentifier));
}

void PTSwatchListViewController::setLibraryIdentifier(const QString& identifier)
{
    // An unchanged identifier does no work, so new data under the same identifier has to come
    // through libraryDataDidChange. A null identifier is never taken as unchanged, even when none
    // is set yet.
    if (identifier == m_libraryIdentifier && !identifier.isNull()) return;
    view(); // the layout, so the name field and the list exist
    // The assignment comes after view(): if that call loads the screen and viewDidLoad restores
    // the stored library, the library asked for here still wins.
    m_libraryIdentifier = identifier;
    updateTitle();
    m_nameSearchField->setKeyboardType(identifier.startsWith(QLatin1String("PANTONE"))
                                           ? platform::TextField::KeyboardType::NumbersAndPunctuation
                                           : platform::TextField::KeyboardType::ASCIICapable);
    invalidateColorData();
    // The names have to be dropped before this: the sort starts from colorNames(), which then
    // rebuilds from the new library. In the other order the old library's names would be ranked
    // and stay on show.
    if (m_sortColor) sortColorNamesWithColor(m_sortColor);
    m_listView->reloadData();
}

// Handles new content under the same identifier, as after an import or a removal. The strip's
// image is dropped explicitly because, without a sort colour, nothing else here would do it.
void PTSwatchListViewController::libraryDataDidChange()
{
    view();
    invalidateColorData();
    m_colorScrollerView->invalidateColorsImage();
    if (m_sortColor) sortColorNamesWithColor(m_sortColor);
    m_listView->reloadData();
    m_colorScrollerView->setNeedsDisplay();
}

std::optional<QVariantMap> PTSwatchListViewController::colorData() const
{
    return store()->colorDataForLibrary(m_libraryIdentifier);
}

// A library the store has no data for gives an empty list, so the screen shows no rows instead of
// needing a special case.
QStringList PTSwatchListViewController::allNames() const
{
    return store()->colorNamesForLibrary(m_libraryIdentifier).value_or(QStringList());
}

QVariantMap PTSwatchListViewController::colorInfo() const
{
    return store()->allColorInfoForLibrary(m_libraryIdentifier).value_or(QVariantMap());
}

std::optional<QVariantMap> PTSwatchListViewController::colorInfoForColorName(const QString& name) const
{
    return store()->colorInfoForLibrary(m_libraryIdentifier, name);
}

// --- The names shown ---------------------------------------------------------------------------------

bool PTSwatchListViewController::hasSearchText() const
{
    // Text of spaces alone counts as no search, although buildColorNames matches the untrimmed
    // text once there is something to look for.
    return m_nameSearchField && !m_nameSearchField->text().trimmed().isEmpty();
}

// Starts from the library's full list each time, so neither an earlier filter nor an earlier
// ranking carries over. With "Dark Red" and "Red Oak", the text "red" keeps both, while "red "
// with its trailing space keeps only "Red Oak". The search text counts only in name mode; in
// colour mode the list is whole.
void PTSwatchListViewController::buildColorNames()
{
    const QStringList names = allNames();
    m_colorInfo.reset();
    if (m_searchMode == NameSearch && hasSearchText()) {
        // Lists are implicitly shared, so the same data pointer and size mean the same list, and
        // the lower-case copies are still good without comparing thousands of strings.
        // m_lowerCaseSource holds its own share, which keeps that memory from being freed and
        // reused for another list.
        if (m_lowerCaseSource.constData() != names.constData() || m_lowerCaseSource.size() != names.size()) {
            m_lowerCaseSource = names;
            m_lowerCaseNames.clear();
            m_lowerCaseNames.reserve(names.size());
            for (const QString& name : names) m_lowerCaseNames << name.toLower();
        }
        // The text as typed: a trailing space must match a space; plain text, never a pattern.
        const QStringMatcher matcher(m_nameSearchField->text().toLower());
        QStringList kept;
        // The lower-case list has the same order and length as names, so one index serves both:
        // the match is made in lower case and the name is kept as written.
        for (qsizetype i = 0; i < names.size(); ++i)
            if (matcher.indexIn(m_lowerCaseNames[i]) >= 0) kept << names[i];
        m_colorNames = kept;
    } else {
        m_colorNames = names;
    }
    if (m_colorScrollerView) m_colorScrollerView->setNeedsDisplay();
}

// The reference points into m_colorInfo and lasts only until that is reset. buildColorNames resets
// it, so callers fetch colorNames() first and the records after; the other way round the reference
// could dangle.
const QVariantMap& PTSwatchListViewController::heldColorInfo()
{
    if (!m_colorInfo) m_colorInfo = colorInfo();
    return *m_colorInfo;
}

QStringList PTSwatchListViewController::colorNames()
{
    if (!m_colorNames) buildColorNames();
    return *m_colorNames;
}

// Nothing is rebuilt here; the next colorNames() or heldColorInfo() does that. A ranking lives
// only in the order of m_colorNames and is lost with it, so callers that want it kept have to sort
// again.
void PTSwatchListViewController::invalidateColorNames()
{
    m_colorNames.reset();
    m_colorInfo.reset();
}

void PTSwatchListViewController::invalidateColorData() { invalidateColorNames(); }

// Reorders the names on show and does not go back to the whole library, so a name filter in effect
// survives the ranking.
void PTSwatchListViewController::sortColorNamesWithColor(const std::optional<Color>& color)
{
    const QStringList current = colorNames();
    if (!color) {
        // Back to library order, keeping the names that were shown.
        const QSet<QString> shown(current.begin(), current.end());
        QStringList ordered;
        for (const QString& name : allNames())
            if (shown.contains(name)) ordered << name;
        m_colorNames = ordered;
        m_listView->reloadData();
        return;
    }
    // A colour with no HSB conversion leaves an empty map, and the three values then read as 0.
    const QVariantMap hsb = PTColorConversionHSBComponentsFromColor(color).value_or(QVariantMap());
    const float h = hsb.value(PTColorConversionComponentHue).toFloat();
    const float s = hsb.value(PTColorConversionComponentSaturation).toFloat();
    const float b = hsb.value(PTColorConversionComponentBrightness).toFloat();
    // Each name's HSB is worked out once per library and kept beside the records it came from.
    const QVariantMap& info = heldColorInfo();
    // isSharedWith compares the maps' shared data, not their contents, so the check is cheap.
    // m_rankedInfo is a copy that keeps its share, so the HSB values survive a reset of
    // m_colorInfo as long as the store hands out the same map again.
    if (!m_rankedInfo.isSharedWith(info) || m_rankedInfo.size() != info.size()) {
        m_rankedInfo = info;
        m_nameHSB.clear();
        m_nameHSB.reserve(info.size());
        for (auto it = info.constBegin(); it != info.constEnd(); ++it) {
            const QVariantMap record = it->typeId() == QMetaType::QVariantMap ? it->toMap() : QVariantMap();
            std::array<float, 3> v{0, 0, 0};
            // Records hold 0 to 255 and the conversion is given fractions, so a stored 51 goes in
            // as 0.2.
            PTColorConversionRGB2HSB(component(record, PTSwatchLibraryKeyRed) / 255.0f, component(record, PTSwatchLibraryKeyGreen) / 255.0f,
                                     component(record, PTSwatchLibraryKeyBlue) / 255.0f, &v[0], &v[1], &v[2]);
            m_nameHSB.insert(it.key(), v);
        }
    }
    // The position in current stands for the name, so the sort moves small number pairs instead of
    // strings; the names are collected in one pass at the end.
    struct Rank {
        float distance;
        qsizetype index;
    };
    std::vector<Rank> ranks;
    ranks.reserve(size_t(current.size()));
    for (qsizetype i = 0; i < current.size(); ++i) {
        // A name without a record ranks as black.
        const auto it = m_nameHSB.constFind(current[i]);
        const std::array<float, 3> v = it == m_nameHSB.constEnd() ? std::array<float, 3>{0, 0, 0} : *it;
        ranks.push_back({PTColorConversionCompareHSBPairs(h, s, b, v[0], v[1], v[2]), i});
    }
    // Ascending by distance (the ranking's comparison); equal distances keep the order they were shown in.
    std::stable_sort(ranks.begin(), ranks.end(), [&](const Rank& x, const Rank& y) {
        // Only a strictly ascending result counts as "before", so equal distances compare false
        // both ways, as a sort comparison must. Distances 0.4, 0.1 and 0.4 at positions 0, 1 and 2
        // come out as positions 1, 0, 2.
        return nameRanksSwatchSorter({QString(), x.distance}, {QString(), y.distance}, nullptr) == PTComparisonResult::OrderedAscending;
    });
    QStringList sorted;
    sorted.reserve(qsizetype(ranks.size()));
    for (const Rank& rank : ranks) sorted << current[rank.index];
    m_colorNames = sorted;

    // The strip follows the order of the names, so its image is stale after a ranking even though
    // the colours are the same.
    m_colorScrollerView->invalidateColorsImage();
    m_colorScrollerView->setNeedsDisplay();
    m_listView->reloadData();
    // The closest colour is now in row 0, so the list goes back to the top; with no names there is
    // no such row to scroll to.
    if (!sorted.isEmpty()) m_listView->scrollToRowAtIndexPath(IndexPath(0, 0), TableView::ScrollPosition::Top, false);
}

// The index counts in the names on show, filtered or ranked, not in the library. Out of range
// gives no colour, which callers can tell from black.
std::optional<Color> PTSwatchListViewController::_previewColorForColorAtIndex(int index)
{
    const QStringList names = colorNames();
    if (index < 0 || index >= names.size()) return std::nullopt;
    const QVariantMap record = recordIn(heldColorInfo(), names[index]);
    return Color(component(record, PTSwatchLibraryKeyRed) / 255.0f, component(record, PTSwatchLibraryKeyGreen) / 255.0f,
                 component(record, PTSwatchLibraryKeyBlue) / 255.0f, 1.0f);
}

// --- Searches ----------------------------------------------------------------------------------------

void PTSwatchListViewController::setSearchMode(int mode, bool animated)
{
    // Switching modes changes the toolbar only: the names on show stay until something drops them,
    // and the new mode is read when they are next built.
    if (mode == m_searchMode) return;
    view();
    m_searchMode = mode;
    QList<platform::BarButtonItem*> items{m_toggleSearchButton, m_flexibleSpace};
    if (mode == ColorSearch) {
        // The button names the mode a tap leads to, not the current one.
        m_toggleSearchButton->setTitle(platform::localizedString("Search Names"));
        items << m_colorSearchItem << m_stopSearchButton;
    } else if (mode == NameSearch) {
        m_toggleSearchButton->setTitle(platform::localizedString("Search Colors"));
        items << m_nameSearchItem << m_stopSearchButton;
    }
    m_searchToolbar->setItems(items, animated);
}

void PTSwatchListViewController::toggleSearchMode(QObject*)
{
    if (m_searchMode == ColorSearch) setSearchMode(NameSearch, true);
    else if (m_searchMode == NameSearch) setSearchMode(ColorSearch, true);
}

void PTSwatchListViewController::clearCurrentSearch(QObject*)
{
    if (m_searchMode == ColorSearch) {
        m_colorSearchWell->setColor(std::nullopt);
        invalidateColorNames();
        m_listView->reloadData();
    } else if (m_searchMode == NameSearch) {
        QString firstShown;
        // The first match has to be read before the text is cleared. If it was row 0 of the
        // filtered list and is row 57 of the full one, the list scrolls to row 57, so the user
        // keeps the place the search led to.
        if (hasSearchText()) {
            const QStringList shown = colorNames();
            if (!shown.isEmpty()) firstShown = shown.first();
        }
        m_nameSearchField->setText(QString());
        invalidateColorNames();
        m_listView->reloadData();
        // Editing ends only after the text is empty: textFieldDidEndEditing then finds no search
        // text and does not scroll to the top, against the scroll below.
        if (m_nameSearchField->isEditing()) m_nameSearchField->resignFirstResponder();
        if (!firstShown.isNull()) {
            const qsizetype row = colorNames().indexOf(firstShown);
            if (row >= 0) m_listView->scrollToRowAtIndexPath(IndexPath(0, int(row)), TableView::ScrollPosition::Top, true);
        }
    }
    m_colorScrollerView->invalidateColorsImage();
    m_colorScrollerView->setNeedsDisplay();
}

void PTSwatchListViewController::showColorPicker(QObject*)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    // The picker is shared, so the delegate is set at each showing; another screen may have used
    // it in between.
    picker->setDelegate(this);
    picker->show(this);
}

void PTSwatchListViewController::colorPickerDidSetColor(PTColorPicker&, const std::optional<Color>& color)
{
    // The colour is remembered beyond this ranking, so that setLibraryIdentifier and
    // libraryDataDidChange can rank the names of other data by it.
    if (color) m_sortColor = color;
    m_colorSearchWell->setColor(color);
    sortColorNamesWithColor(color);
}

void PTSwatchListViewController::selectLibrary(QObject*)
{
    auto* selection = new PTSwatchLibraryViewController(QStringLiteral("PTSwatchLibraryView"));
    selection->setSwatchListController(this);
    // Without a navigation controller nothing would take the new screen, so it is deleted here.
    if (platform::NavigationController* navigation = navigationController()) navigation->pushViewController(selection, true);
    else delete selection;
}

// --- Table -------------------------------------------------------------------------------------------

int PTSwatchListViewController::numberOfRowsInSection(TableView&, int) { return int(colorNames().size()); }

platform::TableViewCell* PTSwatchListViewController::cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    auto* cell = qobject_cast<PTSwatchListTableViewCell*>(tableView.dequeueReusableCellWithIdentifier(PTSwatchListTableViewCell::ReuseIdentifier));
    if (!cell) {
        cell = new PTSwatchListTableViewCell;
        cell->setBackgroundColor(Color::clearColor()); // the list's dark ground shows behind the white names
    }
    // The names come before heldColorInfo() because building them resets the records. A row past
    // the end gives a null name and with it an empty record, so a reused cell does not keep its
    // last colour.
    const QStringList names = colorNames();
    const QString name = indexPath.row >= 0 && indexPath.row < names.size() ? names[indexPath.row] : QString();
    cell->setText(name);
    cell->setProperties(recordIn(heldColorInfo(), name));
    cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void PTSwatchListViewController::didSelectRowAtIndexPath(TableView&, IndexPath indexPath)
{
    // One detail screen is made and reused, so each of its inputs is set again on every tap, and
    // updateUI comes last, when all of them agree.
    if (!m_swatchDetailViewController)
        m_swatchDetailViewController = new PTSwatchDetailViewController(QStringLiteral("PTSwatchDetailView"), this);
    PTSwatchDetailViewController* detail = m_swatchDetailViewController;
    detail->setLibraryIdentifier(m_libraryIdentifier);
    detail->setColorInfo(colorInfo());
    // The names are passed as shown, filtered or ranked, because the row number set as colour
    // index below counts in that same list.
    detail->setColorNames(colorNames());
    detail->setParentTableView(m_listView);
    detail->setColorIndex(indexPath.row);
    detail->setTitle(title());
    detail->updateUI();
    if (platform::NavigationController* navigation = navigationController()) navigation->pushViewController(detail, true);
}

void PTSwatchListViewController::scrollViewDidScroll(platform::ScrollView&)
{
    // Scrolling moves only the thumb, so the colour image of the strip is not redrawn at each
    // step.
    if (m_colorScrollerView) m_colorScrollerView->setThumbNeedsDisplay();
}

std::optional<Color> PTSwatchListViewController::colorForRowAtIndexPath(TableView&, IndexPath indexPath)
{
    return _previewColorForColorAtIndex(indexPath.row);
}

// --- Name field --------------------------------------------------------------------------------------

bool PTSwatchListViewController::textFieldShouldReturn(platform::TextField& textField)
{
    // Return only ends the editing; the search itself runs in textFieldDidEndEditing, so the list
    // is not filtered at each key.
    textField.resignFirstResponder();
    return false;
}

void PTSwatchListViewController::textFieldDidEndEditing(platform::TextField&)
{
    invalidateColorNames();
    m_listView->reloadData();
    // hasSearchText() keeps the place in the list when the field was left empty, and the second
    // test makes sure that row 0 exists.
    if (hasSearchText() && !colorNames().isEmpty())
        m_listView->scrollToRowAtIndexPath(IndexPath(0, 0), TableView::ScrollPosition::Top, true);
}

void PTSwatchListViewController::keyboardWillToggle(const platform::Notification& notification)
{
    const bool showing = notification.name == platform::UIKeyboardWillShowNotification;
    // Switching modes while the keyboard is up would take the field being typed in out of the
    // toolbar, so the button waits until the keyboard goes.
    m_toggleSearchButton->setEnabled(!showing);
    const QRectF bounds = notification.userInfo.value(platform::UIKeyboardBoundsUserInfoKey).toRectF();
    const QPointF centre = notification.userInfo.value(platform::UIKeyboardCenterEndUserInfoKey).toPointF();
    // The keyboard's top edge in window points, brought into the screen's own coordinates, in which
    // the list and the strip stand.
    const double windowTop = centre.y() - bounds.height() / 2;
    const double top = view()->convertPointFromWindow(QPointF(0, windowTop)).y();
    QRectF list = m_listView->frame();
    list.setHeight(std::max(0.0, top - m_searchToolbar->frame().height()));
    QRectF strip = m_colorScrollerView->frame();
    strip.setHeight(list.height());
    // Both frames are worked out beforehand and set within one animation, so the list and the
    // strip change height together.
    platform::Animation::beginAnimations(QStringLiteral("Keyboard"));
    platform::Animation::setAnimationDuration(showing ? keyboardShowDuration : keyboardHideDuration);
    m_listView->setFrame(list);
    m_colorScrollerView->setFrame(strip);
    platform::Animation::commitAnimations();
}

// --- State -------------------------------------------------------------------------------------------

void PTSwatchListViewController::saveState()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // An empty identifier removes the entry, so no empty string is left to be read back as a
    // library.
    if (m_libraryIdentifier.isEmpty()) defaults.removeObjectForKey(PTSwatchPrefLastLibrary);
    else defaults.setObject(m_libraryIdentifier, PTSwatchPrefLastLibrary);
}

void PTSwatchListViewController::restoreState()
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(PTSwatchPrefLastLibrary);
    // Only a string is accepted from the defaults. Whether the store still has that library is not
    // checked here but in viewDidLoad, right after this call.
    if (stored.isValid() && stored.typeId() == QMetaType::QString) setLibraryIdentifier(stored.toString());
}
