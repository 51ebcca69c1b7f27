// The window renders at twice the points here (as with --scale 2 or a high-density screen), and
// off-screen contexts and named images follow the scale the window renders at.
#include "Image.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>

using namespace platform;

namespace {
// Before the test program's application starts: the scale is fixed then.
const bool scaled = (qputenv("QT_SCALE_FACTOR", "2"), qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"), true);
} // namespace

TEST(DisplayScaleTest, ContextsAndNamedImagesMatchTheWindowOnceItIsShown)
{
    ASSERT_TRUE(scaled);
    Image::clearCache();
    // A stale density, as left by another screen: the window's own replaces it.
    Image::setDisplayScale(1.0);
    ASSERT_FALSE(Image::imageNamed("searchWellBlackMagnifyingGlass").isNull());
    EXPECT_EQ(Image::imageNamed("searchWellBlackMagnifyingGlass").devicePixelRatio(), 1.0);

    Window window;
    window.makeKeyAndVisible();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.scale(), 2.0);
    EXPECT_EQ(Image::displayScale(), 2.0);

    const QImage context = Image::imageContext(QSizeF(10, 7.5));
    EXPECT_EQ(context.size(), QSize(20, 15));
    EXPECT_EQ(context.devicePixelRatio(), 2.0);
    EXPECT_EQ(Image::size(context), QSizeF(10, 7.5));

    const QImage named = Image::imageNamed("searchWellBlackMagnifyingGlass");
    EXPECT_EQ(named.devicePixelRatio(), 2.0);
    const QImage single(":/images/searchWellBlackMagnifyingGlass.png");
    EXPECT_EQ(named.size(), single.size() * 2);
    EXPECT_EQ(Image::size(named), QSizeF(single.size()));

    // The window's snapshot is at the same scale.
    EXPECT_EQ(window.snapshot().size(), QSize(640, 920));
}
