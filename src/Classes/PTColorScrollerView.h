#pragma once

#include "IndexPath.h"
#include "RunLoop.h"
#include "View.h"

#include <QImage>
#include <QPointer>

#include <optional>

namespace platform {
class TableView;
}

// What the colour scroller asks of its table's data source besides the row count: the colour of a row.
class PTColorScrollerDataSource {
public:
    virtual ~PTColorScrollerDataSource() = default;
    virtual std::optional<platform::Color> colorForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) = 0;
};

// The narrow strip beside a list that shows every row's colour, top to bottom, as one picture, with a
// white thumb over the rows on the screen. Touching or dragging on it scrolls the list to the row under
// the finger. The colours show when the list scrolls or the strip is touched and fade 1.5 seconds after
// the last of either, once the strip has been let go at least once.
class PTColorScrollerView : public platform::View {
    Q_OBJECT
public:
    explicit PTColorScrollerView(QWidget* parent = nullptr);
    explicit PTColorScrollerView(const QRectF& frame, QWidget* parent = nullptr);
    ~PTColorScrollerView() override;

    platform::TableView* tableView() const { return m_tableView; }
    void setTableView(platform::TableView* tableView);
    // The table's data source, when it also gives row colours; else null (the strip shows no colours).
    PTColorScrollerDataSource* dataSource() const;

    QRectF rectForColors() const { return bounds().adjusted(1, 1, -1, -1); }
    static constexpr double trackWidth() { return 4.0; }

    void invalidateColorsImage();
    // The picture of every row's colour, built when stale; null without a data source.
    QImage colorsImage();

    // Shows the colours and redraws the thumb (only its old and new places while fully shown).
    void setThumbNeedsDisplay();
    QRectF rectOfThumb() const;
    QRectF lastThumbRect() const { return m_lastThumbRect; }
    void setLastThumbRect(const QRectF& rect) { m_lastThumbRect = rect; }

    float colorsAlpha() const { return m_colorsAlpha; }
    bool allowsFade() const { return m_allowFade; }
    int lastNumberOfColors() const { return m_lastNumberOfColors; }

    void _scrollTableViewWithTouches(const platform::TouchSet& touches);
    void _fadeOutColors(float value);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;

    // How long the colours stay after the last scroll or touch, and the fade's step.
    static constexpr double fadeDelay = 1.5;
    static constexpr double fadeStepInterval = 0.05;
    static constexpr float fadeStep = 0.1f;

private:
    void setUp();
    void drawThumb(QPainter& painter);
    int numberOfRows() const;
    void scheduleFade(float from, double delay);
    void scheduleFadeStart(float from);
    const QImage& shownStrip();

    QPointer<platform::TableView> m_tableView;
    QImage m_colorsImage;
    QSizeF m_colorsImageSize; // in points, as asked for (the image's pixels may round it)
    // The frame with the picture in it, as drawn while fully shown; follows the picture.
    QImage m_shownStrip;
    qint64 m_shownStripSource = 0;
    QSizeF m_shownStripSize;
    float m_colorsAlpha = 0.0f;
    bool m_allowFade = false;
    QRectF m_lastThumbRect;
    int m_lastNumberOfColors = 0;
    std::optional<platform::RunLoop::TaskId> m_fadeStart;
};
