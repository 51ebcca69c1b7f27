// Scrolling the 2,000-row table in the 320 x 460 window at scale 2: one frame is a scroll step (the
// table lays out the rows that came in, reusing cells) and a render of the whole window. Shown next to
// the naive table that keeps a cell for every row and moves them all each frame.
#include "BenchMain.h"

#include "Label.h"
#include "RunLoop.h"
#include "ScrollView.h"
#include "TableView.h"
#include "Window.h"

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

using namespace platform;

constexpr int kRows = 2000;
constexpr double kScale = 2.0;
constexpr double kStep = 7.5; // points a frame: a brisk flick

struct Source : TableViewDataSource {
    int numberOfRowsInSection(TableView&, int) override { return kRows; }
    TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath p) override
    {
        TableViewCell* cell = t.dequeueReusableCellWithIdentifier("Row");
        if (!cell) cell = new TableViewCell(TableViewCell::Style::Value1, "Row");
        configure(cell, p.row);
        return cell;
    }
    static void configure(TableViewCell* cell, int row)
    {
        cell->setText(QStringLiteral("Row %1").arg(row + 1));
        cell->detailTextLabel()->setText(QStringLiteral("#%1").arg(row * 7 % 1000));
        cell->setAccessoryType(row % 2 ? TableViewCell::AccessoryType::DetailDisclosureButton
                                       : TableViewCell::AccessoryType::DisclosureIndicator);
    }
};

struct Frame {
    Window window;
    QImage target{QSize(int(320 * kScale), int(460 * kScale)), QImage::Format_ARGB32_Premultiplied};
    Frame()
    {
        target.setDevicePixelRatio(kScale);
        window.show();
    }
    void render()
    {
        window.render(&target, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    }
};

void BM_TableFrame(benchmark::State& state)
{
    Frame f;
    Source source;
    auto* table = new TableView(QRectF(0, 0, 320, 460));
    f.window.addSubview(table);
    table->setDataSource(&source);
    table->reloadData();
    double y = 0;
    const double maxY = table->maximumContentOffset().y();
    f.render();
    for (auto _ : state) {
        y += kStep;
        if (y > maxY) y = 0;
        table->setContentOffset(QPointF(0, y));
        f.render();
    }
    state.counters["cells"] = table->numberOfCellObjects();
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// Naive: a cell widget for every row inside a plain scroll view, every one moved each frame.
void BM_AllRowsFrame(benchmark::State& state)
{
    Frame f;
    auto* scroll = new ScrollView(QRectF(0, 0, 320, 460));
    scroll->setBackgroundColor(Color::whiteColor());
    f.window.addSubview(scroll);
    for (int r = 0; r < kRows; ++r) {
        auto* cell = new TableViewCell(TableViewCell::Style::Value1, "Row");
        Source::configure(cell, r);
        cell->setFrame(QRectF(0, r * TableView::defaultRowHeight, 320, TableView::defaultRowHeight));
        scroll->addSubview(cell);
    }
    scroll->setContentSize(QSizeF(320, kRows * TableView::defaultRowHeight));
    double y = 0;
    const double maxY = scroll->maximumContentOffset().y();
    f.render();
    for (auto _ : state) {
        y += kStep;
        if (y > maxY) y = 0;
        scroll->setContentOffset(QPointF(0, y));
        f.render();
    }
}
BENCHMARK(BM_AllRowsFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RunLoop::main().setManualClock(true);
    return pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        const double frame = r.ns("BM_TableFrame") / 1e6;
        const double naive = r.ns("BM_AllRowsFrame") / 1e6;
        return pallanto::bench::Figures{
            {"table_frame_ms", frame},
            {"table_frame_all_rows_ms", naive},
            {"table_frame_speedup", frame > 0 ? naive / frame : 0},
        };
    });
}
