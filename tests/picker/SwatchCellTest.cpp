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
    EXPECT_EQ(cell.wellView()->frame(), QRectF(4, content.height() / 2 - 12, 24, 24));
    // The name starts beside the well and ends 4 points shorter than the platform lays it out.
    platform::TableViewCell plain;
    plain.setFrame(QRectF(0, 0, 320, 44));
    plain.setAccessoryView(new platform::ImageView(QRectF(0, 0, 10, 14)));
    plain.layoutSubviews();
    const QRectF base = plain.textLabel()->frame();
    const QRectF moved = cell.textLabel()->frame();
    EXPECT_DOUBLE_EQ(moved.x(), base.x() + 28);
    EXPECT_DOUBLE_EQ(moved.width(), base.width() - 32);
    EXPECT_EQ(cell.textLabel()->lineBreakMode(), platform::LineBreakMode::MiddleTruncation);
    EXPECT_TRUE(cell.textLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(cell.textLabel()->minimumFontSize(), 10);
}

TEST(SwatchCells, ListRowColoursItsWellFromTheRecord)
{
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
        ASSERT_TRUE(cell.wellView()->color().has_value());
        const Color got = *cell.wellView()->color();
        EXPECT_NEAR(got.red, c.want.red, 1e-6);
        EXPECT_NEAR(got.green, c.want.green, 1e-6);
        EXPECT_NEAR(got.blue, c.want.blue, 1e-6);
        EXPECT_EQ(got.alpha, 1.0f);
    }
}

} // namespace
