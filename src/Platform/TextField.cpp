/*
 * Implements a one-line text input control that does its own layout, drawing, caret, selection and
 * touch handling. Typed, committed, pasted, cut and cleared text passes through replace(), which
 * asks the delegate, edits m_text and then reports the change; setText() changes the text without
 * asking or reporting. m_cursor and m_anchor are UTF-16 indices into m_text, and the text between
 * them is the selection. m_editing is switched by becomeFirstResponder() and
 * resignFirstResponder(), and decides which side views show and how the text is drawn. Painting
 * sets m_scroll, which hit testing then uses to turn an x into a text position. Delegates and
 * action handlers may destroy the field or change its state, so several methods watch themselves
 * through a QPointer and test it after such a call.
 */
#include "TextField.h"

#include "NotificationCenter.h"
#include "PropertyList.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr qreal kClearButton = 19;
constexpr Color kPlaceholder(0.7f, 0.7f, 0.7f, 1.0f);
constexpr Color kCaret(0.26f, 0.42f, 0.95f, 1.0f);
constexpr Color kSelection(0.70f, 0.80f, 0.98f, 1.0f);
constexpr QChar kBullet(0x2022);

qreal padding(TextField::BorderStyle s)
{
    switch (s) {
    case TextField::BorderStyle::None: return 0;
    case TextField::BorderStyle::Line: return 3;
    case TextField::BorderStyle::Bezel: return 4;
    case TextField::BorderStyle::RoundedRect: return 7;
    }
    return 0;
}

// A single line of laid-out text: caret positions and hit testing.
struct OneLine {
    // line is only a handle into layout, so it can be used just as long as this layout exists.
    QTextLayout layout;
    QTextLine line;
    OneLine(const QString& text, const QFont& font) : layout(text, font)
    {
        layout.beginLayout();
        line = layout.createLine();
        // The huge width keeps the text from wrapping, so one line holds all of it and the real
        // width is read back from naturalTextWidth().
        if (line.isValid()) line.setLineWidth(1e7);
        layout.endLayout();
    }
    qreal width() const { return line.isValid() ? line.naturalTextWidth() : 0; }
    qreal x(int pos) const { return line.isValid() ? line.cursorToX(pos) : 0; }
    int position(qreal x) const { return line.isValid() ? line.xToCursor(x) : 0; }
};

// Line breaks become spaces; control characters and the like, which no saved document can hold,
// are dropped as they are typed or pasted.
QString singleLine(QString s)
{
    // The pair goes first so that it becomes one space: "a\r\nb" gives "a b", where replacing the
    // two characters singly would give two spaces.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return PropertyList::textXmlCanHold(s);
}
} // namespace

TextField::TextField(QWidget* parent) : Control(parent)
{
    m_font = systemFontOfSize(12);
    QWidget::setFont(m_font);
    // The field takes keyboard focus from a click or from setFocus(), not from tabbing.
    setFocusPolicy(Qt::ClickFocus);
    // Qt sends input method events only to widgets with this attribute.
    setAttribute(Qt::WA_InputMethodEnabled);
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

TextField::TextField(const QRectF& frame, QWidget* parent) : TextField(parent)
{
    setFrame(frame);
}

TextField::~TextField()
{
    // A field destroyed while editing does not go through resignFirstResponder(), so Keyboard,
    // which it claimed, is told here.
    if (m_editing) Keyboard::responderDestroyed(this);
}

// Replaces the text from code: the delegate is not asked, and no change event or notification goes
// out. The old caret and scroll could lie beyond the new text, so the caret goes to the end and
// the scroll starts over. The side views are updated because the clear button, which hides the
// right view, shows only when there is text.
void TextField::setText(const QString& text)
{
    m_text = singleLine(text);
    m_cursor = m_anchor = int(m_text.size());
    m_scroll = 0;
    updateSideViews();
    update();
}

void TextField::setPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    update();
}

void TextField::setFont(const QFont& font)
{
    m_font = font;
    QWidget::setFont(font);
    update();
}

void TextField::setTextColor(const Color& c)
{
    m_textColor = c;
    update();
}

void TextField::setTextAlignment(TextAlignment a)
{
    m_alignment = a;
    update();
}

void TextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    // The inset of the side views depends on the border style, so they must be placed again.
    layoutSubviews();
    update();
}

void TextField::setClearButtonMode(ViewMode mode)
{
    m_clearButtonMode = mode;
    update();
}

// The field owns the view: the one it replaces is deleted on a later turn of the event loop, so
// callers must not keep using it. Passing nullptr just removes the present view, and passing the
// same view again does nothing, which keeps it from being deleted.
void TextField::setLeftView(View* view)
{
    if (m_leftView == view) return;
    if (m_leftView) m_leftView->deleteLater();
    m_leftView = view;
    if (view) addSubview(view);
    updateSideViews();
}

void TextField::setLeftViewMode(ViewMode mode)
{
    m_leftViewMode = mode;
    updateSideViews();
}

void TextField::setRightView(View* view)
{
    if (m_rightView == view) return;
    if (m_rightView) m_rightView->deleteLater();
    m_rightView = view;
    if (view) addSubview(view);
    updateSideViews();
}

void TextField::setRightViewMode(ViewMode mode)
{
    m_rightViewMode = mode;
    updateSideViews();
}

void TextField::setAdjustsFontSizeToFitWidth(bool on)
{
    m_adjustsFontSize = on;
    update();
}

void TextField::setMinimumFontSize(qreal size)
{
    // A negative, infinite or NaN size becomes 0.
    m_minimumFontSize = std::isfinite(size) ? std::max<qreal>(0, size) : 0;
    update();
}

void TextField::setSecureTextEntry(bool on)
{
    m_secure = on;
    update();
}

QString TextField::displayText() const
{
    // One bullet stands for each UTF-16 unit, not for each visible character, so the shown string
    // is as long as m_text and a caret index means the same in both. A character made of a
    // surrogate pair therefore shows as two bullets.
    return m_secure ? QString(m_text.size(), kBullet) : m_text;
}

QFont TextField::fontForDrawing() const
{
    // Without text there is nothing to fit, so the full font is kept; drawRect() uses m_font for
    // the caret of an empty field too.
    if (!m_adjustsFontSize || m_text.isEmpty()) return m_font;
    return fontShrunkToFit(displayText(), m_font, textRectForBounds(bounds()).width(), m_minimumFontSize);
}

bool TextField::viewShown(ViewMode mode) const
{
    switch (mode) {
    case ViewMode::Never: return false;
    case ViewMode::WhileEditing: return m_editing;
    case ViewMode::UnlessEditing: return !m_editing;
    case ViewMode::Always: return true;
    }
    return false;
}

bool TextField::isClearButtonShown() const
{
    return !m_text.isEmpty() && viewShown(m_clearButtonMode);
}

// Brings the side views in line with the text and the editing state. Hidden views stay children of
// the field and keep their size, so showing one again needs no setup.
void TextField::updateSideViews()
{
    if (m_leftView) m_leftView->setHidden(!viewShown(m_leftViewMode));
    // The clear button takes the right view's place while it shows.
    if (m_rightView) m_rightView->setHidden(!viewShown(m_rightViewMode) || isClearButtonShown());
    layoutSubviews();
    update();
}

void TextField::layoutSubviews()
{
    const QRectF b = bounds();
    // The rectangles take their size from the view's present frame, so this only moves the views
    // and may be repeated without resizing them.
    if (m_leftView) m_leftView->setFrame(leftViewRectForBounds(b));
    if (m_rightView) m_rightView->setFrame(rightViewRectForBounds(b));
}

QRectF TextField::borderRectForBounds(const QRectF& bounds) const
{
    return bounds;
}

QRectF TextField::leftViewRectForBounds(const QRectF& b) const
{
    if (!m_leftView) return QRectF();
    const QSizeF s = m_leftView->frame().size();
    const qreal x = m_borderStyle == BorderStyle::RoundedRect ? 6 : padding(m_borderStyle);
    return QRectF(b.left() + x, b.center().y() - s.height() / 2, s.width(), s.height());
}

QRectF TextField::rightViewRectForBounds(const QRectF& b) const
{
    if (!m_rightView) return QRectF();
    const QSizeF s = m_rightView->frame().size();
    const qreal x = m_borderStyle == BorderStyle::RoundedRect ? 6 : padding(m_borderStyle);
    return QRectF(b.right() - x - s.width(), b.center().y() - s.height() / 2, s.width(), s.height());
}

QRectF TextField::clearButtonRectForBounds(const QRectF& b) const
{
    // In a rounded field 200 wide starting at 0, the button runs from 200 - 5 - 19 = 176 to 195.
    const qreal right = m_borderStyle == BorderStyle::None ? 0 : 5;
    return QRectF(b.right() - right - kClearButton, b.center().y() - kClearButton / 2, kClearButton, kClearButton);
}

// The room left for text between the border padding and whatever shows at the sides, with a gap of
// 4. In a rounded field 200 wide, a left view 16 wide covers 6 to 22, so text starts at max(7, 26)
// = 26; a clear button starting at 176 ends it at min(193, 172) = 172. The clear button is tested
// before the right view because the two never take room together. Width and height stop at 0 when
// the field is too small.
QRectF TextField::textRectForBounds(const QRectF& b) const
{
    const qreal pad = padding(m_borderStyle);
    qreal left = b.left() + pad, right = b.right() - pad;
    if (m_leftView && viewShown(m_leftViewMode)) left = std::max(left, leftViewRectForBounds(b).right() + 4);
    if (isClearButtonShown()) right = std::min(right, clearButtonRectForBounds(b).left() - 4);
    else if (m_rightView && viewShown(m_rightViewMode)) right = std::min(right, rightViewRectForBounds(b).left() - 4);
    const qreal vpad = m_borderStyle == BorderStyle::None ? 0 : 2;
    return QRectF(left, b.top() + vpad, std::max<qreal>(0, right - left), std::max<qreal>(0, b.height() - 2 * vpad));
}

QRectF TextField::placeholderRectForBounds(const QRectF& b) const
{
    return textRectForBounds(b);
}

QRectF TextField::editingRectForBounds(const QRectF& b) const
{
    return textRectForBounds(b);
}

bool TextField::canBecomeFirstResponder() const
{
    return isEnabled();
}

// Starts editing: the delegate may refuse, then Keyboard may refuse, and only after both is any
// state changed. Returns true at once if the field is already editing. The delegate hears of the
// start before the control event goes out.
bool TextField::becomeFirstResponder()
{
    if (m_editing) return true;
    if (!canBecomeFirstResponder()) return false;
    QPointer<TextField> self(this);
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(*this)) return false;
    // The delegate may have destroyed the field or started editing itself; in the second case the
    // work is already done and counts as success.
    if (!self || m_editing) return self && m_editing;
    if (!Keyboard::claim(this)) return false;
    if (!self) return false;
    m_editing = true;
    // The text is emptied before the caret is set, so that the caret cannot point past the end.
    // This clearing does not go through replace(), so no change is reported.
    if (m_clearsOnBeginEditing) m_text.clear();
    m_cursor = m_anchor = int(m_text.size());
    setFocus(Qt::OtherFocusReason);
    updateSideViews();
    if (m_delegate) m_delegate->textFieldDidBeginEditing(*this);
    if (!self) return true;
    sendActionsForControlEvents(EventEditingDidBegin);
    if (!self) return true;
    // A handler above may already have ended the editing again, and then the start must not be
    // announced.
    if (m_editing) Keyboard::didBegin(this, this);
    return true;
}

// Ends editing unless the delegate refuses, in which case nothing changes. A field that is not
// editing returns true, so calling this twice does no harm.
bool TextField::resignFirstResponder()
{
    if (!m_editing) return true;
    QPointer<TextField> self(this);
    if (m_delegate && !m_delegate->textFieldShouldEndEditing(*this)) return false;
    if (!self || !m_editing) return true;
    // Cleared before focus is given up and before the callbacks run, so a nested call returns at
    // the top instead of ending the editing twice.
    m_editing = false;
    // Drops the selection but keeps the caret.
    m_anchor = m_cursor;
    m_scroll = 0;
    if (hasFocus()) clearFocus();
    updateSideViews();
    if (m_delegate) m_delegate->textFieldDidEndEditing(*this);
    if (!self) return true;
    sendActionsForControlEvents(EventEditingDidEnd);
    if (!self) return true;
    Keyboard::didEnd(this, this);
    return true;
}

TextRange TextField::selectedRange() const
{
    const int a = std::min(m_cursor, m_anchor), b = std::max(m_cursor, m_anchor);
    return TextRange{a, b - a};
}

// Clamps the range to the text and puts the anchor at its start and the caret at its end. The end
// is counted from the location as passed: location -2 with length 5 selects 0 to 3, not 0 to 5. A
// negative length counts as 0.
void TextField::setSelectedRange(TextRange range)
{
    const int n = int(m_text.size());
    // Never between the two halves of a character outside the basic plane.
    auto snap = [this, n](int pos) {
        if (pos > 0 && pos < n && m_text.at(pos).isLowSurrogate() && m_text.at(pos - 1).isHighSurrogate()) --pos;
        return pos;
    };
    // With "a" followed by one surrogate pair the length is 3 and index 2 lies inside the pair.
    // Location 2 with length 1 snaps the start back to 1 while the end stays 3, so the whole
    // character is selected.
    const int a = snap(std::clamp(range.location, 0, n));
    const int b = snap(std::clamp(range.location + std::max(0, range.length), a, n));
    m_anchor = a;
    m_cursor = b;
    update();
}

// The common path for edits by the user. Returns false, with the text untouched, when the delegate
// refuses or the field is destroyed while asking; true means the edit was made, even if a handler
// destroyed the field afterwards.
bool TextField::replace(TextRange range, const QString& replacement)
{
    const int n = int(m_text.size());
    range.location = std::clamp(range.location, 0, n);
    // The length is cut to what follows the location: in "hello", location 3 with length 10
    // becomes length 2, and the delegate sees that corrected range.
    range.length = std::clamp(range.length, 0, n - range.location);
    QPointer<TextField> self(this);
    if (m_delegate && !m_delegate->shouldChangeCharactersInRange(*this, range, replacement)) return false;
    if (!self) return false;
    // The delegate may have changed the text while it was asked.
    const int now = int(m_text.size());
    // If "hello" was shortened to four characters meanwhile, a range at 3 of length 2 becomes 3 of
    // length 1.
    range.location = std::min(range.location, now);
    range.length = std::min(range.length, now - range.location);
    m_text.replace(range.location, range.length, replacement);
    // The caret lands just after the new text: replacing 3 characters at 1 with "ipp" puts it at
    // 4.
    m_cursor = m_anchor = range.location + int(replacement.size());
    // The first or last character coming or going can show or hide the clear button, and with it
    // the right view.
    updateSideViews();
    sendActionsForControlEvents(EventEditingChanged);
    if (!self) return true;
    NotificationCenter::defaultCenter().postNotification(UITextFieldTextDidChangeNotification, this);
    return true;
}

bool TextField::insertText(const QString& text)
{
    const QString clean = singleLine(text);
    // Text with nothing left after cleaning must not reach replace(), where it would delete the
    // selection.
    if (clean.isEmpty()) return false;
    return replace(selectedRange(), clean);
}

// Deletes the selection, or else the character before the caret. Returns false at the start of the
// text or if the delegate refuses.
bool TextField::deleteBackward()
{
    TextRange r = selectedRange();
    if (r.length == 0) {
        if (m_cursor <= 0) return false;
        int len = 1;
        // A surrogate pair goes as a whole, since removing one half would leave an invalid
        // character.
        if (m_cursor >= 2 && m_text.at(m_cursor - 1).isLowSurrogate() && m_text.at(m_cursor - 2).isHighSurrogate()) len = 2;
        r = TextRange{m_cursor - len, len};
    }
    return replace(r, QString(""));
}

// The mirror of deleteBackward(): the selection, or else the character after the caret, again
// taking both halves of a pair.
bool TextField::deleteForward()
{
    TextRange r = selectedRange();
    if (r.length == 0) {
        if (m_cursor >= m_text.size()) return false;
        int len = 1;
        if (m_cursor + 1 < m_text.size() && m_text.at(m_cursor).isHighSurrogate() && m_text.at(m_cursor + 1).isLowSurrogate()) len = 2;
        r = TextRange{m_cursor, len};
    }
    return replace(r, QString(""));
}

bool TextField::paste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    const QString text = singleLine(clipboard->text());
    if (text.isEmpty()) return false;
    return replace(selectedRange(), text);
}

void TextField::copy() const
{
    const TextRange r = selectedRange();
    // A secure field gives nothing to the clipboard, and without a selection the clipboard keeps
    // what it has.
    if (m_secure || r.length == 0) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(m_text.mid(r.location, r.length));
}

bool TextField::cut()
{
    const TextRange r = selectedRange();
    if (m_secure || r.length == 0) return false;
    // Copied out first because replace() removes it from m_text. The clipboard is written only
    // once the edit went through, so a refused cut leaves it unchanged, and that last step uses
    // only the local copy, since a handler may have destroyed the field.
    const QString piece = m_text.mid(r.location, r.length);
    if (!replace(r, QString(""))) return false;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(piece);
    return true;
}

// The delegate is asked twice: whether the field may be cleared, and then, inside replace(),
// whether the characters may change. Either answer can stop it.
bool TextField::clearText()
{
    if (m_text.isEmpty()) return false;
    QPointer<TextField> self(this);
    if (m_delegate && !m_delegate->textFieldShouldClear(*this)) return false;
    if (!self) return false;
    return replace(TextRange{0, int(m_text.size())}, QString(""));
}

void TextField::keyPressEvent(QKeyEvent* e)
{
    if (!m_editing) return Control::keyPressEvent(e);
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Moves the caret within the text. With Shift the anchor stays put, so the selection grows or
    // shrinks; without it the anchor follows and the selection is dropped.
    auto moveTo = [&](int pos) {
        m_cursor = std::clamp(pos, 0, int(m_text.size()));
        if (!shift) m_anchor = m_cursor;
        update();
    };
    if (e->matches(QKeySequence::Paste)) { paste(); return; }
    if (e->matches(QKeySequence::Copy)) { copy(); return; }
    if (e->matches(QKeySequence::Cut)) { cut(); return; }
    if (e->matches(QKeySequence::SelectAll)) { m_anchor = 0; m_cursor = int(m_text.size()); update(); return; }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The delegate can veto the rest of Return. Otherwise the exit event goes out first and
        // editing ends after it, unless a handler destroyed the field or ended the editing
        // already.
        QPointer<TextField> self(this);
        const bool ok = m_delegate ? m_delegate->textFieldShouldReturn(*this) : true;
        if (!self || !ok) return;
        sendActionsForControlEvents(EventEditingDidEndOnExit);
        if (self && m_editing) resignFirstResponder();
        return;
    }
    case Qt::Key_Backspace: deleteBackward(); return;
    case Qt::Key_Delete: deleteForward(); return;
    case Qt::Key_Left: {
        const TextRange r = selectedRange();
        // Without Shift, an arrow key first collapses a selection to its edge on that side: with 2
        // to 5 selected, Left goes to 2 and Right to 5. Otherwise the caret steps one character,
        // which is two units for a surrogate pair.
        if (!shift && r.length) moveTo(r.location);
        else moveTo(m_cursor - ((m_cursor >= 2 && m_text.at(m_cursor - 1).isLowSurrogate()) ? 2 : 1));
        return;
    }
    case Qt::Key_Right: {
        const TextRange r = selectedRange();
        if (!shift && r.length) moveTo(r.location + r.length);
        else moveTo(m_cursor + ((m_cursor < m_text.size() && m_text.at(m_cursor).isHighSurrogate()) ? 2 : 1));
        return;
    }
    case Qt::Key_Home:
    case Qt::Key_Up: moveTo(0); return;
    case Qt::Key_End:
    case Qt::Key_Down: moveTo(int(m_text.size())); return;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    // Ignored so that Qt offers these keys to the parent widget.
    case Qt::Key_Backtab: e->ignore(); return;
    default: break;
    }
    const QString t = e->text();
    // Surrogates are let through by name because isPrint() judges one UTF-16 unit at a time and
    // does not count half a pair as printable.
    const bool printable = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
    if (printable && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        insertText(t);
        return;
    }
    e->ignore();
}

void TextField::inputMethodEvent(QInputMethodEvent* e)
{
    // Only committed text is taken; a composition in progress leaves the field as it is.
    if (m_editing && !e->commitString().isEmpty()) insertText(e->commitString());
    e->accept();
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return m_editing;
    // The input method is not given the text of a secure field, and the hints below ask it to hide
    // input and not to predict words.
    case Qt::ImSurroundingText: return m_secure ? QString() : m_text;
    case Qt::ImCursorPosition: return m_cursor;
    case Qt::ImAnchorPosition: return m_anchor;
    case Qt::ImHints: return int(m_secure ? Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText : Qt::ImhNone);
    default: return Control::inputMethodQuery(query);
    }
}

bool TextField::beginTracking(const Touch& touch)
{
    const QPointF p = touch.locationInView(this);
    // The touch area is 4 larger on each side than the button, 27 by 27 in place of 19 by 19.
    // endTracking() tests the same area, so the finger must go down and come up on it to clear the
    // text.
    m_touchOnClearButton = isClearButtonShown() && clearButtonRectForBounds(bounds()).adjusted(-4, -4, 4, 4).contains(p);
    // While editing, a finger on the text places the caret and a drag selects from there.
    m_selectingByDrag = m_editing && !m_touchOnClearButton;
    if (m_selectingByDrag) {
        m_cursor = m_anchor = positionForX(p.x());
        update();
    }
    return true;
}

bool TextField::continueTracking(const Touch& touch)
{
    if (m_selectingByDrag && m_editing) {
        // Only the caret follows the finger; the anchor stays where the touch began, which makes
        // the selection.
        m_cursor = positionForX(touch.locationInView(this).x());
        update();
    }
    return true;
}

void TextField::endTracking(const Touch& touch)
{
    const QPointF p = touch.locationInView(this);
    const bool selecting = m_selectingByDrag;
    m_selectingByDrag = false;
    // A drag selection ends wherever the finger lifts, even outside the field, so this comes
    // before the bounds check.
    if (selecting && m_editing) {
        m_cursor = positionForX(p.x());
        update();
        return;
    }
    if (!bounds().contains(p)) return;
    if (m_touchOnClearButton && clearButtonRectForBounds(bounds()).adjusted(-4, -4, 4, 4).contains(p)) {
        QPointer<TextField> self(this);
        clearText();
        if (self && !m_editing) becomeFirstResponder();
        return;
    }
    if (!m_editing) {
        if (!becomeFirstResponder()) return;
    }
    // The position is worked out only now because starting to edit may empty the text or change
    // which side views take room.
    m_cursor = m_anchor = positionForX(p.x());
    update();
}

void TextField::cancelTracking()
{
    m_selectingByDrag = false;
}

// Turns an x in the field's coordinates into an index in the text. It must use the same font,
// shown string and origin as drawTextInRect(), or the caret would land beside the finger. For
// centred text 86 wide in a rectangle from 7 and 186 wide, the origin is 7 + 50 = 57, so a touch
// at 60 is looked up at 3 within the line.
int TextField::positionForX(qreal x) const
{
    const QRectF r = editingRectForBounds(bounds());
    const QFont font = fontForDrawing();
    OneLine line(displayText(), font);
    qreal origin = r.left() - m_scroll;
    if (line.width() < r.width()) {
        if (m_alignment == TextAlignment::Center) origin = r.left() + (r.width() - line.width()) / 2;
        else if (m_alignment == TextAlignment::Right) origin = r.right() - line.width();
    }
    return std::clamp(line.position(x - origin), 0, int(m_text.size()));
}

void TextField::drawPlaceholderInRect(QPainter& p, const QRectF& rect)
{
    p.setPen(kPlaceholder.toQColor());
    // The limit of one line with tail truncation matches how text at rest is drawn.
    TextDrawing{m_placeholder, m_font, m_alignment, 1, LineBreakMode::TailTruncation}.draw(p, rect);
}

void TextField::drawTextInRect(QPainter& p, const QRectF& rect)
{
    const QFont font = fontForDrawing();
    const QString shown = displayText();
    const QFontMetricsF fm(font);
    OneLine line(shown, font);
    const qreal width = line.width();
    // Centres the line's height and then goes down by the ascent: in a height of 26, with ascent
    // 11 and descent 3, the baseline is 6 + 11 = 17 below the top.
    const qreal baseline = rect.top() + (rect.height() - fm.height()) / 2 + fm.ascent();

    if (!m_editing) {
        // At rest a text too long for the field is truncated at its end.
        p.setPen(m_textColor.toQColor());
        TextDrawing{shown, font, m_alignment, 1, LineBreakMode::TailTruncation}.draw(p, rect);
        return;
    }

    // Editing: keep the caret in view by scrolling the line.
    const qreal caret = line.x(m_cursor);
    if (width <= rect.width()) {
        m_scroll = 0;
    } else {
        // Scrolls just enough to show the caret. With text 300 wide in a width of 200 and the
        // caret at 260, 260 is beyond 199, so the scroll becomes 61 and the caret shows at 199. If
        // the caret then goes to 40, it would lie left of the edge, and the scroll becomes 40.
        if (caret - m_scroll > rect.width() - 1) m_scroll = caret - rect.width() + 1;
        if (caret - m_scroll < 0) m_scroll = caret;
        // The upper limit is one more than the overflow, here 101, which is just what a caret at
        // the very end, 300, needs. It also pulls the scroll back after text was deleted.
        m_scroll = std::clamp<qreal>(m_scroll, 0, width - rect.width() + 1);
    }
    qreal origin = rect.left() - m_scroll;
    if (width < rect.width()) {
        if (m_alignment == TextAlignment::Center) origin = rect.left() + (rect.width() - width) / 2;
        else if (m_alignment == TextAlignment::Right) origin = rect.right() - width;
    }
    p.save();
    // The clip hides scrolled-out text but leaves a little room at both ends, so that the caret, 2
    // wide, is not cut off at the edges.
    p.setClipRect(rect.adjusted(-1, 0, 2, 0));
    const TextRange sel = selectedRange();
    if (sel.length > 0) {
        const qreal a = line.x(sel.location), b = line.x(sel.location + sel.length);
        // Painted before the text, which would otherwise be covered.
        p.fillRect(QRectF(origin + a, baseline - fm.ascent(), b - a, fm.height()), kSelection.toQColor());
    }
    p.setFont(font);
    p.setPen(m_textColor.toQColor());
    p.drawText(QPointF(origin, baseline), shown);
    p.fillRect(QRectF(std::round(origin + caret), baseline - fm.ascent(), 2, fm.height()), kCaret.toQColor());
    p.restore();
}

void TextField::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds();
    const QRectF border = borderRectForBounds(b);
    p.save();
    switch (m_borderStyle) {
    case BorderStyle::None: break;
    case BorderStyle::Line:
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(Qt::NoBrush);
        // The inset of half a unit centres the pen, 1 wide, inside the border rectangle, so no
        // part of the stroke falls outside it.
        p.drawRect(border.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case BorderStyle::Bezel: {
        p.fillRect(border, Qt::white);
        const QRectF r = border.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        break;
    }
    case BorderStyle::RoundedRect:
        p.setPen(QPen(QColor(150, 150, 155), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(border.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        break;
    }
    // Set after the border is drawn, so a disabled field keeps a full-strength border while its
    // text, placeholder and clear button fade to half.
    if (!isEnabled()) p.setOpacity(p.opacity() * 0.5);

    if (m_text.isEmpty()) {
        if (!m_placeholder.isEmpty()) drawPlaceholderInRect(p, placeholderRectForBounds(b));
        // An empty field draws its own caret, since drawTextInRect() is not called. It stands
        // where the first character would go for the alignment; at the right it moves in by 2, its
        // own width, to stay inside the rectangle.
        if (m_editing) {
            const QRectF r = editingRectForBounds(b);
            const QFontMetricsF fm(m_font);
            qreal x = r.left();
            if (m_alignment == TextAlignment::Center) x = r.center().x();
            else if (m_alignment == TextAlignment::Right) x = r.right() - 2;
            p.fillRect(QRectF(std::round(x), r.center().y() - fm.height() / 2, 2, fm.height()), kCaret.toQColor());
        }
    } else {
        drawTextInRect(p, m_editing ? editingRectForBounds(b) : textRectForBounds(b));
    }

    if (isClearButtonShown()) {
        const QRectF c = clearButtonRectForBounds(b);
        // The button darkens only for a touch that began on it, not for one that began elsewhere
        // in the field.
        const bool pressed = isTracking() && m_touchOnClearButton && isHighlighted();
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? QColor(110, 110, 110) : QColor(178, 178, 178));
        p.drawEllipse(c);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        const qreal k = 4;
        p.drawLine(c.center() + QPointF(-k, -k), c.center() + QPointF(k, k));
        p.drawLine(c.center() + QPointF(-k, k), c.center() + QPointF(k, -k));
    }
    p.restore();
}

} // namespace platform
