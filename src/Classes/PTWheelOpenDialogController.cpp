/*
 * Runs the dialog that lists saved wheels and reports the chosen one to a delegate. The
 * constructor loads the view at once, so the list, the switch and the bar buttons exist from then
 * on. Tapping a row or its disclosure button stores the path in m_path, which decides the check
 * mark, the state of the Open button and what done() reports. Table callbacks read the cached
 * files() list, so code that adds or removes documents must call invalidateFiles() before
 * reloading the table.
 */
#include "PTWheelOpenDialogController.h"

#include "AlertView.h"
#include "Application.h"
#include "BarButtonItem.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTWheelFileController.h"
#include "PTWheelOpenDetailViewController.h"
#include "PTWheelOpenTableViewCell.h"
#include "Switch.h"

#include <QFileInfo>

using platform::Color;

namespace {

const QString kListCell = QStringLiteral("ListCell");

platform::NavigationController* hostNavigationController()
{
    platform::ApplicationDelegate* d = platform::Application::sharedApplication()->delegate();
    // Null without an application delegate; show() and close() then do nothing.
    return d ? d->navigationController() : nullptr;
}

} // namespace

PTWheelOpenDialogController::PTWheelOpenDialogController(const QString& nibName, QObject* parent)
    : platform::ViewController(nibName, parent)
{
    // The navigation controller must exist before view() runs, since viewDidLoad tints its bar. As
    // this happens during construction, loadView and viewDidLoad overridden in a subclass would
    // not be reached.
    m_navigation = new platform::NavigationController(this);
    view(); // runs viewDidLoad at once
}

PTWheelOpenDialogController::~PTWheelOpenDialogController() = default;

void PTWheelOpenDialogController::loadView()
{
    auto* root = new platform::View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(Color::white(0.86f));
    setView(root);

    auto* caption = new platform::Label(QRectF(14, 0, 192, 44));
    caption->setText(platform::localizedString("Keep Current Key Color"));
    caption->setFont(platform::boldSystemFontOfSize(15));
    caption->setTextColor(Color::white(0.25f));
    caption->setBackgroundColor(Color::clearColor());
    caption->setAdjustsFontSizeToFitWidth(true);
    root->addSubview(caption);
    keyColorSwitch = new platform::Switch(QRectF(214, 8, 94, 27));
    keyColorSwitch->setAccessibleName(platform::localizedString("Keep Current Key Color"));
    keyColorSwitch->addTarget(this, [this](QObject*) { m_listView->reloadData(); }, platform::Control::EventValueChanged);
    root->addSubview(keyColorSwitch);

    m_listView = new platform::TableView(QRectF(0, 44, 320, root->bounds().height() - 44));
    m_listView->setRowHeight(RowHeight);
    m_listView->setDataSource(this);
    m_listView->setDelegate(this);
    root->addSubview(m_listView);
}

void PTWheelOpenDialogController::viewDidLoad()
{
    cancelButton = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::Cancel, this);
    connect(cancelButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* s) { cancel(s); });
    navigationItem()->setLeftBarButtonItem(cancelButton);
    setTitle(platform::localizedString("Open Wheel"));
    openButton = new platform::BarButtonItem(platform::localizedString("Open"), platform::BarButtonItem::Style::Done, this);
    connect(openButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* s) { done(s); });
    navigationItem()->setRightBarButtonItem(openButton);
    if (m_navigation) m_navigation->navigationBar()->setTintColor(Color::white(0.35f));
    // During construction m_path is still null, so Open starts out disabled.
    updateUI();
}

void PTWheelOpenDialogController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    // Dropping the cache first lets the reload pick up documents saved or removed since the list
    // was last read.
    invalidateFiles();
    updateUI();
    m_listView->reloadData();
}

void PTWheelOpenDialogController::didReceiveMemoryWarning()
{
    // The detail screen is kept for reuse and freed here unless it is on the navigation stack. The
    // QPointer then turns null, and the next disclosure tap builds a new one.
    if (m_detailController && !(m_navigation && m_navigation->contains(m_detailController))) delete m_detailController.data();
}

const QStringList& PTWheelOpenDialogController::files()
{
    // The folder is read once and the result kept, even when it is empty, until invalidateFiles()
    // clears it. The returned reference points into that cache and must not be used after the
    // reset.
    if (!_files) {
        // Only documents a reader can open are listed: a folder or a dangling link under a wheel's
        // name is no wheel.
        QStringList paths;
        for (const QString& path : PTWheelFileController::sharedFileController()->savedFilePaths())
            if (QFileInfo(path).isFile()) paths << path;
        _files = paths;
    }
    return *_files;
}

void PTWheelOpenDialogController::updateUI()
{
    // The test is for a null string, not an empty one, matching done() and the check mark test.
    if (openButton) openButton->setEnabled(!m_path.isNull());
}

bool PTWheelOpenDialogController::useCurrentKeyColor() const
{
    // The switch itself holds the setting; before it exists the answer is false.
    return keyColorSwitch && keyColorSwitch->isOn();
}

void PTWheelOpenDialogController::setUseCurrentKeyColor(bool use)
{
    if (use == useCurrentKeyColor()) return;
    keyColorSwitch->setOn(use);
    m_listView->reloadData();
}

void PTWheelOpenDialogController::show(QObject* sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController* host = hostNavigationController(); host && m_navigation)
        host->presentModalViewController(m_navigation, true);
}

void PTWheelOpenDialogController::close(QObject* sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController* host = hostNavigationController()) host->dismissModalViewController(true);
}

void PTWheelOpenDialogController::done(QObject* sender)
{
    Q_UNUSED(sender);
    // The delegate hears of the choice before the dialog is dismissed. Without a path or a
    // delegate, the dialog just closes.
    if (!m_path.isNull() && m_delegate) m_delegate->didSelectFileAtPath(*this, m_path);
    close();
}

void PTWheelOpenDialogController::cancel(QObject* sender)
{
    Q_UNUSED(sender);
    // A null path means nothing is chosen. The button and check marks catch up in viewWillAppear
    // when the dialog is next shown.
    m_path = QString();
    close();
}

int PTWheelOpenDialogController::numberOfRowsInSection(platform::TableView&, int)
{
    return int(files().size());
}

platform::TableViewCell* PTWheelOpenDialogController::cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath p)
{
    // The cast gives null both for an empty reuse queue and for a cell of another class, and a new
    // cell is made in either case.
    auto* cell = qobject_cast<PTWheelOpenTableViewCell*>(table.dequeueReusableCellWithIdentifier(kListCell));
    if (!cell) cell = new PTWheelOpenTableViewCell(QRectF(0, 0, 320, RowHeight), kListCell);
    const QStringList& paths = files();
    const QString path = p.row >= 0 && p.row < paths.size() ? paths[p.row] : QString();
    // A row out of range gets a null path. Two null strings compare equal, so without the first
    // test such a row would be marked while nothing is chosen.
    cell->setMarked(!m_path.isNull() && m_path == path);
    cell->setPath(path);
    return cell;
}

void PTWheelOpenDialogController::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath p)
{
    const QStringList& paths = files();
    if (p.row < 0 || p.row >= paths.size()) return;
    m_path = paths[p.row];
    // The highlight is only passing; the lasting sign is the check mark, which the reload sets
    // from m_path.
    table.deselectRowAtIndexPath(p, true);
    table.reloadData();
    updateUI();
}

void PTWheelOpenDialogController::commitEditingStyle(platform::TableView& table, platform::TableViewCell::EditingStyle style, platform::IndexPath p)
{
    if (style != platform::TableViewCell::EditingStyle::Delete) return;
    const QStringList& paths = files();
    if (p.row < 0 || p.row >= paths.size()) return;
    if (PTWheelFileController::sharedFileController()->deleteFileAtPath(paths[p.row])) {
        // paths refers into the cache that this call clears, so it must not be read from here on.
        invalidateFiles();
        table.reloadData();
    } else {
        auto* alert = new platform::AlertView(platform::localizedString("Unable to delete file"),
                                              platform::localizedString("The file is either unavailable or you do not have permission to delete it."),
                                              nullptr, platform::localizedString("OK"));
        alert->show();
    }
}

void PTWheelOpenDialogController::accessoryButtonTappedForRowWithIndexPath(platform::TableView&, platform::IndexPath p)
{
    const QStringList& paths = files();
    if (p.row < 0 || p.row >= paths.size()) return;
    // Looking at a wheel's details also chooses it, so Open is enabled for it on return.
    m_path = paths[p.row];
    updateUI();
    // One detail screen serves all rows and, as a child of this controller, is destroyed with it.
    if (!m_detailController) m_detailController = new PTWheelOpenDetailViewController(QStringLiteral("PTWheelOpenDetailView"), this);
    m_detailController->setCallingController(this);
    // Loading the view before setPath lets the path fill the outlets straight away.
    m_detailController->view();
    m_detailController->setPath(m_path);
    if (m_navigation) m_navigation->pushViewController(m_detailController, true);
}
