/*
 * Scrolling multi-line text built on a child QTextEdit that lays out, wraps and selects, while the
 * view around it decides when editing happens. Keys, input method commits and mouse releases pass
 * through eventFilter before the editor sees them, so the delegate can refuse an edit before the
 * document changes. The editor's signals come back through the connections made in the
 * constructor, which move the caret, refresh the indicator and inform the delegate. m_editing
 * tells whether keys are taken, and m_settingText keeps restyling from being reported as a change
 * by the user.
 */
#include "TextView.h"

#include "Control.h"
#include "PropertyList.h"
#include "RunLoop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace platform {

// The scroll indicator: a thin dark bar along the right edge, over the text.
class TextView::Indicator : public View {
public:
    explicit Indicator(TextView* owner) : View(owner), m_owner(owner) { setUserInteractionEnabled(false); }
    // The bar's share of the height is the visible share of the text, and its place follows the
    // scroll offset. A view 100 high on text 400 high gets a bar 25 high; scrolled to 150 of a
    // possible 300, the bar starts at 37.5.
    void drawRect(QPainter& p, const QRectF&) override
    {
        const qreal total = m_owner->contentHeight();
        const qreal visible = m_owner->bounds().height();
        // Text that fits needs no bar, and leaving here also keeps total - visible above zero for
        // the division below.
        if (total <= visible || total <= 0) return;
        // At least 12 high, or very long text would shrink the bar to almost nothing.
        const qreal h = std::max<qreal>(12, visible * visible / total);
        const qreal y = (visible - h) * std::clamp<qreal>(m_owner->contentOffset() / (total - visible), 0, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 128));
        p.drawRoundedRect(QRectF(1, y + 1, 5, h - 2), 2.5, 2.5);
    }

private:
    TextView* m_owner;
};

// The insertion point while editing: drawn by the view itself, steady, in the toolkit's caret blue, so
// it shows whether or not the window has the system's focus (offscreen runs never do).
class TextView::Caret : public View {
public:
    static constexpr Color Blue = Color(0.26f, 0.42f, 0.95f, 1.0f);
    explicit Caret(TextView* owner) : View(owner), m_owner(owner)
    {
        setUserInteractionEnabled(false);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Follows the editor's cursor; shown only while editing without a selection.
    void place()
    {
        QTextEdit* editor = m_owner->m_editor;
        const bool shows = m_owner->m_editing && !editor->textCursor().hasSelection();
        if (!shows) {
            setHidden(true);
            return;
        }
        const QRect c = editor->cursorRect();
        // cursorRect answers in the viewport's coordinates, but the caret is a child of the outer
        // view, so the point is mapped first. Starting one to the left centres the bar: for x 40
        // it covers 39 to 41.
        const QPoint at = editor->viewport()->mapTo(m_owner, c.topLeft());
        setFrame(QRectF(at.x() - 1, at.y(), 2, std::max(1, c.height())));
        setHidden(false);
        // The editor is a sibling that fills the view, so the caret has to lie above it.
        raise();
    }
    void drawRect(QPainter& p, const QRectF&) override { p.fillRect(bounds(), Blue.toQColor()); }

private:
    TextView* m_owner;
};

TextView::TextView(QWidget* parent) : View(parent)
{
    m_font = systemFontOfSize(17);
    setBackgroundColor(Color::whiteColor());
    // On the manual clock (tests, headless runs) the caret must not blink by wall-clock time, or two
    // runs of one script would differ.
    if (RunLoop::main().isManualClock()) QGuiApplication::styleHints()->setCursorFlashTime(0);
    m_editor = new QTextEdit(this);
    m_editor->setFrameStyle(QFrame::NoFrame);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setAcceptRichText(false);
    m_editor->setUndoRedoEnabled(false); // undo would change the text behind the delegate's back
    m_editor->setAcceptDrops(false);
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAttribute(Qt::WA_TranslucentBackground);
    m_editor->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    // The view starts out not editing: the mouse can select text, but nothing can be typed until
    // becomeFirstResponder opens the editor.
    m_editor->setReadOnly(true);
    m_editor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_editor->installEventFilter(this);
    // A QTextEdit gets its mouse events at the viewport and its key events at the editor itself,
    // so the filter sits on both.
    m_editor->viewport()->installEventFilter(this);
    m_indicator = new Indicator(this);
    m_indicator->setHidden(true);
    m_editor->setCursorWidth(0); // the caret view draws the insertion point
    m_caret = new Caret(this);
    m_caret->setHidden(true);
    // Connected after both helper views exist, because these handlers use m_caret and m_indicator
    // unchecked and applyStyle below can already set them off.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, [this] { m_caret->place(); });
    connect(m_editor->document(), &QTextDocument::contentsChanged, this, [this] { contentsChanged(); });
    connect(m_editor, &QTextEdit::selectionChanged, this, [this] {
        m_caret->place();
        if (m_editing && m_delegate && !m_settingText) m_delegate->textViewDidChangeSelection(*this);
    });
    // The scroll bar is never displayed but still holds the scroll position, so its signal is what
    // moves the caret and the indicator along with the text.
    connect(m_editor->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_indicatorShown) m_indicator->update();
        m_caret->place();
    });
    applyStyle();
    layoutSubviews();
}

TextView::TextView(const QRectF& frame, QWidget* parent) : TextView(parent)
{
    setFrame(frame);
}

TextView::~TextView()
{
    // The delegate is neither asked nor told at this point; just the keyboard learns that its
    // responder is gone.
    if (m_editing) Keyboard::responderDestroyed(this);
    // The waiting task captures this view and must not run once the view is gone.
    if (m_indicatorShown) RunLoop::main().cancel(m_indicatorTask);
    // The editor goes first, while this view can still hear (and ignore) what it says on the way out.
    QObject::disconnect(m_editor->document(), nullptr, this, nullptr);
    QObject::disconnect(m_editor, nullptr, this, nullptr);
    QObject::disconnect(m_editor->verticalScrollBar(), nullptr, this, nullptr);
    m_editor->viewport()->removeEventFilter(this);
    m_editor->removeEventFilter(this);
    delete m_editor;
    m_editor = nullptr;
}

// The editor fills the view and the indicator takes a strip seven wide at the right edge. The
// caret is placed again because a new width can wrap the text differently and move the insertion
// point.
void TextView::layoutSubviews()
{
    const QRect r = QRect(QPoint(0, 0), size());
    m_editor->setGeometry(r);
    m_indicator->setFrame(QRectF(r.width() - 7, 0, 7, r.height()));
    m_indicator->raise();
    if (m_caret) m_caret->place();
}

void TextView::applyStyle()
{
    // Restyling is no change of the text.
    const bool wasSetting = m_settingText;
    // Merging block formats makes the document signal changed contents, which contentsChanged
    // would otherwise pass to the delegate.
    m_settingText = true;
    m_editor->setFont(m_font);
    m_editor->document()->setDefaultFont(m_font);
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Text, m_textColor.toQColor());
    // A transparent base lets what the view draws behind the editor show through.
    pal.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(pal);
    QTextOption option = m_editor->document()->defaultTextOption();
    option.setAlignment(m_alignment == TextAlignment::Center ? Qt::AlignHCenter
                        : m_alignment == TextAlignment::Right ? Qt::AlignRight
                                                              : Qt::AlignLeft);
    m_editor->document()->setDefaultTextOption(option);
    // Paragraphs already there take the alignment too.
    QTextCursor all(m_editor->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(option.alignment());
    all.mergeBlockFormat(block);
    // Put back rather than cleared: setText calls this with the flag already up and lowers it
    // itself.
    m_settingText = wasSetting;
}

// Nothing happens until the touch ends, so the other phases are left empty.
void TextView::touchesBegan(const TouchSet&) {}
void TextView::touchesMoved(const TouchSet&) {}
void TextView::touchesCancelled(const TouchSet&) {}

void TextView::touchesEnded(const TouchSet& touches)
{
    // Touches made from outside (scripts) reach the view rather than the editor; a tap starts editing.
    if (touches.empty() || m_editing || !m_editable) return;
    const QPointF p = touches.front().locationInView(this);
    // A touch that slid out of the view before lifting does not start editing.
    if (!bounds().contains(p)) return;
    // The spot is found before editing begins. A QTextCursor moves along with edits to its
    // document, so it stays meaningful if the delegate changes the text while being asked.
    const QTextCursor at = m_editor->cursorForPosition(m_editor->viewport()->mapFrom(this, p.toPoint()));
    if (becomeFirstResponder()) {
        QTextCursor c(m_editor->document());
        c.setPosition(at.position());
        m_editor->setTextCursor(c);
    }
}

QString TextView::text() const
{
    return m_editor->toPlainText();
}

// Replaces the whole text without asking shouldChangeTextInRange. The flag silences the signals
// from setPlainText and the restyling; the call at the end, made with the flag down, then reports
// the change to the delegate once if the view is editing.
void TextView::setText(const QString& text)
{
    m_settingText = true;
    m_editor->setPlainText(text);
    applyStyle();
    m_settingText = false;
    contentsChanged();
}

void TextView::contentsChanged()
{
    const bool empty = m_editor->document()->isEmpty();
    // Comparing with the last known state limits this redraw to the moments when the text turns
    // empty or stops being empty.
    if (empty != m_wasEmpty) {
        m_wasEmpty = empty;
        update(); // a placeholder drawn underneath shows or goes
    }
    if (m_indicatorShown) m_indicator->update();
    if (m_caret) m_caret->place();
    if (!m_settingText && m_editing && m_delegate) m_delegate->textViewDidChange(*this);
}

void TextView::setFont(const QFont& font)
{
    m_font = font;
    QWidget::setFont(font);
    applyStyle();
    update();
}

void TextView::setTextColor(const Color& c)
{
    m_textColor = c;
    applyStyle();
}

void TextView::setTextAlignment(TextAlignment a)
{
    m_alignment = a;
    applyStyle();
}

void TextView::setEditable(bool on)
{
    m_editable = on;
    if (!on && m_editing) resignFirstResponder();
}

// Starts editing in a fixed order: the delegate agrees, the keyboard is claimed, the editor opens,
// the delegate is told, the keyboard announces it. A refusal at either of the first two steps
// leaves the view as it was. Calling it while editing answers true and does nothing.
bool TextView::becomeFirstResponder()
{
    if (m_editing) return true;
    if (!m_editable) return false;
    // The delegate's code may delete this view, so self is checked after calls that can run it,
    // before a member is touched.
    QPointer<TextView> self(this);
    if (m_delegate && !m_delegate->textViewShouldBeginEditing(*this)) return false;
    // The delegate may itself have started editing while being asked; then the work is done and
    // the answer is true.
    if (!self || m_editing) return self && m_editing;
    if (!Keyboard::claim(this)) return false;
    if (!self) return false;
    // Set before the focus moves, since eventFilter ignores the editor's keys while this is false.
    m_editing = true;
    m_editor->setReadOnly(false);
    m_editor->setTextInteractionFlags(Qt::TextEditorInteraction);
    m_editor->setFocus(Qt::OtherFocusReason);
    m_caret->place();
    if (m_delegate) m_delegate->textViewDidBeginEditing(*this);
    if (!self) return true;
    // Skipped if the delegate ended editing again from within textViewDidBeginEditing.
    if (m_editing) Keyboard::didBegin(this, this);
    return true;
}

// Ends editing unless the delegate refuses. It answers true when nothing is being edited, so
// callers can read true as "not editing any more". The delegate hears of the end before the
// keyboard does.
bool TextView::resignFirstResponder()
{
    if (!m_editing) return true;
    QPointer<TextView> self(this);
    if (m_delegate && !m_delegate->textViewShouldEndEditing(*this)) return false;
    if (!self || !m_editing) return true;
    m_editing = false;
    m_editor->setReadOnly(true);
    m_editor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (m_editor->hasFocus()) m_editor->clearFocus();
    m_caret->place();
    if (m_delegate) m_delegate->textViewDidEndEditing(*this);
    if (!self) return true;
    Keyboard::didEnd(this, this);
    return true;
}

// selectionStart is the smaller end whichever way the selection was dragged, so the length is
// never negative. Without a selection the range is the caret's position with length 0.
TextRange TextView::selectedRange() const
{
    const QTextCursor c = m_editor->textCursor();
    return TextRange{c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

void TextView::setSelectedRange(TextRange range)
{
    // characterCount includes the closing paragraph mark, hence the minus one. For "Hello" it is
    // 6, so n is 5, and a range at 3 of length 10 becomes 3 to 5, selecting "lo".
    const int n = m_editor->document()->characterCount() - 1;
    const int a = std::clamp(range.location, 0, std::max(0, n));
    const int b = std::clamp(range.location + std::max(0, range.length), a, std::max(0, n));
    QTextCursor c(m_editor->document());
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
}

// With no delegate set, changes are allowed.
bool TextView::allowChange(TextRange range, const QString& replacement)
{
    if (!m_delegate) return true;
    return m_delegate->shouldChangeTextInRange(*this, range, replacement);
}

bool TextView::insertText(const QString& raw)
{
    // Control characters and the like, which no saved document can hold, are dropped as typed or pasted.
    const QString text = PropertyList::textXmlCanHold(raw);
    // Nothing left after filtering means no change, and the delegate is not asked.
    if (text.isEmpty()) return false;
    const TextRange r = selectedRange();
    QPointer<TextView> self(this);
    if (!allowChange(r, text) || !self) return false;
    // The cursor is fetched after the delegate has answered. Inserting through it also replaces
    // whatever is selected.
    m_editor->textCursor().insertText(text);
    return true;
}

bool TextView::deleteBackward()
{
    QTextCursor c = m_editor->textCursor();
    TextRange r = selectedRange();
    if (r.length == 0) {
        // At the start of the text there is nothing to delete, so the delegate is not asked.
        if (c.position() == 0) return false;
        QTextCursor probe = c;
        // With no selection, the character before the caret is selected on a copy: at 3 in "abc"
        // the range is 2 with length 1. The step goes by whole characters, so one stored as a
        // surrogate pair gives length 2.
        probe.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        r = TextRange{probe.selectionStart(), probe.selectionEnd() - probe.selectionStart()};
        c = probe;
    }
    QPointer<TextView> self(this);
    if (!allowChange(r, QString("")) || !self) return false;
    c.removeSelectedText();
    // textCursor gave a copy, so the editor is handed the moved cursor back.
    m_editor->setTextCursor(c);
    return true;
}

// Answering true swallows an event and false lets the editor have it. Edits are carried out here
// through insertText, deleteBackward or allowChange and then swallowed, so the editor does not
// make them a second time.
bool TextView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && !m_editing && m_editable) {
            const QTextCursor at = m_editor->cursorForPosition(me->position().toPoint());
            if (becomeFirstResponder()) {
                QTextCursor c(m_editor->document());
                c.setPosition(at.position());
                m_editor->setTextCursor(c);
            }
        }
        // The editor still needs the release to finish a mouse selection.
        return false;
    }
    if (watched != m_editor || !m_editing) return View::eventFilter(watched, event);

    if (event->type() == QEvent::InputMethod) {
        auto* ie = static_cast<QInputMethodEvent*>(event);
        // Just committed text is inserted; text still being composed is swallowed with the event.
        if (!ie->commitString().isEmpty()) insertText(ie->commitString());
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const TextRange sel = selectedRange();
    if (e->matches(QKeySequence::Paste)) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard && !clipboard->text().isEmpty()) insertText(clipboard->text());
        return true;
    }
    if (e->matches(QKeySequence::Cut)) {
        // The editor's own cut changes the document directly, so the question is put to the
        // delegate first.
        if (sel.length > 0 && allowChange(sel, QString(""))) m_editor->cut();
        return true;
    }
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) return true;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: insertText(QStringLiteral("\n")); return true;
    case Qt::Key_Backspace: deleteBackward(); return true;
    case Qt::Key_Delete: {
        TextRange r = sel;
        QTextCursor c = m_editor->textCursor();
        if (r.length == 0) {
            QTextCursor probe = c;
            // At the end of the text the cursor cannot move, and the key is used up without
            // asking.
            if (!probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor)) return true;
            r = TextRange{probe.selectionStart(), probe.selectionEnd() - probe.selectionStart()};
            c = probe;
        }
        QPointer<TextView> self(this);
        if (allowChange(r, QString("")) && self) c.removeSelectedText();
        return true;
    }
    case Qt::Key_Tab: insertText(QStringLiteral("\t")); return true;
    default: break;
    }
    const QString t = e->text();
    // The halves of a surrogate pair do not count as printable on their own, so they are let
    // through by name; otherwise characters such as emoji could not be typed.
    const bool printable = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
    if (printable && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        insertText(t);
        return true;
    }
    // Movement and selection keys the editor handles itself; anything else that would edit is dropped.
    return false;
}

qreal TextView::contentOffset() const
{
    return m_editor->verticalScrollBar()->value();
}

void TextView::setContentOffset(qreal y)
{
    m_editor->verticalScrollBar()->setValue(int(y));
}

qreal TextView::contentHeight() const
{
    QTextDocument* doc = m_editor->document();
    // The height depends on where lines wrap, so the document is laid out at the viewport's width
    // before it is measured.
    doc->setTextWidth(m_editor->viewport()->width());
    return doc->size().height();
}

// Scrolls no further than needed. Caret rectangles are relative to the viewport: with a viewport
// 100 high, a margin of 4 and an end at 130, the bar moves by 35, which brings that end to 95.
void TextView::scrollRangeToVisible(TextRange range)
{
    const int n = std::max(0, m_editor->document()->characterCount() - 1);
    QTextCursor c(m_editor->document());
    c.setPosition(std::clamp(range.location, 0, n));
    const QRect start = m_editor->cursorRect(c);
    c.setPosition(std::clamp(range.location + std::max(0, range.length), 0, n));
    const QRect end = m_editor->cursorRect(c);
    const int viewH = m_editor->viewport()->height();
    const int margin = int(m_editor->document()->documentMargin());
    QScrollBar* bar = m_editor->verticalScrollBar();
    if (end.bottom() > viewH - margin) bar->setValue(bar->value() + end.bottom() - viewH + margin + 1);
    if (start.top() < margin) bar->setValue(bar->value() + start.top() - margin);
}

void TextView::flashScrollIndicators()
{
    if (contentHeight() <= bounds().height()) return;
    // A second flash restarts the period: flashes at 0 and 0.5 seconds hide the bar at 1.25, not
    // at 0.75.
    if (m_indicatorShown) RunLoop::main().cancel(m_indicatorTask);
    m_indicatorShown = true;
    m_indicator->setHidden(false);
    m_indicator->raise();
    m_indicator->update();
    m_indicatorTask = RunLoop::main().performAfterDelay(IndicatorFlashSeconds, this, [this] {
        m_indicatorShown = false;
        m_indicator->setHidden(true);
    });
}

} // namespace platform
