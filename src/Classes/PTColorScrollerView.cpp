#include "PTColorScrollerView.h"

#include "Image.h"
#include "RunLoop.h"
#include "TableView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::IndexPath;
using platform::TableView;

PTColorScrollerView::PTColorScrollerView(QWidget* parent) : View(parent) { setUp(); }

PTColorScrollerView::PTColorScrollerView(const QRectF& frame, QWidget* parent) : View(frame, parent) { setUp(); }

PTColorScrollerView::~PTColorScrollerView() { platform::RunLoop::main().cancelAll(this); }

void PTColorScrollerView::setUp()
{
    setBackgroundColor(Color::clearColor());
    setAccessibleName(QStringLiteral("Color Scroller"));
}

void PTColorScrollerView::setTableView(TableView* tableView)
{
    if (m_tableView == tableView) return;
    m_tableView = tableView;
    invalidateColorsImage();
    setNeedsDisplay();
}

PTColorScrollerDataSource* PTColorScrollerView::dataSource() const
{
    if (!m_tableView) return nullptr;
    return dynamic_cast<PTColorScrollerDataSource*>(m_tableView->dataSource());
}

int PTColorScrollerView::numberOfRows() const
{
    if (!m_tableView || !m_tableView->dataSource()) return 0;
    return std::max(0, m_tableView->dataSource()->numberOfRowsInSection(*m_tableView, 0));
}

void PTColorScrollerView::invalidateColorsImage()
{
    m_colorsImage = QImage();
    m_shownStrip = QImage();
}

const QImage& PTColorScrollerView::shownStrip()
{
    const QImage picture = colorsImage();
    if (picture.isNull()) {
        m_shownStrip = QImage();
        return m_shownStrip;
    }
    if (!m_shownStrip.isNull() && m_shownStripSource == picture.cacheKey() && m_shownStripSize == bounds().size()) return m_shownStrip;
    QImage strip = platform::Image::imageContext(bounds().size(), false, picture.devicePixelRatio());
    {
        QPainter p(&strip);
        p.fillRect(bounds(), Color::white(1.0f, 0.2f).toQColor());
        p.setCompositionMode(QPainter::CompositionMode_Source); // the picture replaces the frame's white
        p.drawImage(rectForColors().topLeft(), picture);
    }
    m_shownStrip = strip;
    m_shownStripSource = picture.cacheKey();
    m_shownStripSize = bounds().size();
    return m_shownStrip;
}

QImage PTColorScrollerView::colorsImage()
{
    PTColorScrollerDataSource* colors = dataSource();
    if (!colors) {
        m_colorsImage = QImage();
        return m_colorsImage;
    }
    const int n = numberOfRows();
    const QSizeF size = rectForColors().size();
    if (!m_colorsImage.isNull()) {
        if (m_colorsImageSize != size || n != m_lastNumberOfColors) m_colorsImage = QImage();
        else return m_colorsImage;
    }
    m_lastNumberOfColors = n;
    if (size.width() <= 0 || size.height() <= 0) return m_colorsImage;
    QImage image = platform::Image::imageContext(size);
    {
        QPainter p(&image);
        const double W = bounds().width();
        const double H = bounds().height();
        if (n > 0) {
            const double h = H / n;
            for (int i = 0; i < n; ++i) {
                const std::optional<Color> c = colors->colorForRowAtIndexPath(*m_tableView, IndexPath(0, i));
                if (!c) continue;
                // One point taller than the stripe, so no gap shows between neighbours.
                p.fillRect(QRectF(trackWidth(), i * h, W - trackWidth(), h + 1), c->toQColor());
            }
        }
        p.fillRect(QRectF(0, 0, trackWidth(), H), Color::grayColor().toQColor());
    }
    m_colorsImage = image;
    m_colorsImageSize = size;
    return m_colorsImage;
}

QRectF PTColorScrollerView::rectOfThumb() const
{
    if (!m_tableView) return QRectF();
    const std::vector<IndexPath> visible = m_tableView->indexPathsForVisibleRows();
    const int n = numberOfRows();
    if (visible.empty() || n <= 0) return QRectF();
    int first = visible.front().row;
    int last = first;
    for (const IndexPath& p : visible) {
        first = std::min(first, p.row);
        last = std::max(last, p.row);
    }
    const double H = bounds().height();
    return QRectF(0, H * first / n, trackWidth(), H * (last - first) / n);
}

void PTColorScrollerView::drawThumb(QPainter& painter)
{
    const QRectF thumb = rectOfThumb();
    m_lastThumbRect = thumb;
    // White wherever something is drawn, at that opacity. Over the faint frame that is the frame's own
    // white, already there; over the picture's track, white at the colours' opacity.
    const QRectF inside = thumb.intersected(rectForColors());
    if (m_colorsAlpha != 0.0f && !m_colorsImage.isNull() && !inside.isEmpty())
        painter.fillRect(inside, Color::white(1.0f, m_colorsAlpha).toQColor());
}

// The strip is a faint white frame around the colour picture, shown at the colours' opacity, with the
// thumb in white over both. Drawn straight onto what lies beneath, without layers or clipping (this
// runs on every frame of a scroll): the picture replaces the frame's white inside the frame, so the
// two never overlap, and the picture is drawn above and below the thumb, never under it.
void PTColorScrollerView::drawRect(QPainter& painter, const QRectF&)
{
    // Fully shown while the list scrolls: the frame and the picture as one image, the thumb over it
    // (white over the opaque track is the same as white in its place). Each fill of this tall, narrow
    // strip costs a pass over every line, so one image beats several fills.
    if (m_colorsAlpha == 1.0f) {
        const QImage& shown = shownStrip();
        if (!shown.isNull()) {
            painter.drawImage(QPointF(0, 0), shown);
            drawThumb(painter);
            return;
        }
    }
    const QRectF b = bounds();
    const QRectF c = rectForColors();
    const QColor frame = Color::white(1.0f, 0.2f).toQColor();
    painter.fillRect(QRectF(b.left(), b.top(), b.width(), c.top() - b.top()), frame);
    painter.fillRect(QRectF(b.left(), c.bottom(), b.width(), b.bottom() - c.bottom()), frame);
    painter.fillRect(QRectF(b.left(), c.top(), c.left() - b.left(), c.height()), frame);
    painter.fillRect(QRectF(c.right(), c.top(), b.right() - c.right(), c.height()), frame);

    if (m_colorsAlpha != 0.0f) {
        const QImage image = colorsImage();
        if (!image.isNull()) {
            const qreal scale = image.devicePixelRatio();
            const QRectF thumb = rectOfThumb().intersected(c);
            // Picture rows (in points from its top) shown: all of it, or what lies above and below the thumb.
            std::vector<std::pair<double, double>> bands;
            if (thumb.isEmpty()) {
                bands.emplace_back(0.0, c.height());
            } else {
                bands.emplace_back(0.0, thumb.top() - c.top());
                bands.emplace_back(thumb.bottom() - c.top(), c.height());
            }
            painter.save();
            painter.setOpacity(m_colorsAlpha);
            for (const auto& [top, bottom] : bands) {
                if (bottom <= top) continue;
                const QRectF target(c.left(), c.top() + top, c.width(), bottom - top);
                const QRectF source(0, top * scale, image.width(), (bottom - top) * scale);
                painter.drawImage(target, image, source);
            }
            // The thumb's width beyond the track still shows the stripes beside it.
            if (!thumb.isEmpty() && thumb.right() < c.right()) {
                const QRectF target(thumb.right(), thumb.top(), c.right() - thumb.right(), thumb.height());
                const QRectF source((thumb.right() - c.left()) * scale, (thumb.top() - c.top()) * scale,
                                    target.width() * scale, target.height() * scale);
                painter.drawImage(target, image, source);
            }
            painter.restore();
        }
    }
    drawThumb(painter);
}

void PTColorScrollerView::_scrollTableViewWithTouches(const platform::TouchSet& touches)
{
    if (touches.empty() || !m_tableView) return;
    const int n = numberOfRows();
    const double H = bounds().height();
    if (n <= 0 || H <= 0) return;
    const double y = touches.front().locationInView(this).y();
    const double f = std::clamp(y / H, 0.0, 1.0);
    const int row = int((n - 1) * f);
    if (row >= 0 && row < n) m_tableView->scrollToRowAtIndexPath(IndexPath(0, row), TableView::ScrollPosition::Middle, true);
}

void PTColorScrollerView::scheduleFade(float from, double delay)
{
    platform::RunLoop::main().performAfterDelay(delay, this, [this, from] { _fadeOutColors(from); });
}

// A new showing restarts the countdown: the fade waits for 1.5 seconds after the last scroll or touch,
// so the start that an earlier showing scheduled is taken back (else it would begin fading 1.5 seconds
// after the first scroll of a longer one, while the list still moves).
void PTColorScrollerView::scheduleFadeStart(float from)
{
    auto& loop = platform::RunLoop::main();
    if (m_fadeStart) loop.cancel(*m_fadeStart);
    m_fadeStart = loop.performAfterDelay(fadeDelay, this, [this, from] {
        m_fadeStart.reset();
        _fadeOutColors(from);
    });
}

void PTColorScrollerView::_fadeOutColors(float value)
{
    if (m_allowFade && value == m_colorsAlpha) {
        m_colorsAlpha -= fadeStep;
        if (m_colorsAlpha >= 0.0f) scheduleFade(m_colorsAlpha, fadeStepInterval);
        else m_colorsAlpha = 0.0f;
    }
    setNeedsDisplay();
}

void PTColorScrollerView::setThumbNeedsDisplay()
{
    if (m_colorsAlpha < 1.0f) setNeedsDisplay();
    else setNeedsDisplay(m_lastThumbRect.united(rectOfThumb()).adjusted(0, -1, 0, 1));
    m_colorsAlpha = 1.0f;
    scheduleFadeStart(1.0f);
}

void PTColorScrollerView::touchesBegan(const platform::TouchSet& touches)
{
    // A touch on a hidden strip only shows it.
    if (m_colorsAlpha > 0.0f) _scrollTableViewWithTouches(touches);
    m_allowFade = false;
    m_colorsAlpha = 1.0f;
    setNeedsDisplay();
    View::touchesBegan(touches);
}

void PTColorScrollerView::touchesMoved(const platform::TouchSet& touches)
{
    _scrollTableViewWithTouches(touches);
    setThumbNeedsDisplay();
    View::touchesMoved(touches);
}

void PTColorScrollerView::touchesEnded(const platform::TouchSet& touches)
{
    m_allowFade = true;
    scheduleFadeStart(m_colorsAlpha);
    setThumbNeedsDisplay();
    View::touchesEnded(touches);
}

void PTColorScrollerView::touchesCancelled(const platform::TouchSet& touches)
{
    m_colorsAlpha = 0.0f;
    setNeedsDisplay();
    View::touchesCancelled(touches);
}
