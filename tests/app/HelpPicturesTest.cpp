// The tour's picture maker: reading a described screen, finding each page's region, and the shades.
#include <gtest/gtest.h>

#include "HelpPictures.h"

#include <QRegularExpression>

using namespace helppictures;

namespace {

// Each line gives a class, "x,y" and "WxH" in window points, then an optional quoted name and
// extra attributes. The region tests depend on these numbers: the well at 8,416 sized 304x38 is
// the rectangle the colors region must contain.
const char* const WheelScreen = R"(Window 0,0 320x460
  View 0,44 320x416
        PTWheel 0,44 320x320 mode=RYB scheme=Analogous
        PTWheelUIButton 8,370 40x40 "Spin Lock"
        Slider 56,373 208x34 "Brightness" value=0 range=0..100 disabled
        PTWheelOptionsControl 272,370 40x40 "Options"
        PTSwatchWellControl 8,416 304x38 "Colors" color=#FF0000
    NavigationBar 0,0 320x44
      part 5,7 64x30 "Menu"
      part 252,7 63x30 "Colors"
      part 74,0 172x44 "Color \"Wheel\""
)";

} // namespace

TEST(HelpPictures, DescriptionLinesGiveClassFrameAndName)
{
    // The Window line counts as a view too, so the eleven lines give indexes 0 to 10 and the wheel
    // is number 2. Attributes after the frame, such as mode=RYB, must not end up in the name, and
    // escaped quotes come back as plain ones.
    const auto views = parseDescription(QString::fromUtf8(WheelScreen));
    ASSERT_EQ(views.size(), 11);
    EXPECT_EQ(views[2].className, QStringLiteral("PTWheel"));
    EXPECT_EQ(views[2].frame, QRectF(0, 44, 320, 320));
    EXPECT_TRUE(views[2].name.isEmpty());
    EXPECT_EQ(views[5].name, QStringLiteral("Options"));
    EXPECT_EQ(views[10].className, QStringLiteral("part"));
    EXPECT_EQ(views[10].name, QStringLiteral("Color \"Wheel\""));
    // Lines without a full frame are dropped rather than reported: "Broken 1,2" has a position but
    // no size.
    EXPECT_TRUE(parseDescription(QStringLiteral("not a view\n  Broken 1,2\n")).isEmpty());
}

TEST(HelpPictures, EachPageHasItsRegionAndAMissingViewIsNamed)
{
    const auto regions = regionsOfWheelScreen(parseDescription(QString::fromUtf8(WheelScreen)));
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->size(), 8);
    EXPECT_EQ((*regions)[2].shadeName, QStringLiteral("helpLowerWheelShadeColors"));
    EXPECT_TRUE((*regions)[2].rects.front().contains(QRectF(8, 416, 304, 38)));
    EXPECT_TRUE((*regions)[5].upper);
    EXPECT_EQ((*regions)[5].rects.size(), 2);

    QString missing;
    // Cutting the whole slider line, newline included, leaves the other views intact, so the
    // lookup can fail only on the slider and must name it.
    const QString withoutSlider = QString::fromUtf8(WheelScreen).remove(QRegularExpression(QStringLiteral("[^\n]*Slider[^\n]*\n")));
    EXPECT_FALSE(regionsOfWheelScreen(parseDescription(withoutSlider), &missing));
    EXPECT_EQ(missing, QStringLiteral("the brightness slider"));
}

TEST(HelpPictures, ShadeIsDarkAroundItsRegionAndClearInside)
{
    const auto regions = regionsOfWheelScreen(parseDescription(QString::fromUtf8(WheelScreen)));
    ASSERT_TRUE(regions);
    const Region& colors = (*regions)[2];
    for (int scale : {1, 2}) {
        const QImage shade = drawShade(colors, LowerArea, scale);
        EXPECT_EQ(shade.size(), QSize(320 * scale, 270 * scale));
        // The well's middle lies at window (160, 435): (160, 245) in the lower picture.
        EXPECT_EQ(shade.pixelColor(160 * scale, 245 * scale).alpha(), 0);
        // Row 40 of the lower picture is window row 190 + 40 = 230, well above the region around
        // the well, so the shade keeps its alpha of 150 there.
        EXPECT_EQ(shade.pixelColor(160 * scale, 40 * scale).alpha(), 150);
    }
    // Region 6 leaves the same point dark, which shows that the hole comes from the region and not
    // from the picture area.
    const QImage plain = drawShade((*regions)[6], LowerArea, 1);
    EXPECT_EQ(plain.pixelColor(160, 245).alpha(), 150);
}

TEST(HelpPictures, PicturesAreCutAtTheirScale)
{
    QImage screen(640, 920, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    // At scale 2 window row 190 is pixel row 380. The 320x270 point area then gives 640x540
    // pixels, and the red pixel must land at 0,0; a crop one pixel off would show black.
    screen.setPixelColor(0, 380, Qt::red); // window point (0, 190): the lower picture's corner
    const QImage lower = cropPicture(screen, LowerArea, 2);
    EXPECT_EQ(lower.size(), QSize(640, 540));
    EXPECT_EQ(lower.devicePixelRatio(), 2.0);
    EXPECT_EQ(lower.pixelColor(0, 0), QColor(Qt::red));
}
