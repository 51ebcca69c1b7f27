#pragma once

#include "Control.h"
#include "Keyboard.h"
#include "Label.h"

#include <QFont>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QInputMethodEvent;

namespace platform {

class TextField;

// Posted with the field as object after each change the user makes.
inline const QString UITextFieldTextDidChangeNotification = QStringLiteral("UITextFieldTextDidChangeNotification");

// A text field's delegate. Every method has the toolkit's default answer.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // Asked before every change the user makes: typing, deleting, pasting, cutting, clearing.
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const QString& /*replacementString*/) { return true; }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// A one-line editable text. Editing begins with a tap or becomeFirstResponder and ends with Return
// (when the delegate agrees), resignFirstResponder or another editor taking the keyboard; the
// keyboard notifications are posted around it. Keys arrive as Qt key events while the field has
// the keyboard focus.
class TextField : public Control, public KeyboardResponder {
    Q_OBJECT
public:
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };
    enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress };
    enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
    enum class AutocapitalizationType { None, Words, Sentences, AllCharacters };
    enum class AutocorrectionType { Default, No, Yes };

    explicit TextField(QWidget* parent = nullptr);
    explicit TextField(const QRectF& frame, QWidget* parent = nullptr);
    ~TextField() override;

    // Setting the text in code asks nobody and sends nothing.
    QString text() const { return m_text; }
    void setText(const QString& text);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder);

    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    Color textColor() const { return m_textColor; }
    void setTextColor(const Color& c);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment a);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);

    ViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(ViewMode mode);
    bool clearsOnBeginEditing() const { return m_clearsOnBeginEditing; }
    void setClearsOnBeginEditing(bool on) { m_clearsOnBeginEditing = on; }

    // The field takes ownership of the views it is given.
    View* leftView() const { return m_leftView; }
    void setLeftView(View* view);
    ViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(ViewMode mode);
    View* rightView() const { return m_rightView; }
    void setRightView(View* view);
    ViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(ViewMode mode);

    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool on);
    qreal minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(qreal size);
    // The font the text is drawn with now, after any shrinking.
    QFont fontForDrawing() const;

    // Kept for the screens that set them; a desktop keyboard has one layout.
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType t) { m_keyboardType = t; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType t) { m_returnKeyType = t; }
    AutocapitalizationType autocapitalizationType() const { return m_autocapitalization; }
    void setAutocapitalizationType(AutocapitalizationType t) { m_autocapitalization = t; }
    AutocorrectionType autocorrectionType() const { return m_autocorrection; }
    void setAutocorrectionType(AutocorrectionType t) { m_autocorrection = t; }
    bool enablesReturnKeyAutomatically() const { return m_enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool on) { m_enablesReturnKeyAutomatically = on; }
    // Shows bullets and refuses copying.
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool on);

    TextFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_editing; }
    bool isFirstResponder() const { return m_editing; }
    bool canBecomeFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder() override;

    // The caret and selection, in the field's text.
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);

    // Editing operations as the keys perform them; each asks the delegate first and answers whether
    // the change was made.
    bool insertText(const QString& text);
    bool deleteBackward();
    bool deleteForward();
    bool paste();
    bool cut();
    void copy() const;
    // The clear button's action: asks textFieldShouldClear, then the change.
    bool clearText();

    // Geometry, overridable, in the field's coordinates.
    virtual QRectF borderRectForBounds(const QRectF& bounds) const;
    virtual QRectF textRectForBounds(const QRectF& bounds) const;
    virtual QRectF placeholderRectForBounds(const QRectF& bounds) const;
    virtual QRectF editingRectForBounds(const QRectF& bounds) const;
    virtual QRectF clearButtonRectForBounds(const QRectF& bounds) const;
    virtual QRectF leftViewRectForBounds(const QRectF& bounds) const;
    virtual QRectF rightViewRectForBounds(const QRectF& bounds) const;
    bool isClearButtonShown() const;

    virtual void drawTextInRect(QPainter& painter, const QRectF& rect);
    virtual void drawPlaceholderInRect(QPainter& painter, const QRectF& rect);
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void layoutSubviews() override;

    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void cancelTracking() override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool replace(TextRange range, const QString& replacement);
    QString displayText() const;
    int positionForX(qreal x) const;
    bool viewShown(ViewMode mode) const;
    void updateSideViews();

    QString m_text;
    QString m_placeholder;
    QFont m_font;
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    BorderStyle m_borderStyle = BorderStyle::None;
    ViewMode m_clearButtonMode = ViewMode::Never;
    bool m_clearsOnBeginEditing = false;
    QPointer<View> m_leftView, m_rightView;
    ViewMode m_leftViewMode = ViewMode::Never, m_rightViewMode = ViewMode::Never;
    bool m_adjustsFontSize = false;
    qreal m_minimumFontSize = 0;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    AutocapitalizationType m_autocapitalization = AutocapitalizationType::Sentences;
    AutocorrectionType m_autocorrection = AutocorrectionType::Default;
    bool m_enablesReturnKeyAutomatically = false;
    bool m_secure = false;
    TextFieldDelegate* m_delegate = nullptr;
    bool m_editing = false;
    int m_cursor = 0;  // caret position
    int m_anchor = 0;  // other end of the selection
    qreal m_scroll = 0; // horizontal scroll of long text while editing
    bool m_touchOnClearButton = false;
    bool m_selectingByDrag = false;
};

} // namespace platform
