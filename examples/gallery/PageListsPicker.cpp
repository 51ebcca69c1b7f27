// A three-component picker: a colour wheel of titles and two digit wheels of label views. The status
// line changes only when the user's own turn settles; the button turns the wheels from code, which
// tells nobody.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Label.h"
#include "PickerView.h"

using namespace platform;

namespace {

// The page is both data source and delegate of one picker, which asks it for counts, widths and
// row contents. Component 0 takes its text from this array through titleForRow, while components 1
// and 2 take labels from viewForRow. When a turn settles, didSelectRow reads all three wheels back
// and writes the caption.
const char* const kColors[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};

class PickerPage : public ViewController, public PickerViewDataSource, public PickerViewDelegate {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::white(0.85f));
        m_picker = new PickerView(QRectF(0, 0, v->bounds().width(), PickerView::defaultHeight));
        m_picker->setDataSource(this);
        m_picker->setDelegate(this);
        m_picker->setShowsSelectionIndicator(true);
        v->addSubview(m_picker);
        m_status = gallery::addCaption(v, QRectF(10, 226, 300, 50), localizedString("Turn a wheel"));
        // The arguments are row, component, animated. Row 4 of component 0 is kColors[4], "Blue",
        // and on the digit wheels the row is the digit itself, so the wheels end at Blue 4 2. The
        // caption is set by hand because didSelectRow is not called for these turns.
        gallery::addButton(v, QRectF(20, 290, 280, 40), "Select Blue 4 2 from code", [this] {
            m_picker->selectRow(4, 0, true);
            m_picker->selectRow(4, 1, true);
            m_picker->selectRow(2, 2, true);
            m_status->setText(localizedString("Set from code: no call back"));
        });
    }

    int numberOfComponentsInPickerView(PickerView&) override { return 3; }
    // The 6 must equal the length of kColors, which titleForRow and didSelectRow index by row;
    // change them together.
    int numberOfRowsInComponent(PickerView&, int component) override { return component == 0 ? 6 : 10; }
    double widthForComponent(PickerView&, int component) override { return component == 0 ? 150 : 70; }

    QString titleForRow(PickerView&, int row, int component) override
    {
        return component == 0 && row >= 0 && row < 6 ? localizedString(kColors[row]) : QString();
    }

    // Null for component 0 leaves that wheel to titleForRow. For the digits a label handed back in
    // reusing is used again if there is one.
    View* viewForRow(PickerView& picker, int row, int component, View* reusing) override
    {
        if (component == 0) return nullptr; // titles
        // The cast gives null both for no view and for a view that is not a Label; either way a
        // new one is built.
        auto* label = qobject_cast<Label*>(reusing);
        if (!label) {
            const QSizeF size = picker.rowSizeForComponent(component);
            label = new Label(QRectF(0, 0, size.width(), size.height()));
            label->setBackgroundColor(Color::clearColor());
            label->setFont(boldSystemFontOfSize(22));
            label->setTextAlignment(TextAlignment::Center);
        }
        // Set on every call, since a reused label still carries the number of its former row.
        label->setText(QString::number(row));
        return label;
    }

    void didSelectRow(PickerView& picker, int, int) override
    {
        // The clamp keeps a negative row from indexing before the start of kColors; it would read
        // as "Red". The digit rows are only printed, so they need no clamp.
        m_status->setText(localizedString("You chose %1 %2 %3")
                              .arg(localizedString(kColors[std::max(0, picker.selectedRowInComponent(0))]))
                              .arg(picker.selectedRowInComponent(1))
                              .arg(picker.selectedRowInComponent(2)));
    }

private:
    PickerView* m_picker = nullptr;
    Label* m_status = nullptr;
};

const gallery::PageRegistrar registrar("Picker", 51, [] { return new PickerPage; });

} // namespace
