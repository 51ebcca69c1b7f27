// The save and open dialogs driven from the wheel screen: naming, replacing and cancelling, reference
// photos kept and deleted, failures that keep the earlier document, the list of saved wheels over a
// folder holding more than wheels, marking, opening, deleting, and the detail of one wheel.
#include "WheelScreenFixture.h"

#include "ImageView.h"
#include "Label.h"
#include "PTWheelColor.h"
#include "PTWheelOpenDetailViewController.h"
#include "PTWheelOpenTableViewCell.h"
#include "PTWheelOpenTableViewColorsSubview.h"
#include "PTWheelSwatchesView.h"
#include "BarButtonItem.h"
#include "DateFormatter.h"
#include "Switch.h"
#include "TableView.h"
#include "TextField.h"
#include "ZVTextView.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

using platform::Color;

namespace {

// Drives the save and open dialogs as a user would: a helper asks the wheel screen for a dialog,
// the test sets its fields and calls done or cancel, and the outcome is read from the alert, the
// screen's wheel and the files in the store. The controllers act through the run loop, so settle()
// comes between an action and the check of what it shows. Alerts are answered by button index, and
// an alert left standing would be the one the next check finds. The store and the picker bridge
// are shared objects, so the tests reach the same ones as the dialogs.
class WheelDialogs : public WheelScreenFixture {
protected:
    PTWheelFileController* store() { return PTWheelFileController::sharedFileController(); }

    // Returns null when the modal on top is not a save dialog; qobject_cast passes a null
    // topModal() through as null.
    PTWheelSaveDialogController* openSaveDialog()
    {
        screen->saveWheel();
        settle();
        return qobject_cast<PTWheelSaveDialogController*>(topModal());
    }

    PTWheelOpenDialogController* openOpenDialog()
    {
        screen->openWheel();
        settle();
        return qobject_cast<PTWheelOpenDialogController*>(topModal());
    }

    // The root screen of the modal navigation stack now shown, if any.
    platform::ViewController* topModal()
    {
        auto* modal = qobject_cast<platform::NavigationController*>(nav->modalViewController());
        if (!modal || modal->viewControllers().empty()) return nullptr;
        // The front of the stack is its root, so the dialog is still returned while a detail
        // screen is pushed over it.
        return modal->viewControllers().front();
    }

    // Saves a wheel document of a scheme directly through the store.
    QString saveDocument(const QString& name, int scheme, const Color& key)
    {
        // A wheel of its own, so that preparing documents leaves the one on the screen untouched.
        PTWheel wheel(QRectF(0, 0, 320, 320));
        wheel.setColorScheme(scheme);
        wheel.matchKeyColorToColor(key);
        wheel.setName(name);
        wheel.setDescription(QStringLiteral("About ") + name);
        const QString path = store()->pathWithFilename(name);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function must return the path.
        EXPECT_TRUE(store()->saveColorWheelRepresentation(wheel.dictionaryRepresentation(), path));
        return path;
    }

    static QImage photo()
    {
        // The tests compare a stored photo with this one by its size, 64 by 48, and not by its
        // pixels.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        QPainter p(&image);
        p.fillRect(0, 0, 32, 48, QColor(40, 40, 200));
        return image;
    }
};

// Two missing colours are equal, and one missing is a difference. The tolerance of 0.001 absorbs
// float rounding yet is smaller than one 8-bit step, about 0.0039.
bool sameColor(const std::optional<Color>& a, const std::optional<Color>& b)
{
    if (a.has_value() != b.has_value()) return false;
    return !a || (std::abs(a->red - b->red) < 1e-3f && std::abs(a->green - b->green) < 1e-3f && std::abs(a->blue - b->blue) < 1e-3f);
}

} // namespace

TEST_F(WheelDialogs, SaveNamesTheWheelAfterItsFileAndSaysSo)
{
    push();
    screen->wheel()->setName(QStringLiteral("Old name"));
    screen->showWheelOptions();
    settle();
    PTWheelSaveDialogController* dialog = openSaveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameField->text(), QStringLiteral("Old name"));
    EXPECT_FALSE(dialog->imageSaveSwitch->isEnabled()) << "no photo in the picker";
    EXPECT_FALSE(dialog->imageSaveSwitch->isOn());
    EXPECT_TRUE(dialog->nameField->isEditing()) << "the keyboard is up";
    // Typed with spaces around it and the extension already there; both must go before the name is
    // used for the file and the wheel.
    dialog->nameField->setText(QStringLiteral("  Harbour.pallantowheel "));
    dialog->descriptionView->setText(QStringLiteral("Blue boats"));
    dialog->done();
    settle();

    const QString path = store()->pathWithFilename(QStringLiteral("Harbour"));
    EXPECT_TRUE(QFileInfo(path).isFile()) << "the extension is not doubled";
    EXPECT_EQ(screen->wheel()->name(), QStringLiteral("Harbour"));
    EXPECT_EQ(screen->wheel()->description(), QStringLiteral("Blue boats"));
    EXPECT_EQ(topModal(), nullptr) << "closed";
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title(), QStringLiteral("File Saved"));
    EXPECT_EQ(topAlert()->message(), QStringLiteral("The color wheel \"Harbour\" was saved."));
    EXPECT_EQ(screen->wheelOptionsView->superview(), nullptr) << "the panel closed";
    // Reading the document again shows that the description reached the disk and not just the
    // wheel in memory.
    const auto saved = store()->colorWheelRepresentationWithPath(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(PTWheelPropertyNameDescription).toString(), QStringLiteral("Blue boats"));
}

TEST_F(WheelDialogs, EmptyOrBlankNameSavesUnderTheDefaultName)
{
    push();
    for (const char* typed : {"", "   \t\n "}) {
        // Both passes can save under the same default name, so the store is emptied first;
        // otherwise the second would meet the question about replacing.
        QDir(PTWheelFileController::pathForStoredDocumentsFolder()).removeRecursively();
        // Cleared on each pass because a successful save gives the wheel the default name, which
        // the next dialog would then offer as typed text.
        screen->wheel()->setName(QString());
        PTWheelSaveDialogController* dialog = openSaveDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->nameField->setText(QString::fromUtf8(typed));
        // The default is what the field shows as its placeholder, so it is read from the dialog
        // before done() closes it.
        const QString defaultName = dialog->nameField->placeholder().trimmed();
        ASSERT_TRUE(defaultName.startsWith(PTWheel::nameOfColorScheme(screen->wheel()->colorScheme())));
        dialog->done();
        settle();
        // The default name holds a date, and some locales write dates with a slash, which the
        // dialog refuses in a name. Either outcome is accepted, and both leave an alert to be
        // tapped away below.
        if (defaultName.contains(QLatin1Char('/'))) {
            EXPECT_EQ(topAlert()->title(), QStringLiteral("Invalid Wheel Name")) << "this locale's dates hold a /";
        } else {
            EXPECT_TRUE(QFileInfo(store()->pathWithFilename(defaultName)).isFile()) << typed;
            EXPECT_EQ(screen->wheel()->name(), defaultName);
        }
        tapAlertButton(topAlert(), 0);
        // After a refused name the dialog is still open and has to be cancelled before the next
        // pass opens another.
        if (topModal()) static_cast<PTWheelSaveDialogController*>(topModal())->cancel();
        settle();
    }
}

TEST_F(WheelDialogs, InvalidNamesGetTheDialogsAnswerAndNoFile)
{
    push();
    // focus tells whether the name field is being edited again after the answer; the tab case is
    // the one that leaves the keyboard down. QChar(0) is added separately since a NUL inside the
    // literal would be easy to lose, and 1000 characters exceed the 255 that common file systems
    // allow.
    const struct {
        QString name;
        const char* message;
        bool focus;
    } cases[] = {
        {QStringLiteral("a/b"), "You cannot have a \"/\" in your wheel name.", true},
        {QStringLiteral("../../escape"), "You cannot have a \"/\" in your wheel name.", true},
        {QStringLiteral("tab\there"), "You cannot have a tab in your wheel name.", false},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("byte"), "You cannot have a control character in your wheel name.", true},
        {QString(1000, QLatin1Char('x')), "That wheel name is too long.", true},
    };
    const QDir parent = QFileInfo(PTWheelFileController::pathForStoredDocumentsFolder()).dir();
    // Listed before the first attempt so that a name with a slash that reached the folder's parent
    // would show as a difference at the end.
    const QStringList before = parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        PTWheelSaveDialogController* dialog = openSaveDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->nameField->setText(c.name);
        // Editing is ended first, so an active field afterwards can only come from the dialog's
        // answer.
        dialog->nameField->resignFirstResponder();
        dialog->done();
        settle();
        ASSERT_NE(topAlert(), nullptr);
        EXPECT_EQ(topAlert()->title(), QStringLiteral("Invalid Wheel Name"));
        EXPECT_EQ(topAlert()->message(), QString::fromUtf8(c.message)) << c.name.left(20).toStdString();
        EXPECT_EQ(dialog->nameField->isEditing(), c.focus) << c.message;
        EXPECT_EQ(topModal(), dialog) << "the dialog stays open";
        tapAlertButton(topAlert(), 0);
        dialog->cancel();
        settle();
    }
    EXPECT_EQ(store()->savedFilePaths(), QStringList());
    EXPECT_EQ(parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << "nothing written beside the folder";
}

TEST_F(WheelDialogs, ReplacingAskssFirstAndCancelWritesNothing)
{
    push();
    const QString path = saveDocument(QStringLiteral("Dune"), PTWheelColorSchemeAnalogous, Color(0.8f, 0.6f, 0.2f, 1.0f));
    // The lambda closes the file on return, so no handle is open while the dialog replaces the
    // document.
    const QByteArray earlier = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The stored wheel is analogous; making the one on the screen triadic lets the scheme tell
    // later which of the two is in the file.
    screen->wheel()->setColorScheme(PTWheelColorSchemeTriadic);

    PTWheelSaveDialogController* dialog = openSaveDialog();
    dialog->nameField->setText(QStringLiteral("Dune"));
    dialog->done();
    settle();
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title(), QStringLiteral("A wheel with the name \"Dune\" already exists"));
    tapAlertButton(topAlert(), 0); // No
    EXPECT_EQ(topModal(), dialog);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing the bytes catches even a rewrite with equal contents of another layout, which
    // comparing the dictionary would not.
    EXPECT_EQ(f.readAll(), earlier);
    f.close();

    // The same dialog is confirmed again: No left it open with the name still in it, and the
    // question is asked a second time.
    dialog->done();
    settle();
    tapAlertButton(topAlert(), 1); // Yes
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(store()->colorWheelRepresentationWithPath(path)->value(PTWheelPropertyNameColorScheme).toInt(), PTWheelColorSchemeTriadic);
    // Taps away the notice of the successful save before the next part begins.
    tapAlertButton(topAlert(), 0);

    // Cancel: no callback that writes, no file.
    screen->showWheelOptions();
    settle();
    dialog = openSaveDialog();
    dialog->nameField->setText(QStringLiteral("Never"));
    dialog->cancel();
    settle();
    EXPECT_TRUE(dialog == nullptr || dialog->path().isNull());
    EXPECT_FALSE(QFileInfo(store()->pathWithFilename(QStringLiteral("Never"))).exists());
    EXPECT_EQ(screen->wheelOptionsView->superview(), screen->view()) << "the panel stays after a cancel";
    EXPECT_EQ(screen->wheelOptionsView->frame(), screen->view()->bounds());
}

TEST_F(WheelDialogs, FailedSaveKeepsTheEarlierDocumentAndShowsNoFileSaved)
{
    push();
    // A folder stands where the document would go: the write cannot happen.
    const QString blocked = store()->pathWithFilename(QStringLiteral("Blocked"));
    // The child keeps the folder from being empty, and finding it afterwards shows that the save
    // did not clear the way by deleting.
    ASSERT_TRUE(QDir().mkpath(blocked + "/keep"));
    screen->wheel()->setName(QStringLiteral("Before"));
    screen->showWheelOptions();
    settle();
    PTWheelSaveDialogController* dialog = openSaveDialog();
    dialog->nameField->setText(QStringLiteral("Blocked"));
    dialog->done();
    settle();
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_NE(topAlert()->title(), QStringLiteral("File Saved"));
    EXPECT_EQ(topAlert()->title(), QStringLiteral("Unable to save"));
    EXPECT_TRUE(QFileInfo(blocked + "/keep").isDir());
    // The wheel is renamed before the outcome of the write is known, so a failed save still
    // changes its name from Before to Blocked.
    EXPECT_EQ(screen->wheel()->name(), QStringLiteral("Blocked")) << "the dialog's name is taken, the file's is not forced";
    EXPECT_EQ(screen->wheelOptionsView->superview(), screen->view()) << "the panel stays open";
    // The photo's file belongs to the document, so a failed document may not leave one behind.
    EXPECT_FALSE(QFileInfo(store()->pathForReferenceImageForWheelDocumentAtPath(blocked)).exists());
}

TEST_F(WheelDialogs, ReferencePhotoIsKeptOrDeletedWithTheSwitch)
{
    push();
    // Set before the dialog opens, since its switch, its picture and the state of the keyboard are
    // checked as they stand on opening.
    PTWheelColorPickerBridge::shared().setPhotoModeImage(photo());
    PTWheelSaveDialogController* dialog = openSaveDialog();
    EXPECT_TRUE(dialog->imageSaveSwitch->isEnabled());
    EXPECT_FALSE(dialog->nameField->isEditing()) << "with a photo the keyboard stays down";
    EXPECT_FALSE(dialog->imageView->image().isNull());
    dialog->setSavePickerImage(true);
    dialog->nameField->setText(QStringLiteral("Photo"));
    dialog->done();
    settle();
    const QString path = store()->pathWithFilename(QStringLiteral("Photo"));
    const QImage kept = store()->referenceImageForWheelDocumentAtPath(path);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept.size(), photo().size());
    tapAlertButton(topAlert(), 0);

    dialog = openSaveDialog();
    // The picker still holds its photo here, so the switch alone decides that the stored one goes.
    dialog->setSavePickerImage(false);
    dialog->nameField->setText(QStringLiteral("Photo"));
    dialog->done();
    settle();
    tapAlertButton(topAlert(), 1); // replace
    EXPECT_TRUE(store()->referenceImageForWheelDocumentAtPath(path).isNull()) << "no stale reference image";
}

TEST_F(WheelDialogs, OpenListsOnlyDocumentsAndMarksOneRow)
{
    push();
    const QString a = saveDocument(QStringLiteral("Alpha"), PTWheelColorSchemeTriadic, Color(0.1f, 0.5f, 0.9f, 1.0f));
    const QString b = saveDocument(QStringLiteral("Beta"), PTWheelColorSchemeComplementary, Color(0.9f, 0.5f, 0.1f, 1.0f));
    const QString folder = PTWheelFileController::pathForStoredDocumentsFolder();
    // Entries that must be told apart: a folder with a document's extension, a broken document, a
    // file with another extension and a link without a target. The broken one is still listed,
    // because the list goes by the file and not by its contents.
    QDir().mkpath(folder + "/Folder.pallantowheel");
    QFile damaged(folder + "/Damaged.pallantowheel");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<?xml version=\"1.0\"?><plist><dict><key>Colors</key>");
    damaged.close();
    QFile notes(folder + "/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    QFile::link(folder + "/missing-target", folder + "/Dangling.pallantowheel");

    PTWheelOpenDialogController* dialog = openOpenDialog();
    ASSERT_NE(dialog, nullptr);
    QStringList names;
    // Just the last extension is cut off, and the names are sorted because the order of files() is
    // not what is tested here.
    for (const QString& p : dialog->files()) names << QFileInfo(p).completeBaseName();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta", "Damaged"}));
    EXPECT_FALSE(dialog->openButton->isEnabled());

    platform::TableView* list = dialog->listView();
    // A row in the list is the document's index in files(), so rows are looked up and not assumed.
    const int alphaRow = int(dialog->files().indexOf(a));
    const int damagedRow = int(dialog->files().indexOf(folder + "/Damaged.pallantowheel"));
    settle();
    auto* damagedCell = qobject_cast<PTWheelOpenTableViewCell*>(list->cellForRowAtIndexPath({0, damagedRow}));
    ASSERT_NE(damagedCell, nullptr);
    EXPECT_TRUE(damagedCell->colorsView()->colors().empty()) << "a damaged document shows no strip";
    auto* alphaCell = qobject_cast<PTWheelOpenTableViewCell*>(list->cellForRowAtIndexPath({0, alphaRow}));
    ASSERT_NE(alphaCell, nullptr);
    EXPECT_EQ(alphaCell->textLabel()->text(), QStringLiteral("Alpha"));
    // Five is the number of colours in the triadic wheel that was saved.
    EXPECT_EQ(alphaCell->colorsView()->colors().size(), size_t(5));

    // Calls the delegate directly with the index path, as a tap on the row would.
    list->delegate()->didSelectRowAtIndexPath(*list, {0, alphaRow});
    settle();
    EXPECT_EQ(dialog->path(), a);
    EXPECT_TRUE(dialog->openButton->isEnabled());
    // The cells are counted, since a mark left on a second row would not show in the dialog's
    // path.
    int marked = 0;
    for (platform::TableViewCell* c : list->visibleCells()) {
        auto* cell = qobject_cast<PTWheelOpenTableViewCell*>(c);
        if (cell && cell->marked()) {
            ++marked;
            EXPECT_EQ(cell->path(), a);
            EXPECT_FALSE(cell->checkMarkView()->isHidden());
        }
    }
    EXPECT_EQ(marked, 1);
    Q_UNUSED(b);
    dialog->cancel();
    settle();
    EXPECT_EQ(topModal(), nullptr);
}

TEST_F(WheelDialogs, OpeningWithAndWithoutTheCurrentKeyColour)
{
    push();
    const QString path = saveDocument(QStringLiteral("Sea"), PTWheelColorSchemeTriadic, Color(0.1f, 0.4f, 0.8f, 1.0f));
    ASSERT_TRUE(store()->saveReferenceImage(photo(), path));
    const Color before(0.9f, 0.2f, 0.2f, 1.0f);
    // A red key against the document's blue, so that the two results below cannot be mistaken for
    // each other.
    screen->wheel()->matchKeyColorToColor(before);

    // Keeping the key colour: the opened wheel's key shows the colour the user had; the photo is not taken.
    PTWheelOpenDialogController* dialog = openOpenDialog();
    dialog->setUseCurrentKeyColor(true);
    dialog->setPath(path);
    dialog->done();
    settle();
    // The pointer is used again after the later openings, so the test relies on the screen reading
    // documents into its existing wheel and not replacing the object.
    PTWheel* wheel = screen->wheel();
    EXPECT_EQ(wheel->name(), QStringLiteral("Sea"));
    EXPECT_EQ(wheel->colorScheme(), PTWheelColorSchemeTriadic);
    EXPECT_TRUE(sameColor(wheel->previewColorForWheelColor(wheel->keyColor()), before));
    EXPECT_TRUE(PTWheelColorPickerBridge::shared().photoModeImage().isNull());

    // Without it: the document's key, and its reference photo goes to the picker's Photo mode.
    dialog = openOpenDialog();
    dialog->setPath(path);
    dialog->done();
    settle();
    EXPECT_TRUE(sameColor(wheel->previewColorForWheelColor(wheel->keyColor()), Color(0.1f, 0.4f, 0.8f, 1.0f)));
    EXPECT_EQ(PTWheelColorPickerBridge::shared().photoModeImage().size(), photo().size());

    // A path whose document went away changes nothing.
    const QVariantMap shown = wheel->dictionaryRepresentation();
    ASSERT_TRUE(QFile::remove(path));
    dialog = openOpenDialog();
    dialog->setPath(path);
    dialog->done();
    settle();
    EXPECT_EQ(wheel->dictionaryRepresentation(), shown);
}

TEST_F(WheelDialogs, SwipeDeleteAndItsFailure)
{
    push();
    const QString path = saveDocument(QStringLiteral("Gone"), PTWheelColorSchemeAnalogous, Color(0.3f, 0.6f, 0.3f, 1.0f));
    ASSERT_TRUE(store()->saveReferenceImage(photo(), path));
    PTWheelOpenDialogController* dialog = openOpenDialog();
    platform::TableView* list = dialog->listView();
    // Marks the row before deleting it; the last check depends on this path still being set.
    list->delegate()->didSelectRowAtIndexPath(*list, {0, 0});
    // Someone else removed it first: the row stays and the user is told.
    const QByteArray bytes = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ASSERT_TRUE(QFile::remove(path));
    // This is the call a table makes when the user confirms a swipe, and it leaves the removal of
    // the row to the data source. As the file is gone the deletion fails, and the row count must
    // stay 1.
    list->dataSource()->commitEditingStyle(*list, platform::TableViewCell::EditingStyle::Delete, {0, 0});
    settle();
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title(), QStringLiteral("Unable to delete file"));
    EXPECT_EQ(list->numberOfRowsInSection(0), 1);
    tapAlertButton(topAlert(), 0);

    // With the file back under the same path the still listed row is valid again, and the same
    // call now succeeds.
    QFile restore(path);
    ASSERT_TRUE(restore.open(QIODevice::WriteOnly));
    restore.write(bytes);
    restore.close();
    list->dataSource()->commitEditingStyle(*list, platform::TableViewCell::EditingStyle::Delete, {0, 0});
    settle();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(list->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(store()->referenceImageForWheelDocumentAtPath(path).isNull()) << "a swipe removes the document only";
    // Deleting the file does not clear the dialog's path, so Open stays enabled although the list
    // is empty.
    EXPECT_TRUE(dialog->openButton->isEnabled()) << "the marked path stays";
}

TEST_F(WheelDialogs, DetailShowsTheWheelAndDeletesIt)
{
    push();
    const QString plain = saveDocument(QStringLiteral("Plain"), PTWheelColorSchemeComplementary, Color(0.5f, 0.2f, 0.7f, 1.0f));
    const QString pictured = saveDocument(QStringLiteral("Pictured"), PTWheelColorSchemeTriadic, Color(0.2f, 0.7f, 0.5f, 1.0f));
    ASSERT_TRUE(store()->saveReferenceImage(photo(), pictured));
    PTWheelOpenDialogController* dialog = openOpenDialog();
    platform::TableView* list = dialog->listView();

    // Taps the accessory button, which pushes the detail, and not the row, which would only mark
    // the document.
    list->delegate()->accessoryButtonTappedForRowWithIndexPath(*list, {0, int(dialog->files().indexOf(plain))});
    settle();
    PTWheelOpenDetailViewController* detail = dialog->detailController();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(dialog->dialogNavigationController()->topViewController(), detail);
    EXPECT_EQ(detail->title(), QStringLiteral("Plain"));
    // Just the beginning is compared, because a time that depends on the clock follows the comma.
    EXPECT_TRUE(detail->subtitleField->text().startsWith(QStringLiteral("Complementary saved Today, "))) << detail->subtitleField->text().toStdString();
    EXPECT_EQ(detail->descriptionView->text(), QStringLiteral("About Plain"));
    EXPECT_TRUE(detail->imageView->isHidden());
    // 160 is the middle of a view 320 wide.
    EXPECT_EQ(detail->wheel->frame().center().x(), 160.0) << "centred without a photo";
    EXPECT_EQ(detail->swatchesView->colorWheel(), detail->wheel);

    // The same controller is given another document, so the picture must appear and the wheel must
    // move without the screen being rebuilt. With a photo the wheel lines up 20 to the right of
    // the swatches' left edge.
    detail->setPath(pictured);
    EXPECT_FALSE(detail->imageView->isHidden());
    EXPECT_EQ(detail->wheel->frame().x(), detail->swatchesView->frame().x() + 20);

    // Delete: asked first, then the document and its photo go and the list is read again.
    detail->deleteWheel();
    settle();
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title(), QStringLiteral("Are you sure you want to delete \"Pictured\"?"));
    // Button 0 is No and button 1 is Yes, as in the question about replacing.
    tapAlertButton(topAlert(), 0);
    EXPECT_TRUE(QFileInfo::exists(pictured)) << "No keeps it";
    detail->deleteWheel();
    tapAlertButton(topAlert(), 1);
    settle();
    EXPECT_FALSE(QFileInfo::exists(pictured));
    // Unlike the swipe in the test above, deleting from the detail takes the photo along with the
    // document.
    EXPECT_TRUE(store()->referenceImageForWheelDocumentAtPath(pictured).isNull());
    EXPECT_EQ(list->numberOfRowsInSection(0), 1);
    // The detail has lost its wheel, so the stack must be back at the list.
    EXPECT_EQ(dialog->dialogNavigationController()->topViewController(), dialog);

    // Open from the detail reaches the wheel screen and closes the dialog.
    list->delegate()->accessoryButtonTappedForRowWithIndexPath(*list, {0, 0});
    settle();
    // With Pictured gone, row 0 can only be Plain, so its detail is the one that opens here.
    dialog->detailController()->open();
    settle(1.5);
    EXPECT_EQ(screen->wheel()->name(), QStringLiteral("Plain"));
    EXPECT_EQ(topModal(), nullptr);
}

TEST_F(WheelDialogs, SubtitleDates)
{
    // The present is passed in as a fixed time, so the result does not depend on the day the test
    // runs.
    const QDateTime now(QDate(2026, 6, 1), QTime(10, 30));
    EXPECT_EQ(PTWheelOpenDetailViewController::dateText(now.addSecs(-3600), now), QStringLiteral("Today"));
    // Twenty hours before 10:30 is 14:30 on 31 May. That is less than a full day, yet Yesterday is
    // right because calendar days count and not elapsed hours.
    EXPECT_EQ(PTWheelOpenDetailViewController::dateText(now.addSecs(-20 * 3600), now), QStringLiteral("Yesterday"));
    const QDateTime older = now.addDays(-9);
    // Nine days back is 23 May, past both words. The expected text comes from the formatter
    // itself, so it holds in any locale.
    EXPECT_EQ(PTWheelOpenDetailViewController::dateText(older, now),
              platform::DateFormatter::localizedString(older, platform::DateFormatter::Style::Medium, platform::DateFormatter::Style::None));
}

TEST_F(WheelDialogs, TextViewPlaceholderShowsOnlyWhileEmpty)
{
    ZVTextView view(QRectF(0, 0, 200, 100));
    view.setFont(platform::systemFontOfSize(20));
    view.setBackgroundColor(Color::whiteColor());
    view.setPlaceholder(QStringLiteral("MMMMMMMM"));
    // With a font size of 20 the placeholder starts 30 down and takes the remaining 70 of the
    // height, at full width.
    EXPECT_EQ(ZVTextView::placeholderRect(QRectF(0, 0, 200, 100), 20), QRectF(0, 30, 200, 70));
    // Counts the dark points in rows 30 to 59 of a fresh picture of the view. Coordinates are
    // scaled to the picture's size, so on a screen of double density x = 100 reads pixel 200 and
    // the count stays comparable.
    auto inkInPlaceholder = [&view] {
        const QImage shot = view.grab().toImage();
        int dark = 0;
        for (int y = 30; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                if (qGray(shot.pixel(x * shot.width() / 200, y * shot.height() / 100)) < 230) ++dark;
        return dark;
    };
    EXPECT_GT(inkInPlaceholder(), 20);
    view.setText(QStringLiteral("x"));
    // Typing hides the placeholder but does not erase its text, which has to come back when the
    // view is emptied.
    EXPECT_EQ(view.placeholder(), QStringLiteral("MMMMMMMM"));
    // The typed x may leave ink in these rows too, so the count is kept for comparison and not
    // expected to be zero.
    const int withText = inkInPlaceholder();
    view.setText(QString());
    EXPECT_GT(inkInPlaceholder(), withText);
}
