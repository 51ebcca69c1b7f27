/*
 * Lays out picker cells and paints picker controls in memory, then compares frames, colours and
 * pixels with values worked out by hand. Cells are driven by calling setFrame and then
 * layoutSubviews, and a platform cell of the same size gives the baseline. Controls pass through
 * drawn(), which paints them into an image at a chosen scale, and pixel(), which reads one spot
 * back as hex text. The last test sets the state of three controls and compares the text they
 * report about themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ImageView.h"
#include "Label.h"
#include "PTSwatchListTableViewCell.h"
#include "PTSwatchWellView.h"

using platform::Color;

namespace {

TEST(SwatchCells, RowsShowTheChevronAndWhiteText)
{
    PTSwatchTableViewCell cell(platform::TableViewCell::Style::Default, QStringLiteral("LibraryCell"));
    // Stops here if the chevron is missing, because its image is read through this pointer two
    // lines on.
    ASSERT_NE(cell.accessoryImageView(), nullptr);
    EXPECT_EQ(cell.accessoryView(), cell.accessoryImageView());
    EXPECT_FALSE(cell.accessoryImageView()->image().isNull());
    EXPECT_EQ(cell.textLabel()->textColor(), Color::whiteColor());
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("LibraryCell"));
}

TEST(SwatchCells, ListRowPlacesTheWellAndMovesTheName)
{
    PTSwatchListTableViewCell cell;
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("ListCell"));
    cell.setFrame(QRectF(0, 0, 320, 44));
    cell.layoutSubviews();
    const QRectF content = cell.contentView()->bounds();
    // The well is 24 points square, 4 points from the left edge and centred by half its height: a
    // content height of 44 would put its top at 22 - 12 = 10.
    EXPECT_EQ(cell.wellView()->frame(), QRectF(4, content.height() / 2 - 12, 24, 24));
    // The name starts beside the well and ends 4 points shorter than the platform lays it out.
    platform::TableViewCell plain;
    plain.setFrame(QRectF(0, 0, 320, 44));
    // The baseline cell needs an accessory too, or its name would be laid out without room given
    // up for the chevron.
    plain.setAccessoryView(new platform::ImageView(QRectF(0, 0, 10, 14)));
    plain.layoutSubviews();
    const QRectF base = plain.textLabel()->frame();
    const QRectF moved = cell.textLabel()->frame();
    // The shift of 28 is the well's right edge, 4 + 24. The width loses those 28 points and the 4
    // at the end, 32 in all.
    EXPECT_DOUBLE_EQ(moved.x(), base.x() + 28);
    EXPECT_DOUBLE_EQ(moved.width(), base.width() - 32);
    EXPECT_EQ(cell.textLabel()->lineBreakMode(), platform::LineBreakMode::MiddleTruncation);
    EXPECT_TRUE(cell.textLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(cell.textLabel()->minimumFontSize(), 10);
}

TEST(SwatchCells, ListRowColoursItsWellFromTheRecord)
{
    // A missing key or a value that isn't a number counts as 0, and numbers written as text are
    // parsed. Components run from 0 to 255 and are divided by 255, so 51 gives 0.2 and 102 gives
    // 0.4.
    const struct {
        const char* name;
        QVariantMap record;
        Color want;
    } cases[] = {
        {"full", {{"Red", 255}, {"Green", 128}, {"Blue", 0}}, Color(1, 128 / 255.0f, 0)},
        {"missing blue", {{"Red", 51}, {"Green", 102}}, Color(0.2f, 0.4f, 0)},
        {"text numbers", {{"Red", "0"}, {"Green", "255"}, {"Blue", "17"}}, Color(0, 1, 17 / 255.0f)},
        {"not numbers", {{"Red", QVariantList{}}, {"Green", "green"}, {"Blue", 255}}, Color(0, 0, 1)},
        {"empty", {}, Color(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PTSwatchListTableViewCell cell;
        cell.setProperties(c.record);
        EXPECT_EQ(cell.properties(), c.record);
        // The colour is optional, and the next line dereferences it, so an unset one has to end
        // the test.
        ASSERT_TRUE(cell.wellView()->color().has_value());
        const Color got = *cell.wellView()->color();
        EXPECT_NEAR(got.red, c.want.red, 1e-6);
        EXPECT_NEAR(got.green, c.want.green, 1e-6);
        EXPECT_NEAR(got.blue, c.want.blue, 1e-6);
        EXPECT_EQ(got.alpha, 1.0f);
    }
}

} // namespace

#include "PTBasicHueControl.h"
#include "PTColorPickerControl.h"

#include <QImage>
#include <QPainter>

namespace {

// Takes a position in points and scales it to a pixel, cutting off the fraction: x = 20.25 at
// ratio 2 is 40.5, so column 40 is read.
std::string pixel(const QImage& img, double x, double y)
{
    const QColor c = img.pixelColor(int(x * img.devicePixelRatio()), int(y * img.devicePixelRatio()));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.red(), c.green(), c.blue());
    return buf;
}

QImage drawn(platform::View& v, qreal scale)
{
    QImage img((v.bounds().size() * scale).toSize(), QImage::Format_RGB32);
    // Set before the painter opens, so that drawing is in points while the image holds size times
    // scale pixels.
    img.setDevicePixelRatio(scale);
    // A new QImage has undefined content; with black underneath, places the control leaves alone
    // read as 000000.
    img.fill(Qt::black);
    QPainter p(&img);
    v.drawRect(p, v.bounds());
    return img;
}

TEST(PickerControls, TheTrayOfPrimariesFillsTheBottom40Points)
{
    PTColorPickerControl tray(QRectF(0, 0, 120, 100));
    EXPECT_EQ(tray._rectForPrimaryColorTray(), QRectF(0, 60, 120, 40));
    ASSERT_EQ(tray.primaryColors().size(), 6u);
    const QImage img = drawn(tray, 2);
    const char* want[] = {"FF0000", "FF8000", "FFFF00", "00FF00", "0000FF", "800080"};
    // Six cells share 120 points, so each is 20 wide and its centre lies at i * 20 + 10. The
    // height 80 is the middle of the tray, which spans 60 to 100.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pixel(img, i * 20 + 10, 80), want[i]) << i;
    EXPECT_EQ(pixel(img, 20.25, 80), "FFFFFF"); // the white frame between cells
    EXPECT_EQ(pixel(img, 10, 30), "000000");    // nothing above the tray
    // Two colours widen the cells to 60 points, with centres at 30 and 90. A component of 0.5
    // comes out as 80 in hex.
    tray.setPrimaryColors({Color(0, 0.5f, 0.5f), Color(1, 1, 1)});
    const QImage two = drawn(tray, 1);
    EXPECT_EQ(pixel(two, 30, 80), "008080");
    EXPECT_EQ(pixel(two, 90, 80), "FFFFFF");
}

TEST(PickerControls, ABasicHueSwatchShowsThePureHueInAWhiteFrame)
{
    PTBasicHueControl hue(QRectF(0, 0, 30, 30));
    // Two thirds of the hue circle is 240 degrees, pure blue. At scale 2 the side probes land in
    // columns 0 and 59, the outermost of 60.
    hue.setHue(2.0f / 3.0f);
    const QImage img = drawn(hue, 2);
    EXPECT_EQ(pixel(img, 15, 15), "0000FF");
    EXPECT_EQ(pixel(img, 0.25, 15), "FFFFFF");
    EXPECT_EQ(pixel(img, 29.75, 15), "FFFFFF");
}

} // namespace

#include "PTBasicSpectrumControl.h"
#include "PTImageColorPickerControl.h"
#include "PTWebSafeSwatchControl.h"

namespace {

TEST(PickerControls, ScriptsReadWhatTheControlsShow)
{
    PTBasicSpectrumControl grid(QRectF(0, 0, 100, 100));
    grid.setHue(0.5f);
    grid.setColor(Color(0, 1, 1));
    EXPECT_EQ(grid.describeContent(), "hue=0.5 cells=10x10 color=#00FFFF");
    PTWebSafeSwatchControl webSafe(QRectF(0, 0, 180, 120));
    EXPECT_EQ(webSafe.describeContent(), "color=none");
    webSafe._setColorFromPoint(QPointF(5, 65));
    EXPECT_EQ(webSafe.describeContent(), "color=#FFFFFF");
    PTImageColorPickerControl photo(QRectF(0, 0, 100, 100));
    EXPECT_EQ(photo.describeContent(), "no photo");
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    // One flat colour makes the sampled result independent of which pixels the point maps to.
    photo.setImage(red);
    photo.setColorFromPoint(QPointF(50, 50));
    EXPECT_EQ(photo.describeContent(), "photo 10x10 sample=20 sampled=#FF0000");
}

} // namespace
