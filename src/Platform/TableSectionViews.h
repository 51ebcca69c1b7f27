/*
 * Draws the two overlays of a table, section title bars and the index strip, and maps a height on
 * the strip to a title. Both let mouse events through, so touches are handled by the table
 * beneath, which reads the strip with indexAt and shows the press with setTouched. Setters store
 * their value and ask for a repaint where the look depends on it; drawRect works from the stored
 * values and the current bounds.
 */
#pragma once

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "Control.h"
#include "TableView.h"

namespace platform {

// The views a table lays over its rows: section headers and the section index.

// A section's title bar: a tinted strip in the plain style, a caption above the group in the grouped one.
class TableView::HeaderView : public View {
public:
    HeaderView(TableView::Style style, QWidget* parent) : View(parent), m_style(style)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    int section() const { return m_section; }
    void setSection(int s) { m_section = s; }
    void setTitle(const QString& t)
    {
        // An unchanged title returns early, so setting it again during layout costs no repaint.
        if (t == m_title) return;
        m_title = t;
        update();
    }
    QString title() const { return m_title; }
    void drawRect(QPainter& p, const QRectF&) override
    {
        const QRectF b = bounds();
        if (m_style == TableView::Style::Plain) {
            QLinearGradient g(b.topLeft(), b.bottomLeft());
            g.setColorAt(0, QColor(144, 159, 171));
            g.setColorAt(1, QColor(184, 193, 200));
            p.fillRect(b, g);
            p.fillRect(QRectF(0, 0, b.width(), 1), QColor(113, 125, 133));
            p.setFont(boldSystemFontOfSize(18));
            p.setPen(QColor(70, 80, 90));
            // The dark copy is drawn first and one point lower, then the white one over it, which
            // leaves a thin shadow under the letters. Swapping the two would put the shadow on
            // top.
            p.drawText(b.adjusted(12, 1, -12, 1), Qt::AlignVCenter | Qt::AlignLeft, m_title);
            p.setPen(Qt::white);
            p.drawText(b.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        } else {
            p.setFont(boldSystemFontOfSize(17));
            // The caption sits 6 points above the bottom edge, near the group it names; here the
            // light copy lies below and the dark text on top.
            const QRectF r = b.adjusted(20, 0, -20, -6);
            p.setPen(Qt::white);
            p.drawText(r.translated(0, 1), Qt::AlignBottom | Qt::AlignLeft, m_title);
            p.setPen(QColor(76, 86, 108));
            p.drawText(r, Qt::AlignBottom | Qt::AlignLeft, m_title);
        }
    }

private:
    TableView::Style m_style;
    QString m_title;
    // Stays -1 until setSection is called, which no real section number matches.
    int m_section = -1;
};

// The section index along the right edge: the data source's titles, evenly spaced.
class TableView::IndexStrip : public View {
public:
    explicit IndexStrip(QWidget* parent) : View(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents); // the table reads touches on it
        setUserInteractionEnabled(false);
    }
    void setTitles(const QStringList& t)
    {
        m_titles = t;
        update();
    }
    void setTouched(bool t)
    {
        if (t == m_touched) return;
        m_touched = t;
        update();
    }
    // The title under a y of the strip.
    int titleCount() const { return static_cast<int>(m_titles.size()); }
    int indexAt(double y) const
    {
        // Without titles or height there is nothing to divide by, and the clamp below would get an
        // upper bound of -1 under its lower bound of 0.
        if (m_titles.isEmpty() || bounds().height() <= 0) return -1;
        // With 26 titles on a height of 260, y 35 gives 3. A finger that slides off the strip gets
        // the nearest end: y -5 floors to -1 and becomes 0, y 300 gives 30 and becomes 25.
        const int i = static_cast<int>(std::floor(y / (bounds().height() / m_titles.size())));
        return std::clamp(i, 0, static_cast<int>(m_titles.size()) - 1);
    }
    void drawRect(QPainter& p, const QRectF&) override
    {
        const QRectF b = bounds();
        if (m_touched) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRoundedRect(b.adjusted(2, 2, -2, -2), 8, 8);
        }
        // The pressed background is painted before this return, so it shows even when there are no
        // titles.
        if (m_titles.isEmpty()) return;
        p.setFont(boldSystemFontOfSize(12));
        p.setPen(QColor(75, 85, 105));
        // The same step as in indexAt, so the title drawn under the finger is the one it picks;
        // the two must change together.
        const double step = b.height() / m_titles.size();
        for (int i = 0; i < m_titles.size(); ++i)
            p.drawText(QRectF(0, i * step, b.width(), step), Qt::AlignCenter, m_titles.at(i));
    }

private:
    QStringList m_titles;
    bool m_touched = false;
};

} // namespace platform
