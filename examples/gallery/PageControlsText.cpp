// Text entry: a name field with a placeholder, clear button and magnifying-glass left view; a
// hexadecimal field whose delegate lets only six hexadecimal digits through; a text view with a
// placeholder of its own. A panel follows the keyboard notifications.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Keyboard.h"
#include "Label.h"
#include "NotificationCenter.h"
#include "TextField.h"
#include "TextView.h"
#include "ViewController.h"

#include <QPainter>

using namespace platform;

namespace {

class MagnifyingGlass : public View {
public:
    // With interaction off, the icon does not take touches meant for the text field it sits in.
    MagnifyingGlass() : View(QRectF(0, 0, 16, 16)) { setUserInteractionEnabled(false); }
    void drawRect(QPainter& p, const QRectF&) override
    {
        p.setPen(QPen(QColor(120, 120, 120), 2));
        p.drawEllipse(QRectF(2, 2, 9, 9));
        p.setPen(QPen(QColor(120, 120, 120), 2.5, Qt::SolidLine, Qt::RoundCap));
        // The ring's centre line, of radius 4.5 around (6.5, 6.5), crosses the diagonal near (9.7,
        // 9.7). The handle starts just outside it at (10, 10), and the round cap closes the gap.
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
    }
};

// A text view that shows a hint while it holds no text.
class HintTextView : public TextView {
public:
    using TextView::TextView;
    // A plain field that is read at each drawing. Assigning it does not ask for a redraw, so set
    // it before the view is shown.
    QString hint;
    void drawRect(QPainter& p, const QRectF& r) override
    {
        // The base class draws first, so that the hint lands on top of whatever it paints.
        TextView::drawRect(p, r);
        if (!text().isEmpty() || hint.isEmpty()) return;
        p.setPen(QColor(0, 0, 0, 77));
        // The hint wraps in the view's bounds less 8 points on either side, which is 284 points
        // for the 300-wide notes view.
        TextDrawing{hint, font(), TextAlignment::Center, 0, LineBreakMode::WordWrap}.draw(p, bounds().adjusted(8, 0, -8, 0));
    }
};

// One object is the delegate of both text fields and of the text view, so the field callbacks
// compare addresses to tell m_hex from m_name. The hexadecimal field is checked in two stages:
// edits are filtered as they come, and the text is completed to six digits when editing ends.
class TextPage : public ViewController, public TextFieldDelegate, public TextViewDelegate {
public:
    // The keyboard handler captures this, so a notification arriving after the page is gone would
    // call into a destroyed object.
    ~TextPage() override { NotificationCenter::defaultCenter().removeObserver(this); }

    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::white(0.93f));

        m_name = new TextField(QRectF(10, 10, 300, 31));
        m_name->setBorderStyle(TextField::BorderStyle::RoundedRect);
        m_name->setFont(systemFontOfSize(17));
        m_name->setPlaceholder(localizedString("Colour name"));
        m_name->setClearButtonMode(TextField::ViewMode::WhileEditing);
        m_name->setLeftView(new MagnifyingGlass);
        m_name->setLeftViewMode(TextField::ViewMode::Always);
        m_name->setAdjustsFontSizeToFitWidth(true);
        m_name->setMinimumFontSize(10);
        m_name->setReturnKeyType(TextField::ReturnKeyType::Done);
        m_name->setDelegate(this);
        v->addSubview(m_name);

        m_hex = new TextField(QRectF(10, 50, 140, 31));
        m_hex->setBorderStyle(TextField::BorderStyle::Bezel);
        m_hex->setFont(systemFontOfSize(17));
        m_hex->setPlaceholder(localizedString("Hex"));
        m_hex->setKeyboardType(TextField::KeyboardType::NumbersAndPunctuation);
        m_hex->setAutocapitalizationType(TextField::AutocapitalizationType::AllCharacters);
        m_hex->setDelegate(this);
        v->addSubview(m_hex);

        m_swatch = new View(QRectF(160, 50, 150, 31));
        m_swatch->setBackgroundColor(Color::blackColor());
        v->addSubview(m_swatch);

        m_notes = new HintTextView(QRectF(10, 90, 300, 150));
        m_notes->hint = localizedString("Notes about this scheme");
        m_notes->setDelegate(this);
        v->addSubview(m_notes);

        m_status = new Label(QRectF(10, 246, 300, 20));
        m_status->setBackgroundColor(Color::clearColor());
        m_status->setFont(systemFontOfSize(14));
        v->addSubview(m_status);

        // All three are asked to give up the keyboard, so the button works whichever is being
        // edited. If it is the hexadecimal field, ending the edit also completes its digits and
        // colours the swatch.
        gallery::addButton(v, QRectF(10, 272, 300, 37), "Done editing", [this] {
            m_name->resignFirstResponder();
            m_hex->resignFirstResponder();
            m_notes->resignFirstResponder();
        });

        // The panel moves up while the keyboard is said to show.
        m_panel = new Label(QRectF(0, 376, 320, 40));
        m_panel->setBackgroundColor(Color(0.36f, 0.45f, 0.58f));
        m_panel->setTextColor(Color::whiteColor());
        m_panel->setTextAlignment(TextAlignment::Center);
        m_panel->setText(localizedString("Keyboard hidden"));
        v->addSubview(m_panel);
        // One handler serves both notifications and tells them apart by name. It is registered
        // after m_panel has been made, because it moves that label straight away.
        auto handler = [this](const Notification& n) { keyboardWillToggle(n); };
        NotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillShowNotification, nullptr, handler);
        NotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillHideNotification, nullptr, handler);
        m_status->setText(localizedString("Type a name, a hex colour or notes"));
    }

    // Text field delegate.
    bool shouldChangeCharactersInRange(TextField& field, TextRange range, const QString& s) override
    {
        // The name field takes anything, and an empty replacement is a deletion, which can neither
        // add a wrong character nor make the text too long.
        if (&field != m_hex || s.isEmpty()) return true;
        static const QString digits = QStringLiteral("0123456789abcdefABCDEF");
        for (QChar c : s)
            if (!digits.contains(c)) return false;
        // The length the text would have after the edit. With four digits of which two are
        // selected, pasting four gives 4 - 2 + 4 = 6 and passes; pasting five gives 7, and the
        // whole paste is refused, not shortened.
        return field.text().size() - range.length + s.size() <= 6;
    }
    void textFieldDidEndEditing(TextField& field) override
    {
        if (&field == m_hex) {
            // Missing digits are filled with zeros on the right: "f80" becomes "F80000", and an
            // empty field becomes "000000", which is black.
            const QString hex = (field.text() + "000000").left(6).toUpper();
            field.setText(hex);
            bool ok = false;
            const uint rgb = hex.toUInt(&ok, 16);
            // The top eight bits of the six digits are red, the middle eight green and the lowest
            // blue. "FF8000" gives 255, 128 and 0, or about 1.0, 0.5 and 0.0 after the division.
            m_swatch->setBackgroundColor(Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f));
        } else {
            // For an empty name the placeholder text is reported instead.
            m_status->setText(localizedString("Name: %1").arg(field.text().isEmpty() ? field.placeholder() : field.text()));
        }
    }
    bool textFieldShouldReturn(TextField& field) override
    {
        field.resignFirstResponder();
        // Ending the edit is all that the return key does here, so the field is told not to act on
        // it further.
        return false;
    }

    // Text view delegate.
    void textViewDidChange(TextView& view) override
    {
        // QString counts UTF-16 units, so a character outside the basic plane, such as most emoji,
        // counts as two.
        m_status->setText(localizedString("%1 characters of notes").arg(view.text().size()));
    }
    void textViewDidEndEditing(TextView& view) override { view.flashScrollIndicators(); }

private:
    void keyboardWillToggle(const Notification& n)
    {
        const bool showing = n.name == UIKeyboardWillShowNotification;
        const QRectF keyboard = n.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
        // The keyboard's top edge in this view; the panel sits on it, lifted while typing.
        const qreal top = view()->convertPointFromWindow(keyboard.topLeft()).y();
        // A keyboard that has gone away can have its top edge below this view; the limit keeps the
        // panel at the view's bottom in that case.
        const qreal bottom = std::min(top, view()->bounds().height());
        // In a view 416 high, a keyboard with its top at 200 puts the panel at 200 - 40 - 40 =
        // 120, which leaves a 40-point gap above the keys. Once hidden, it returns to 416 - 40 =
        // 376, where viewDidLoad first placed it.
        m_panel->setFrame(QRectF(0, bottom - 40 - (showing ? 40 : 0), 320, 40));
        m_panel->setText(localizedString(showing ? "Keyboard shown" : "Keyboard hidden"));
    }

    // These are null until viewDidLoad has run; the delegate and keyboard callbacks use them
    // unchecked, which works because they are hooked up there too.
    TextField* m_name = nullptr;
    TextField* m_hex = nullptr;
    View* m_swatch = nullptr;
    HintTextView* m_notes = nullptr;
    Label* m_status = nullptr;
    Label* m_panel = nullptr;
};

const gallery::PageRegistrar registrar("Text field and text view", 40, [] { return new TextPage; });

} // namespace
