#pragma once

#include "View.h"

#include <QFont>
#include <QString>

#include <optional>

class QPainter;

namespace platform {

enum class TextAlignment { Left, Center, Right };

enum class LineBreakMode { WordWrap, CharacterWrap, Clip, HeadTruncation, TailTruncation, MiddleTruncation };

// Lays text out as the toolkit's labels do: up to `lines` lines (0 = as many as fit the height),
// wrapped by words (or characters), the last line truncated by `mode`. Used by every control that
// shows text.
struct TextDrawing {
    QString text;
    QFont font;
    TextAlignment alignment = TextAlignment::Left;
    int lines = 1;
    LineBreakMode mode = LineBreakMode::TailTruncation;

    // The size the text takes within `width` (and `height`, when lines is 0).
    QSizeF sizeWithin(qreal width, qreal height = 1e9) const;
    // Draws the text in r, vertically centred when centreVertically is set, else from the top.
    void draw(QPainter& painter, const QRectF& r, bool centreVertically = true) const;
};

// One or more lines of read-only text. Not interactive: touches pass to the view behind.
class Label : public View {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QRectF& frame, QWidget* parent = nullptr);
    ~Label() override;

    QString text() const { return m_text; }
    void setText(const QString& text);

    // Hides QWidget's font: the label's own, kept in points.
    QFont font() const { return m_font; }
    void setFont(const QFont& font);

    Color textColor() const { return m_textColor; }
    void setTextColor(const Color& c);
    Color highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const Color& c);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on);
    // A disabled label draws its text dimmed.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment a);
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines); // 0 = no limit
    LineBreakMode lineBreakMode() const { return m_lineBreak; }
    void setLineBreakMode(LineBreakMode m);

    std::optional<Color> shadowColor() const { return m_shadowColor; }
    void setShadowColor(std::optional<Color> c);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QSizeF& offset);

    // One-line labels only: the font shrinks, down to minimumFontSize, until the text fits the width.
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool on);
    qreal minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(qreal size);
    // The font the text is drawn with now (after shrinking).
    QFont fontForDrawing() const;

    virtual QRectF textRectForBounds(const QRectF& bounds, int numberOfLines) const;
    virtual void drawTextInRect(QPainter& painter, const QRectF& rect);

    QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_text;
    QFont m_font;
    Color m_textColor = Color::blackColor();
    Color m_highlightedTextColor = Color::whiteColor();
    bool m_highlighted = false;
    bool m_enabled = true;
    TextAlignment m_alignment = TextAlignment::Left;
    int m_lines = 1;
    LineBreakMode m_lineBreak = LineBreakMode::TailTruncation;
    std::optional<Color> m_shadowColor;
    QSizeF m_shadowOffset{0, -1};
    bool m_adjustsFontSize = false;
    qreal m_minimumFontSize = 0;
};

// A font no larger than `font` and no smaller than minimumSize (nor 1 point) in which `text` fits
// `width` on one line; minimumSize itself when nothing fits.
QFont fontShrunkToFit(const QString& text, const QFont& font, qreal width, qreal minimumSize);

} // namespace platform
