// Table styles and page dots: a list in lettered sections with the index along its edge, a grouped
// list whose lower rows are clear (white text over the table's own dark background), and page dots
// in the one-step mode and in the direct mode a help tour uses.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Label.h"
#include "PageControl.h"
#include "TableView.h"

#include <QStringList>

#include <map>
#include <vector>

using namespace platform;

namespace {

// These names feed the first of three independent pages, which sorts them into lettered sections.
// The second page serves a grouped table from fixed arrays and keeps a separate kind of cell for
// each section. The third has two rows of page dots that differ in tap mode, each with a caption
// that follows its control. Both table pages act as data source for their own table and hold no
// pointer to it.
const char* const kColourNames[] = {
    "Amber", "Apricot", "Aquamarine", "Azure", "Beige", "Black", "Blue", "Bronze", "Brown", "Burgundy",
    "Cerise", "Chartreuse", "Cobalt", "Coral", "Crimson", "Cyan", "Denim", "Ecru", "Emerald", "Fawn",
    "Fuchsia", "Gold", "Green", "Grey", "Harlequin", "Indigo", "Ivory", "Jade", "Khaki", "Lavender",
    "Lemon", "Lilac", "Lime", "Magenta", "Maroon", "Mauve", "Navy", "Ochre", "Olive", "Orange",
    "Orchid", "Peach", "Pear", "Pink", "Plum", "Puce", "Purple", "Quartz", "Red", "Rose", "Ruby",
    "Rust", "Saffron", "Salmon", "Sapphire", "Scarlet", "Sepia", "Silver", "Tan", "Taupe", "Teal",
    "Turquoise", "Ultramarine", "Umber", "Vermilion", "Violet", "Viridian", "Wheat", "White", "Wisteria",
    "Xanadu", "Yellow", "Zaffre",
};

class SectionsPage : public ViewController, public TableViewDataSource {
public:
    // The map groups the names by first letter and hands the letters back in sorted order, while
    // names within a letter keep the order of the array. Untranslated, section 0 is "A" with
    // Amber, Apricot, Aquamarine and Azure. Both members are filled in one loop, so index i means
    // the same section in each.
    SectionsPage()
    {
        std::map<QString, std::vector<QString>> byLetter;
        for (const char* name : kColourNames) {
            const QString n = localizedString(name);
            // The letter is taken from the translated name, so sections follow the language on
            // screen and not the English spelling.
            byLetter[n.left(1).toUpper()].push_back(n);
        }
        for (auto& [letter, names] : byLetter) {
            m_letters << letter;
            m_names.push_back(names);
        }
    }

    void viewDidLoad() override
    {
        auto* table = new TableView(view()->bounds());
        table->setDataSource(this);
        view()->addSubview(table);
    }

    int numberOfSectionsInTableView(TableView&) override { return int(m_letters.size()); }
    int numberOfRowsInSection(TableView&, int section) override
    {
        // A section out of range has no rows; the test comes before the cast to size_t, which
        // would turn a negative number into a huge one.
        return section >= 0 && section < int(m_names.size()) ? int(m_names[size_t(section)].size()) : 0;
    }
    // QStringList::value() returns an empty string for an index out of range, where the subscript
    // operator would not allow one.
    QString titleForHeaderInSection(TableView&, int section) override { return m_letters.value(section); }
    // The same list as the section titles, so entry i of the index stands for section i.
    QStringList sectionIndexTitlesForTableView(TableView&) override { return m_letters; }
    TableViewCell* cellForRowAtIndexPath(TableView& table, IndexPath p) override
    {
        TableViewCell* cell = table.dequeueReusableCellWithIdentifier("Colour");
        if (!cell) cell = new TableViewCell(TableViewCell::Style::Default, "Colour");
        if (p.section < int(m_names.size()) && p.row < int(m_names[size_t(p.section)].size()))
            cell->setText(m_names[size_t(p.section)][size_t(p.row)]);
        return cell;
    }

private:
    QStringList m_letters;
    std::vector<std::vector<QString>> m_names;
};

// The dark colour set on the table is what shows through the rows of the second section, and it is
// why their text is made light.
class GroupedPage : public ViewController, public TableViewDataSource {
public:
    void viewDidLoad() override
    {
        auto* table = new TableView(view()->bounds(), TableView::Style::Grouped);
        table->setBackgroundColor(Color(0.16f, 0.2f, 0.3f));
        table->setDataSource(this);
        view()->addSubview(table);
    }

    int numberOfSectionsInTableView(TableView&) override { return 2; }
    // These counts match the arrays in cellForRowAtIndexPath: two entries in white, three each in
    // clear and values. Change them together.
    int numberOfRowsInSection(TableView&, int section) override { return section == 0 ? 2 : 3; }
    QString titleForHeaderInSection(TableView&, int section) override
    {
        return localizedString(section == 0 ? "White rows" : "Clear rows");
    }
    TableViewCell* cellForRowAtIndexPath(TableView& table, IndexPath p) override
    {
        // Two kinds of row, so a clear one never comes back as a white one or the other way round.
        const QString kind = p.section == 0 ? QStringLiteral("White") : QStringLiteral("Clear");
        TableViewCell* cell = table.dequeueReusableCellWithIdentifier(kind);
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Value1, kind);
            // Colours are set only when a cell is made. That is enough because the section decides
            // the reuse identifier, so a dequeued cell already has the colours of its section.
            if (p.section == 1) {
                cell->setBackgroundColor(Color::clearColor());
                cell->textLabel()->setTextColor(Color::whiteColor());
                cell->detailTextLabel()->setTextColor(Color::white(0.8f));
            }
        }
        static const char* const white[] = {"Key colour", "Scheme"};
        static const char* const clear[] = {"Red", "Green", "Blue"};
        static const char* const values[] = {"100%", "45%", "12%"};
        if (p.section == 0) {
            // For the declared counts the remainder is the row itself: row 0 reads "Key colour"
            // with "Red", row 1 "Scheme" with "Triadic".
            cell->setText(localizedString(white[p.row % 2]));
            cell->detailTextLabel()->setText(localizedString(p.row == 0 ? "Red" : "Triadic"));
        } else {
            cell->setText(localizedString(clear[p.row % 3]));
            // Percentages are shown as written, without translation; row 1 pairs "Green" with
            // "45%".
            cell->detailTextLabel()->setText(values[p.row % 3]);
        }
        return cell;
    }
};

class DotsPage : public ViewController {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::white(0.25f));
        addRow(v, 30, localizedString("One step toward the tap"), PageControl::TapMode::Step);
        addRow(v, 150, localizedString("The tapped page (help tour)"), PageControl::TapMode::Direct);
    }

private:
    // Stacks heading, dots and page caption at top, top + 30 and top + 70. With top at 30 the
    // block ends at 124, clear of the second one at 150.
    void addRow(View* v, double top, const QString& title, PageControl::TapMode mode)
    {
        Label* heading = gallery::addCaption(v, QRectF(10, top, 300, 24), title);
        heading->setTextColor(Color::whiteColor());
        auto* dots = new PageControl(QRectF(20, top + 30, 280, 36));
        dots->setNumberOfPages(8);
        dots->setTapMode(mode);
        v->addSubview(dots);
        Label* page = gallery::addCaption(v, QRectF(10, top + 70, 300, 24), QString());
        page->setTextColor(Color::white(0.85f));
        // The lambda copies the two pointers, since the locals are gone by the time a signal
        // arrives. currentPage() counts from zero, so the first page reads "Page 1 of 8".
        auto show = [dots, page] { page->setText(localizedString("Page %1 of %2").arg(dots->currentPage() + 1).arg(dots->numberOfPages())); };
        // With the caption as context object, Qt drops the connection when the caption is
        // destroyed, so show never writes to a dead label.
        QObject::connect(dots, &Control::valueChanged, page, show);
        // Called once by hand because the caption starts empty and would stay so until the first
        // change.
        show();
    }
};

// After the other pages, so the rows above keep their places.
const gallery::PageRegistrar sections("Sections and index", 510, [] { return new SectionsPage; });
const gallery::PageRegistrar grouped("Grouped rows", 511, [] { return new GroupedPage; });
const gallery::PageRegistrar dots("Page dots", 512, [] { return new DotsPage; });

} // namespace
