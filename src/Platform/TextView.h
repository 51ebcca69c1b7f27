#pragma once

#include "Keyboard.h"
#include "Label.h"
#include "View.h"

#include <QFont>
#include <QPointer>
#include <QString>

#include <cstdint>

class QTextEdit;

namespace platform {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    // Asked before every change the user makes.
    virtual bool shouldChangeTextInRange(TextView&, TextRange, const QString& /*replacementText*/) { return true; }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
};

// Scrolling multi-line text, editable unless told otherwise. Subclasses draw over the background in
// drawRect (the text lies above it, on a transparent layer): a placeholder drawn there shows while
// the text is empty, and the view redraws whenever the text turns empty or non-empty.
class TextView : public View, public KeyboardResponder {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    explicit TextView(const QRectF& frame, QWidget* parent = nullptr);
    ~TextView() override;

    QString text() const;
    virtual void setText(const QString& text);

    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    Color textColor() const { return m_textColor; }
    void setTextColor(const Color& c);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment a);

    bool isEditable() const { return m_editable; }
    void setEditable(bool on);

    TextViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextViewDelegate* delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_editing; }
    bool becomeFirstResponder();
    bool resignFirstResponder() override;

    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);

    // Edits as the keys make them: each asks the delegate first and answers whether it was made.
    bool insertText(const QString& text);
    bool deleteBackward();

    // Scrolling: the offset of the visible part, and the height of the whole text.
    qreal contentOffset() const;
    void setContentOffset(qreal y);
    qreal contentHeight() const;
    void scrollRangeToVisible(TextRange range);

    // Shows the scroll indicator for a moment, when the text is taller than the view.
    void flashScrollIndicators();
    bool isShowingScrollIndicators() const { return m_indicatorShown; }
    static constexpr double IndicatorFlashSeconds = 0.75;

    // The editor that lays out and edits the text (for geometry and focus).
    QTextEdit* editor() const { return m_editor; }

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Indicator;
    class Caret;
    bool allowChange(TextRange range, const QString& replacement);
    void applyStyle();
    void contentsChanged();

    QTextEdit* m_editor = nullptr;
    Indicator* m_indicator = nullptr;
    Caret* m_caret = nullptr;
    QFont m_font;
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_editable = true;
    bool m_editing = false;
    bool m_settingText = false;
    bool m_wasEmpty = true;
    bool m_indicatorShown = false;
    std::uint64_t m_indicatorTask = 0;
    TextViewDelegate* m_delegate = nullptr;
};

} // namespace platform
