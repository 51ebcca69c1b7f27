/*
 * Checks buttons, labels and image views in two ways: by asking them for the titles, fonts and
 * rectangles they would use, and by drawing them into an image and looking at single pixels. The
 * drawn images have one flat colour, so one pixel tells which image was used and where it lies.
 * Colours are compared with a tolerance. Most tests run a table of cases, and each case with a
 * widget of its own cannot be affected by the one before.
 */
#include "ControlsTestSupport.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;
using namespace controls_test;

namespace {

// A flat fill looks the same at any scale, so stretching cannot change the colour a test looks
// for.
QImage solid(const QColor& c, QSize size = QSize(10, 10))
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    return img;
}

// A title set for the exact combination wins. Otherwise a single state in it that has a title is
// used, and last the normal one. Disabled has no title here, so disabled and selected together
// give "S", and disabled alone gives "N".
TEST(Button, PerStateValuesFallBackToTheSingleStatesThenNormal)
{
    Button b;
    b.setTitle("N");
    b.setTitle("H", Control::StateHighlighted);
    b.setTitle("S", Control::StateSelected);
    b.setTitle("HS", Control::StateHighlighted | Control::StateSelected);
    struct Case {
        Control::States state;
        const char* title;
    } cases[] = {
        {Control::StateNormal, "N"},
        {Control::StateHighlighted, "H"},
        {Control::StateDisabled, "N"},
        {Control::StateSelected, "S"},
        {Control::StateHighlighted | Control::StateSelected, "HS"},
        {Control::StateDisabled | Control::StateSelected, "S"},
        {Control::StateHighlighted | Control::StateDisabled, "H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(b.titleForState(c.state), QString::fromLatin1(c.title));
    }
    // The current title follows the live state, including a press.
    b.setFrame(QRectF(0, 0, 80, 30));
    // A press highlights the button without any call to setHighlighted, so the title must follow
    // touches too.
    press(&b, QPointF(10, 10));
    EXPECT_EQ(b.currentTitle(), "H");
    release(&b, QPointF(10, 10));
    b.setSelected(true);
    EXPECT_EQ(b.currentTitle(), "S");

    b.setTitle(QString(), Control::StateHighlighted); // a null title removes the state's own
    EXPECT_EQ(b.titleForState(Control::StateHighlighted), "N");
}

TEST(Button, DrawsTheBackgroundImageOfTheCurrentState)
{
    Button b(QRectF(0, 0, 40, 40));
    b.setBackgroundImage(solid(Qt::red));
    b.setBackgroundImage(solid(Qt::blue), Control::StateHighlighted);
    EXPECT_TRUE(near(render(b).pixel(20, 20), Qt::red));
    b.setHighlighted(true);
    EXPECT_TRUE(near(render(b).pixel(20, 20), Qt::blue));
    // The highlight is cleared first, since highlighted and disabled together would fall back to
    // the blue image.
    b.setHighlighted(false);
    b.setEnabled(false); // no disabled image: the normal one
    EXPECT_TRUE(near(render(b).pixel(20, 20), Qt::red));
}

// A third less than white is 255 x 2/3 = 170 in each channel.
TEST(Button, DarkensItsNormalImageWhenHighlightedOnlyIfAsked)
{
    struct Case {
        bool adjusts;
        bool ownHighlightedImage;
        QColor expected;
    } cases[] = {
        {true, false, QColor(170, 170, 170)}, // white darkened by a third
        {false, false, Qt::white},
        {true, true, Qt::green}, // a highlighted image of its own is shown as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adjusts);
        Button b(QRectF(0, 0, 40, 40));
        // Black lies behind the white image, so a missing image cannot be mistaken for a bright
        // one.
        b.setBackgroundColor(Color::blackColor());
        b.setImage(solid(Qt::white, QSize(20, 20)));
        if (c.ownHighlightedImage) b.setImage(solid(Qt::green, QSize(20, 20)), Control::StateHighlighted);
        b.setAdjustsImageWhenHighlighted(c.adjusts);
        b.setHighlighted(true);
        EXPECT_TRUE(near(render(b).pixel(20, 20), c.expected)) << std::hex << render(b).pixel(20, 20);
    }
}

// Centred in 60 by 40, the 10 by 10 image starts at (60 - 10) / 2 = 25 across and 15 down. With a
// left inset of 20 and left alignment it starts at 20, and the height is unchanged.
TEST(Button, ContentInsetsMoveTheImage)
{
    Button b(QRectF(0, 0, 60, 40));
    b.setImage(solid(Qt::red, QSize(10, 10)));
    EXPECT_EQ(b.imageRectForContentRect(b.contentRectForBounds(b.bounds())), QRectF(25, 15, 10, 10));
    b.setContentEdgeInsets(EdgeInsets(0, 20, 0, 0));
    b.setContentHorizontalAlignment(Control::ContentHorizontalAlignment::Left);
    EXPECT_EQ(b.imageRectForContentRect(b.contentRectForBounds(b.bounds())), QRectF(20, 15, 10, 10));
    EXPECT_TRUE(near(render(b).pixel(25, 20), Qt::red));
    // Column 12 lies within the inset and must stay free, while column 25 above lies inside the
    // image, which spans 20 to 30.
    EXPECT_FALSE(near(render(b).pixel(12, 20), Qt::red));
}

TEST(Button, SystemTypesHaveTheirSymbolSize)
{
    struct Case {
        Button::ButtonType type;
        QSizeF size;
    } cases[] = {
        {Button::ButtonType::DetailDisclosure, QSizeF(29, 31)},
        {Button::ButtonType::InfoLight, QSizeF(18, 19)},
        {Button::ButtonType::ContactAdd, QSizeF(29, 29)},
    };
    for (const Case& c : cases) {
        // The caller owns the button it gets here, and the smart pointer deletes it. No frame is
        // set by the test, so the size is the one the type brings with it.
        std::unique_ptr<Button> b(Button::buttonWithType(c.type));
        EXPECT_EQ(b->frame().size(), c.size);
        // Something is drawn at the centre of the symbol.
        const QImage img = render(*b);
        EXPECT_GT(qAlpha(img.pixel(int(c.size.width() / 2), int(c.size.height() / 2))), 0);
    }
}

// The widths cover a label with ample room, one that needs a smaller font and one too narrow even
// for the minimum size. No font is set, so 17 is the size the label starts from.
TEST(Label, ShrinksItsFontToFitButNotBelowTheMinimum)
{
    const QString text = "A rather long name for a colour";
    struct Case {
        qreal width;
        qreal minimum;
    } cases[] = {{400, 10}, {150, 8}, {40, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Label l(QRectF(0, 0, c.width, 30));
        l.setText(text);
        l.setAdjustsFontSizeToFitWidth(true);
        l.setMinimumFontSize(c.minimum);
        const QFont f = l.fontForDrawing();
        const qreal size = fontPointSize(f);
        EXPECT_LE(size, 17);
        EXPECT_GE(size, c.minimum);
        // Only a font above the minimum has to fit. At the minimum the text may be wider than the
        // label, as in the case 40 points wide.
        if (size > c.minimum) EXPECT_LE(QFontMetricsF(f).horizontalAdvance(text), c.width);
        // Guards against shrinking too far: if the font was reduced, one point more must already
        // be too wide.
        if (size < 17) EXPECT_GT(QFontMetricsF(fontWithSize(f, size + 1)).horizontalAdvance(text), c.width);
    }
}

// A limit of 0 means no limit. Its expected height is not used, and the check is instead that the
// text takes more than three lines' height at a width of 100.
TEST(Label, WrapsUpToItsNumberOfLines)
{
    const QString text = "one two three four five six seven eight nine ten eleven twelve";
    const QFont font = systemFontOfSize(17);
    const qreal line = QFontMetricsF(font).lineSpacing();
    struct Case {
        int lines;
        qreal expectedHeight;
    } cases[] = {{1, line}, {2, 2 * line}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Measures the text directly, without a label around it.
        TextDrawing d{text, font, TextAlignment::Left, c.lines, LineBreakMode::TailTruncation};
        const QSizeF s = d.sizeWithin(100);
        if (c.lines > 0) EXPECT_NEAR(s.height(), c.expectedHeight, 1.0);
        else EXPECT_GT(s.height(), 3 * line); // as many lines as the text needs
        EXPECT_LE(s.width(), 100);
    }
}

TEST(Label, DrawsItsTextInItsColourAndNothingWhenEmpty)
{
    Label l(QRectF(0, 0, 120, 30));
    l.setFont(boldSystemFontOfSize(24));
    l.setTextColor(Color::redColor());
    // Draws the label afresh at every call, so it counts the text set at that moment. The wide
    // tolerance of 40 also counts pixels at the softened edges of letters.
    auto redPixels = [&] {
        const QImage img = render(l);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += near(img.pixel(x, y), Qt::red, 40);
        return n;
    };
    // The count without text shows that nothing else in the label is red, so the later count comes
    // from the letters alone.
    EXPECT_EQ(redPixels(), 0);
    l.setText("WWW");
    EXPECT_GT(redPixels(), 20);
}

// For an image of 20 by 10 in 100 by 100 the scales are 5 and 10. Fit takes the smaller, giving
// 100 by 50 with 25 free above and below. Fill takes the larger, giving 200 by 100, which starts
// at -50 and overhangs on both sides.
TEST(ImageView, PlacesTheImageByContentMode)
{
    const QSizeF image(20, 10);
    const QRectF b(0, 0, 100, 100);
    struct Case {
        ContentMode mode;
        QRectF expected;
    } cases[] = {
        {ContentMode::ScaleToFill, QRectF(0, 0, 100, 100)},
        {ContentMode::ScaleAspectFit, QRectF(0, 25, 100, 50)},
        {ContentMode::ScaleAspectFill, QRectF(-50, 0, 200, 100)},
        {ContentMode::Center, QRectF(40, 45, 20, 10)},
        {ContentMode::TopLeft, QRectF(0, 0, 20, 10)},
        {ContentMode::BottomRight, QRectF(80, 90, 20, 10)},
        {ContentMode::Top, QRectF(40, 0, 20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(contentRectForMode(c.mode, image, b), c.expected);
    }
    // An image without a size has no proportions to scale by, so the result is a null rectangle
    // and not a division by zero.
    EXPECT_TRUE(contentRectForMode(ContentMode::ScaleAspectFit, QSizeF(), b).isNull());
}

TEST(ImageView, DrawsAspectFitWithBarsLeftClear)
{
    QImage img(QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::blue);
    ImageView v(QRectF(0, 0, 100, 100));
    v.setBackgroundColor(Color::whiteColor());
    v.setImage(img);
    v.setContentMode(ContentMode::ScaleAspectFit);
    const QImage out = render(v);
    EXPECT_TRUE(near(out.pixel(50, 50), Qt::blue));
    // The fitted image covers rows 25 to 75, so row 10 lies in the bar above it and must show the
    // white background.
    EXPECT_TRUE(near(out.pixel(50, 10), Qt::white));
}

} // namespace
