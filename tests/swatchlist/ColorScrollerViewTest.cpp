#include "PTColorScrollerView.h"

#include "RunLoop.h"
#include "TableView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <set>

using platform::Color;
using platform::IndexPath;
using platform::TableView;
using platform::Touch;

namespace {

// Rows whose colour steps through a palette; chosen rows have no colour.
struct ColoredRows : platform::TableViewDataSource, PTColorScrollerDataSource {
    int count = 0;
    std::set<int> uncolored;
    int shift = 0; // changes every row's colour without changing the count
    std::vector<Color> palette{Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};

    int numberOfRowsInSection(TableView&, int) override { return count; }
    platform::TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath) override
    {
        platform::TableViewCell* cell = t.dequeueReusableCellWithIdentifier("Row");
        return cell ? cell : new platform::TableViewCell(platform::TableViewCell::Style::Default, "Row");
    }
    std::optional<Color> colorForRowAtIndexPath(TableView&, IndexPath p) override
    {
        if (uncolored.count(p.row)) return std::nullopt;
        return palette[size_t(p.row + shift) % palette.size()];
    }
    Color colorOf(int row) const { return palette[size_t(row + shift) % palette.size()]; }
};

// Only row counts: the strip can show no colours.
struct PlainRows : platform::TableViewDataSource {
    int numberOfRowsInSection(TableView&, int) override { return 10; }
    platform::TableViewCell* cellForRowAtIndexPath(TableView&, IndexPath) override { return new platform::TableViewCell; }
};

Touch touch(double y, Touch::Phase phase)
{
    Touch t;
    t.id = 1;
    t.phase = phase;
    t.windowLocation = t.previousWindowLocation = QPointF(310, y); // the strip stands at x 300 of the screen
    return t;
}

class ColorScroller : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows.count = 500;
        table->setDataSource(&rows);
        table->reloadData();
        scroller->setTableView(table);
    }
    void TearDown() override
    {
        platform::RunLoop::main().advance(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void lift(double y)
    {
        scroller->touchesBegan({touch(y, Touch::Phase::Began)});
        scroller->touchesEnded({touch(y, Touch::Phase::Ended)});
    }
    // The row standing in the middle of the list once the scroll animation is over.
    int middleRow()
    {
        platform::RunLoop::main().advance(1.0);
        const auto p = table->indexPathForRowAtPoint(table->contentOffset() + QPointF(10, table->bounds().height() / 2));
        return p ? p->row : -1;
    }
    // The pixel's colour as 8-bit ARGB.
    static QRgb pixel(const QImage& image, double x, double y)
    {
        const qreal s = image.devicePixelRatio();
        return image.pixel(int(x * s), int(y * s));
    }
    static QRgb rgb(const Color& c) { return c.toQColor().rgba(); }

    ColoredRows rows;
    platform::View screen{QRectF(0, 0, 320, 400)};
    TableView* table = new TableView(QRectF(0, 0, 300, 400), TableView::Style::Plain, &screen);
    PTColorScrollerView* scroller = new PTColorScrollerView(QRectF(300, 0, 20, 400), &screen);
};

TEST_F(ColorScroller, StartsHiddenClearAndWithoutFade)
{
    EXPECT_EQ(scroller->colorsAlpha(), 0.0f);
    EXPECT_FALSE(scroller->allowsFade());
    EXPECT_FALSE(scroller->isOpaqueBackground());
    EXPECT_EQ(scroller->rectForColors(), QRectF(1, 1, 18, 398));
    EXPECT_EQ(PTColorScrollerView::trackWidth(), 4.0);
}

TEST_F(ColorScroller, PictureHasOneStripePerRowBesideAGreyTrack)
{
    const QImage image = scroller->colorsImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), qRound(18 * image.devicePixelRatio()));
    EXPECT_EQ(scroller->lastNumberOfColors(), 500);
    // 500 rows on 400 points: each stripe 0.8 points high (filled 1.8 high, the next one painted over it).
    for (int row : {0, 3, 250, 496}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pixel(image, 10, row * 0.8 + 0.4), rgb(rows.colorOf(row)));
    }
    EXPECT_EQ(pixel(image, 2, 100), rgb(Color::grayColor()));

    // Ten rows: stripes of 40 points; row 4 has no colour and its stripe stays empty below row 3's extra point.
    rows.count = 10;
    rows.uncolored = {4};
    table->reloadData();
    const QImage ten = scroller->colorsImage();
    EXPECT_EQ(pixel(ten, 10, 150), rgb(rows.colorOf(3)));
    EXPECT_EQ(qAlpha(pixel(ten, 10, 180)), 0);
    EXPECT_EQ(pixel(ten, 10, 210), rgb(rows.colorOf(5)));
}

TEST_F(ColorScroller, PictureIsKeptUntilInvalidatedOrTheRowCountChanges)
{
    const QImage first = scroller->colorsImage();
    rows.shift = 1; // a new order, same count
    EXPECT_EQ(scroller->colorsImage().cacheKey(), first.cacheKey());
    scroller->invalidateColorsImage();
    EXPECT_EQ(pixel(scroller->colorsImage(), 10, 0.4), rgb(rows.colorOf(0)));
    const qint64 second = scroller->colorsImage().cacheKey();
    rows.count = 499;
    table->reloadData();
    EXPECT_NE(scroller->colorsImage().cacheKey(), second);
    EXPECT_EQ(scroller->lastNumberOfColors(), 499);
    scroller->setFrame(QRectF(300, 0, 20, 300));
    EXPECT_EQ(scroller->colorsImage().height(), qRound(298 * scroller->colorsImage().devicePixelRatio()));
}

TEST_F(ColorScroller, NoColoursWithoutTheColourDataSourceOrRows)
{
    PlainRows plain;
    table->setDataSource(&plain);
    table->reloadData();
    EXPECT_TRUE(scroller->colorsImage().isNull());
    EXPECT_EQ(scroller->dataSource(), nullptr);

    table->setDataSource(&rows);
    rows.count = 0;
    table->reloadData();
    scroller->invalidateColorsImage();
    const QImage empty = scroller->colorsImage();
    EXPECT_EQ(qAlpha(pixel(empty, 10, 200)), 0);
    EXPECT_TRUE(scroller->rectOfThumb().isEmpty());
    lift(200);
    lift(200);
    EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(ColorScroller, TouchesScrollTheRowUnderTheFingerToTheMiddle)
{
    const struct {
        double y;
        int row;
    } cases[] = {{200, 249}, {400, 499}, {460, 499}, {0, 0}, {-30, 0}, {100, 124}};
    // The finger stays down, so the strip stays shown (a touch on a hidden strip only shows it).
    scroller->touchesBegan({touch(10, Touch::Phase::Began)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        scroller->touchesMoved({touch(c.y, Touch::Phase::Moved)});
        const int row = middleRow();
        // At the ends the list cannot put the row in the middle; it stands as near as the list goes.
        if (c.row == 0) EXPECT_EQ(table->contentOffset().y(), 0);
        else if (c.row == 499) EXPECT_EQ(table->contentOffset().y(), table->maximumContentOffset().y());
        else EXPECT_EQ(row, c.row);
    }
    scroller->touchesEnded({touch(100, Touch::Phase::Ended)});
}

TEST_F(ColorScroller, ATouchOnTheHiddenStripOnlyShowsIt)
{
    scroller->touchesBegan({touch(300, Touch::Phase::Began)});
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f);
    EXPECT_EQ(middleRow(), table->indexPathForRowAtPoint(QPointF(10, 200))->row); // not moved
    EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(ColorScroller, ThumbSpansTheVisibleRows)
{
    const std::vector<IndexPath> visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    const double first = visible.front().row, last = visible.back().row;
    EXPECT_EQ(scroller->rectOfThumb(), QRectF(0, 400 * first / 500, 4, 400 * (last - first) / 500));
    table->setContentOffset(QPointF(0, 44 * 100));
    EXPECT_DOUBLE_EQ(scroller->rectOfThumb().top(), 400.0 * 100 / 500);
}

TEST_F(ColorScroller, ColoursFadeOnlyAfterTheFingerLiftedOnce)
{
    auto& loop = platform::RunLoop::main();
    scroller->setThumbNeedsDisplay(); // the list scrolled
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f);
    loop.advance(3.0);
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f); // no fade before the first lift

    scroller->touchesBegan({touch(100, Touch::Phase::Began)});
    loop.advance(3.0);
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f); // a finger on the strip keeps them
    scroller->touchesEnded({touch(100, Touch::Phase::Ended)});
    EXPECT_TRUE(scroller->allowsFade());
    loop.advance(1.45);
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f);
    loop.advance(0.07); // past 1.5 s: the first step
    EXPECT_NEAR(scroller->colorsAlpha(), 0.9f, 1e-6);
    loop.advance(0.2);
    EXPECT_LT(scroller->colorsAlpha(), 0.9f);
    EXPECT_GT(scroller->colorsAlpha(), 0.0f);
    scroller->setThumbNeedsDisplay(); // a scroll mid-fade shows them again and restarts the countdown
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f);
    loop.advance(1.45);
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f);
    loop.advance(0.65);
    EXPECT_EQ(scroller->colorsAlpha(), 0.0f);
}

TEST_F(ColorScroller, ColoursStayForTheWholeDelayAfterTheLastOfSeveralScrolls)
{
    auto& loop = platform::RunLoop::main();
    lift(100); // fading allowed from now on
    loop.advance(3.0);
    ASSERT_EQ(scroller->colorsAlpha(), 0.0f);
    scroller->setThumbNeedsDisplay();
    loop.advance(1.0);
    scroller->setThumbNeedsDisplay(); // the list still scrolls a second later
    loop.advance(1.2);                // 2.2 s after the first scroll, 1.2 s after the last
    EXPECT_EQ(scroller->colorsAlpha(), 1.0f);
    loop.advance(0.35);
    EXPECT_LT(scroller->colorsAlpha(), 1.0f);
}

TEST_F(ColorScroller, CancelledTouchHidesAtOnce)
{
    scroller->touchesBegan({touch(100, Touch::Phase::Began)});
    scroller->touchesCancelled({touch(100, Touch::Phase::Cancelled)});
    EXPECT_EQ(scroller->colorsAlpha(), 0.0f);
}

TEST_F(ColorScroller, DrawsColoursAndAWhiteThumbWhileShown)
{
    scroller->setThumbNeedsDisplay();
    QImage shot(QSize(20, 400) * 2, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::transparent);
    scroller->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRectF thumb = scroller->lastThumbRect();
    ASSERT_FALSE(thumb.isEmpty());
    EXPECT_EQ(pixel(shot, 2, thumb.center().y()), qRgb(255, 255, 255));
    // Below the thumb the grey track, beside it the stripes: the strip stands 1 point in from its edge.
    EXPECT_EQ(pixel(shot, 2, thumb.bottom() + 20), rgb(Color::grayColor()));
    EXPECT_EQ(pixel(shot, 11, 1 + 200.4), rgb(rows.colorOf(250)));
    EXPECT_NEAR(qAlpha(pixel(shot, 0.5, 300)), 0.2 * 255, 2); // the faint frame around it
    EXPECT_NEAR(qAlpha(pixel(shot, 10, 399.5)), 0.2 * 255, 2);
}

TEST_F(ColorScroller, FadingColoursAndThumbShowAtTheColoursOpacity)
{
    lift(100);
    platform::RunLoop::main().advance(1.52); // the first fade step: 0.9
    ASSERT_NEAR(scroller->colorsAlpha(), 0.9f, 1e-6);
    QImage shot(QSize(20, 400) * 2, QImage::Format_ARGB32);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::transparent);
    scroller->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren); // the strip alone, on nothing
    const QRectF thumb = scroller->lastThumbRect();
    ASSERT_FALSE(thumb.isEmpty());
    const QColor stripe = QColor::fromRgba(pixel(shot, 11, 1 + 250 * 0.8 + 0.4));
    EXPECT_NEAR(stripe.alpha(), 0.9 * 255, 2);
    EXPECT_EQ(stripe.rgb(), QColor::fromRgba(rgb(rows.colorOf(250))).rgb());
    const QColor mark = QColor::fromRgba(pixel(shot, 2, thumb.center().y()));
    EXPECT_NEAR(mark.alpha(), 0.9 * 255, 2);
    EXPECT_EQ(mark.rgb(), qRgb(255, 255, 255)); // white in the track's place, not over it
    EXPECT_NEAR(QColor::fromRgba(pixel(shot, 0.5, 300)).alpha(), 0.2 * 255, 2); // the faint frame
}

} // namespace
