/*
 * Lays out and paints text for labels and for other users of TextDrawing. Text is split into
 * paragraphs, wrapped into pieces, cut to the line limit and shortened where the mode truncates;
 * measuring and drawing both go through this one routine, so they break lines alike. Label holds
 * the properties, builds a TextDrawing from them whenever it measures or paints, and may first
 * shrink the font. Its setters request a repaint but leave the frame alone; sizeToFit changes it.
 */
#include "Label.h"

#include "Control.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Modes that do not truncate map to ElideNone, which makes layoutLines keep the line's text as it
// is.
Qt::TextElideMode elideMode(LineBreakMode m)
{
    switch (m) {
    case LineBreakMode::HeadTruncation: return Qt::ElideLeft;
    case LineBreakMode::MiddleTruncation: return Qt::ElideMiddle;
    case LineBreakMode::TailTruncation: return Qt::ElideRight;
    default: return Qt::ElideNone;
    }
}

struct LaidLine {
    QString text;
    qreal width = 0;
};

// Breaks text into at most maxLines lines of at most width; the last line carries the rest,
// truncated by the mode.
std::vector<LaidLine> layoutLines(const TextDrawing& d, qreal width, int maxLines)
{
    std::vector<LaidLine> out;
    const QFontMetricsF fm(d.font);
    // A limit of 0 means unlimited, so it wraps too; only a limit of exactly 1 turns wrapping off.
    const bool wraps = maxLines != 1;
    QString text = d.text;
    // A one-line layout has a single paragraph, so text after a line break stays on that line.
    if (!wraps) text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    // Pieces: every wrapped line of every paragraph, with where it starts in its paragraph.
    struct Piece {
        int paragraph;
        int start;
        int length;
    };
    std::vector<Piece> pieces;
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString& para = paragraphs[p];
        // An empty paragraph still yields a piece, so a blank line in the text keeps its height.
        if (!wraps || para.isEmpty()) {
            pieces.push_back({p, 0, int(para.size())});
            continue;
        }
        QTextLayout layout(para, d.font);
        QTextOption option;
        option.setWrapMode(d.mode == LineBreakMode::CharacterWrap ? QTextOption::WrapAnywhere
                                                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A zero or negative width is raised to 1 so that the layout can still advance through
            // the text.
            line.setLineWidth(std::max<qreal>(1, width));
            pieces.push_back({p, line.textStart(), line.textLength()});
        }
        layout.endLayout();
    }
    const int count = maxLines > 0 ? std::min<int>(maxLines, int(pieces.size())) : int(pieces.size());
    for (int i = 0; i < count; ++i) {
        const Piece& pc = pieces[i];
        QString line = paragraphs[pc.paragraph].mid(pc.start, pc.length);
        const bool last = i == count - 1;
        // With five pieces and a limit of two, the second line takes everything from its own start
        // onward, not just its wrapped part. That gives the elision below text to cut, so the
        // ellipsis shows that more follows.
        if (last && count < int(pieces.size())) {
            // The rest of the text goes on the last line, truncated.
            QString rest = paragraphs[pc.paragraph].mid(pc.start);
            for (int p = pc.paragraph + 1; p < paragraphs.size(); ++p) rest += QLatin1Char(' ') + paragraphs[p];
            line = rest;
        }
        while (line.endsWith(QLatin1Char(' ')) && wraps) line.chop(1);
        const Qt::TextElideMode em = elideMode(d.mode);
        if (em != Qt::ElideNone && fm.horizontalAdvance(line) > width) line = fm.elidedText(line, em, width);
        // The width is measured after trimming and eliding, because alignment relies on what is
        // really drawn.
        out.push_back({line, fm.horizontalAdvance(line)});
    }
    return out;
}

} // namespace

QSizeF TextDrawing::sizeWithin(qreal width, qreal height) const
{
    if (text.isEmpty()) return QSizeF(0, 0);
    const QFontMetricsF fm(font);
    int maxLines = lines;
    // The default height of 1e9 counts as unlimited and leaves the limit at 0. A real height sets
    // it: 50 with a line spacing of 20 allows two lines, and a height below one line still allows
    // one.
    if (maxLines <= 0 && height < 1e8) maxLines = std::max(1, int(std::floor(height / fm.lineSpacing())));
    const auto laid = layoutLines(*this, width, std::max(0, maxLines));
    qreal w = 0;
    for (const auto& l : laid) w = std::max(w, l.width);
    // Rounded up so that the reported size is not a fraction too small for the text.
    return QSizeF(std::ceil(w), std::ceil(laid.size() * fm.lineSpacing()));
}

void TextDrawing::draw(QPainter& painter, const QRectF& r, bool centreVertically) const
{
    if (text.isEmpty() || r.width() <= 0) return;
    const QFontMetricsF fm(font);
    int maxLines = lines;
    // Here a limit of 0 becomes as many whole lines as the rectangle holds, with at least one.
    if (maxLines <= 0) maxLines = std::max(1, int(std::floor(r.height() / fm.lineSpacing())));
    const auto laid = layoutLines(*this, r.width(), maxLines);
    const qreal total = laid.size() * fm.lineSpacing();
    // Two lines of 10 in a height of 40 start 10 below the top. Text taller than the rectangle
    // gets a negative offset and overflows equally above and below.
    qreal y = centreVertically ? r.top() + (r.height() - total) / 2 : r.top();
    painter.save();
    painter.setFont(font);
    for (const auto& l : laid) {
        qreal x = r.left();
        if (alignment == TextAlignment::Center) x = r.left() + (r.width() - l.width) / 2;
        else if (alignment == TextAlignment::Right) x = r.right() - l.width;
        // The point given to drawText is the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(x, y + fm.ascent()), l.text);
        y += fm.lineSpacing();
    }
    painter.restore();
}

QFont fontShrunkToFit(const QString& text, const QFont& font, qreal width, qreal minimumSize)
{
    const qreal start = fontPointSize(font);
    // The floor is capped at the starting size, so a large minimum does not enlarge the font.
    const qreal floorSize = std::max<qreal>(1, std::min(minimumSize, start));
    // Steps down a point at a time and returns the first size that fits. From 17 with a minimum of
    // 10.5 it tries 17 to 11, then falls back to 10.5 even if the text is still too wide.
    for (qreal size = start; size >= floorSize; size -= 1) {
        const QFont f = fontWithSize(font, size);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) return f;
    }
    return fontWithSize(font, floorSize);
}

Label::Label(QWidget* parent) : View(parent)
{
    m_font = systemFontOfSize(17);
    // Keeps the widget's own font in step with the label's, as setFont does.
    QWidget::setFont(m_font);
    setBackgroundColor(Color::whiteColor());
    setUserInteractionEnabled(false);
}

Label::Label(const QRectF& frame, QWidget* parent) : Label(parent)
{
    setFrame(frame);
}

Label::~Label() = default;

void Label::setText(const QString& text)
{
    // QString treats null and empty as equal, so nullness is compared separately; otherwise
    // replacing one with the other would be lost.
    if (text == m_text && text.isNull() == m_text.isNull()) return;
    m_text = text;
    update();
}

void Label::setFont(const QFont& font)
{
    m_font = font;
    QWidget::setFont(font);
    update();
}

void Label::setTextColor(const Color& c)
{
    m_textColor = c;
    update();
}

void Label::setHighlightedTextColor(const Color& c)
{
    m_highlightedTextColor = c;
    update();
}

void Label::setHighlighted(bool on)
{
    m_highlighted = on;
    update();
}

void Label::setEnabled(bool on)
{
    m_enabled = on;
    update();
}

void Label::setTextAlignment(TextAlignment a)
{
    m_alignment = a;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // Negative counts become 0, meaning no limit.
    m_lines = std::max(0, lines);
    update();
}

void Label::setLineBreakMode(LineBreakMode m)
{
    m_lineBreak = m;
    update();
}

void Label::setShadowColor(std::optional<Color> c)
{
    m_shadowColor = c;
    update();
}

void Label::setShadowOffset(const QSizeF& offset)
{
    m_shadowOffset = offset;
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool on)
{
    m_adjustsFontSize = on;
    update();
}

void Label::setMinimumFontSize(qreal size)
{
    // NaN, infinite and negative sizes become 0, which fontShrunkToFit then raises to 1 point.
    m_minimumFontSize = std::isfinite(size) ? std::max<qreal>(0, size) : 0;
    update();
}

QFont Label::fontForDrawing() const
{
    // Shrinking applies to a label limited to exactly one line; otherwise the set font is used.
    if (!m_adjustsFontSize || m_lines != 1 || m_text.isEmpty()) return m_font;
    return fontShrunkToFit(m_text, m_font, bounds().width(), m_minimumFontSize);
}

QRectF Label::textRectForBounds(const QRectF& bounds, int numberOfLines) const
{
    TextDrawing d{m_text, fontForDrawing(), m_alignment, numberOfLines, m_lineBreak};
    const QSizeF s = d.sizeWithin(bounds.width(), bounds.height());
    // Clamped to the bounds, since a line that is not elided can measure wider than the space
    // given.
    return QRectF(bounds.topLeft(), QSizeF(std::min(s.width(), bounds.width()), std::min(s.height(), bounds.height())));
}

void Label::drawTextInRect(QPainter& painter, const QRectF& rect)
{
    TextDrawing d{m_text, fontForDrawing(), m_alignment, m_lines, m_lineBreak};
    // The shadow is painted first so the text covers it. Both passes use the same layout, so the
    // glyphs differ only by the offset.
    if (m_shadowColor && m_shadowColor->alpha > 0) {
        painter.setPen(m_shadowColor->toQColor());
        d.draw(painter, rect.translated(m_shadowOffset.width(), m_shadowOffset.height()));
    }
    Color c = m_highlighted ? m_highlightedTextColor : m_textColor;
    // Scales the colour's own alpha, so a half-transparent 0.5 becomes 0.22.
    if (!m_enabled) c = c.withAlpha(c.alpha * 0.44f);
    painter.setPen(c.toQColor());
    d.draw(painter, rect);
}

QSizeF Label::sizeThatFits(const QSizeF& size) const
{
    // Measures with the unshrunk font, because fontForDrawing depends on the current bounds and
    // would tie the answer to the present frame. The height passed in is ignored, and a width of 0
    // or less means unlimited.
    TextDrawing d{m_text, m_font, m_alignment, m_lines, m_lineBreak};
    const qreal w = size.width() > 0 ? size.width() : 1e9;
    return d.sizeWithin(w);
}

void Label::sizeToFit()
{
    QRectF f = frame();
    // A one-line label passes 0 and gets its natural width. Other labels wrap within their current
    // width, and the frame then takes the width of the widest line.
    f.setSize(sizeThatFits(QSizeF(m_lines == 1 ? 0 : f.width(), 0)));
    setFrame(f);
}

void Label::drawRect(QPainter& painter, const QRectF&)
{
    drawTextInRect(painter, bounds());
}

} // namespace platform
