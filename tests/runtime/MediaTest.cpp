/*
 * Checks date texts, JPEG encoding and decoding, image sizes and scales, URL opening and the
 * fallback for untranslated text. Much of this depends on settings for the whole process: the
 * default locale, the display scale, the image cache and the URL hook. Tests that change the
 * locale, scale or hook put it back, so that later tests don't depend on the order. Images are
 * generated in code, apart from one named resource used for the density test.
 */
#include <gtest/gtest.h>

#include "DateFormatter.h"
#include "Image.h"
#include "Localization.h"
#include "URLOpener.h"

#include <QColor>
#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

using namespace platform;

namespace {

// Fixes the locale to US English for each test and restores the previous default afterwards, since
// QLocale's default is global and the expected texts depend on it.
class DateFormatterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

// Random pixels compress badly, which makes the effect of JPEG quality plain in the byte count.
// The fixed seed gives the same picture on each run.
QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator gen(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xff000000u | (gen.generate() & 0xffffffu));
    return image;
}

} // namespace

TEST_F(DateFormatterTest, StylesInAnEnglishLocale)
{
    // Built in the system's own time zone, so the expected hour is the same wherever the test
    // runs.
    const QDateTime when(QDate(2009, 6, 1), QTime(10, 30, 5), QTimeZone::systemTimeZone());
    using S = DateFormatter::Style;
    // Either half can be left out with None, and leaving out both gives an empty text. When both
    // are present, one space joins them.
    const struct { S date, time; QString expected; } cases[] = {
        {S::Short, S::None, "6/1/09"},
        {S::None, S::Short, "10:30 AM"},
        {S::Short, S::Short, "6/1/09 10:30 AM"},
        {S::Medium, S::None, "Jun 1, 2009"},
        {S::None, S::Medium, "10:30:05 AM"},
        {S::Long, S::None, "June 1, 2009"},
        {S::None, S::None, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // The locale may separate the time from AM by a narrow space.
        QString text = DateFormatter::localizedString(when, c.date, c.time);
        text.replace(QChar(0x202F), QLatin1Char(' '));
        EXPECT_EQ(text, c.expected);
    }
    // An invalid date gives an empty text and not a made-up one.
    EXPECT_TRUE(DateFormatter::localizedString(QDateTime(), S::Short, S::Short).isEmpty());
    // Medium texts of two days differ, of two times on one day agree: what "Today" relies on.
    EXPECT_EQ(DateFormatter::localizedString(when, S::Medium, S::None),
              DateFormatter::localizedString(when.addSecs(3600), S::Medium, S::None));
    EXPECT_NE(DateFormatter::localizedString(when, S::Medium, S::None),
              DateFormatter::localizedString(when.addDays(-1), S::Medium, S::None));
}

TEST_F(DateFormatterTest, CLocaleUsesEnglishShortStylesWithoutSeconds)
{
    // Servers and containers often run under the C locale; names built from these texts become file names.
    const QDateTime when(QDate(2026, 12, 18), QTime(11, 48, 57), QTimeZone::systemTimeZone());
    using S = DateFormatter::Style;
    const struct { S date, time; QString expected; } cases[] = {
        {S::Short, S::None, "12/18/26"},
        {S::None, S::Short, "11:48 AM"},
        {S::Short, S::Short, "12/18/26 11:48 AM"},
    };
    // The C locale is built in two ways, by its factory function and from language and territory,
    // and both must give the same texts.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::C, QLocale::AnyTerritory)}) {
        QLocale::setDefault(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expected.toStdString());
            QString text = DateFormatter::localizedString(when, c.date, c.time);
            text.replace(QChar(0x202F), QLatin1Char(' '));
            EXPECT_EQ(text, c.expected);
        }
    }
    // Other locales keep their own short styles, still without seconds.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German uses the 24-hour clock, so there is no AM to expect.
    const QString german = DateFormatter::localizedString(when, S::None, S::Short);
    EXPECT_EQ(german, QStringLiteral("11:48"));
}

TEST(Image, JpegRoundTripKeepsSizeAndQualityMatters)
{
    const QImage image = noise(37, 23);
    const QByteArray best = Image::jpegData(image, 1.0f);
    const QByteArray worst = Image::jpegData(image, 0.0f);
    ASSERT_FALSE(best.isEmpty());
    ASSERT_FALSE(worst.isEmpty());
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_TRUE(best.startsWith("\xff\xd8"));
    EXPECT_LT(worst.size(), best.size());
    const QImage back = Image::imageWithData(best);
    ASSERT_FALSE(back.isNull());
    // Sizes are compared but pixels are not, because JPEG loses detail even at full quality.
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(Image::size(back), QSizeF(37, 23));
}

TEST(Image, TransparencyBecomesWhite)
{
    QImage clear(16, 16, QImage::Format_ARGB32);
    // Qt's transparent is black with alpha 0. JPEG has no alpha, so just dropping it would leave a
    // black square; the encoder has to lay the picture over white first.
    clear.fill(Qt::transparent);
    const QImage back = Image::imageWithData(Image::jpegData(clear, 0.9f));
    ASSERT_FALSE(back.isNull());
    // Slightly below 255 to leave room for compression loss.
    EXPECT_GT(QColor(back.pixel(8, 8)).lightness(), 245);
}

TEST(Image, NothingToDecodeGivesNothing)
{
    EXPECT_TRUE(Image::jpegData(QImage(), 0.5f).isEmpty());
    const QByteArray jpeg = Image::jpegData(noise(8, 8), 0.5f);
    const struct { const char* name; QByteArray data; } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("not an image")},
        {"JPEG header only", jpeg.left(4)},
    };
    for (const auto& c : cases) EXPECT_TRUE(Image::imageWithData(c.data).isNull()) << c.name;
    EXPECT_TRUE(Image::imageWithContentsOfFile("no/such/photo.jpg").isNull());
    EXPECT_TRUE(Image::imageNamed("no-such-image.png").isNull());
    // A name that climbs out of the image folder gives no image, like a name that doesn't exist.
    EXPECT_TRUE(Image::imageNamed("../Info.plist").isNull());
}

TEST(Image, SizeIsInPoints)
{
    // 40 by 20 pixels at ratio 2 are 20 by 10 points; a null image measures 0 by 0.
    QImage doubled(40, 20, QImage::Format_RGB32);
    doubled.setDevicePixelRatio(2.0);
    EXPECT_EQ(Image::size(doubled), QSizeF(20, 10));
    EXPECT_EQ(Image::size(QImage()), QSizeF(0, 0));
}

TEST(URLOpener, CaptureHookSeesWebAndMailURLsOnly)
{
    QList<QUrl> seen;
    // The hook's return value becomes openURL's result: true for mailto and false for https. The
    // file, javascript and empty URLs are turned down before the hook, which is why they are
    // absent from the recorded list.
    URLOpener::setCaptureHook([&](const QUrl& url) { seen << url; return url.scheme() != "https"; });
    EXPECT_TRUE(URLOpener::openURL(QUrl("mailto:?subject=Analogous&body=%3Chtml%3E")));
    EXPECT_FALSE(URLOpener::openURL(QUrl("https://example.com/software/pallanto/iphone"))); // the hook's answer
    EXPECT_FALSE(URLOpener::openURL(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(URLOpener::openURL(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(URLOpener::openURL(QUrl()));
    EXPECT_EQ(seen, (QList<QUrl>{QUrl("mailto:?subject=Analogous&body=%3Chtml%3E"),
                                 QUrl("https://example.com/software/pallanto/iphone")}));
    // The hook refers to the local list, so it must be gone before the test returns.
    URLOpener::setCaptureHook({});
}

TEST(Localization, EnglishIsTheFallback)
{
    EXPECT_EQ(localizedString("Today"), QString("Today"));
    // A text without a translation comes back unchanged, letters outside ASCII included.
    EXPECT_EQ(localizedString(QString::fromUtf8("Grün")), QString::fromUtf8("Grün"));
}

TEST(Image, NamedImagesFollowTheScreenDensity)
{
    const QString name = "searchWellBlackMagnifyingGlass";
    // Without this an image kept from an earlier test could be returned in place of a fresh
    // lookup.
    Image::clearCache();
    Image::setDisplayScale(1.0);
    const QImage normal = Image::imageNamed(name);
    Image::setDisplayScale(2.0);
    const QImage doubled = Image::imageNamed(name + ".png");
    // Put back before the assertions, since a failing ASSERT leaves the test at once and would
    // keep the fixed scale for later tests.
    Image::setDisplayScale(0);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(doubled.isNull());
    EXPECT_EQ(normal.devicePixelRatio(), 1.0);
    EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
    EXPECT_EQ(doubled.width(), 2 * normal.width());
    EXPECT_EQ(Image::size(doubled), Image::size(normal)); // the same size in points
    Image::setDisplayScale(2.0);
    // Equal cache keys mean both QImages share the same data. The first lookup had the .png ending
    // and this one doesn't, so both spellings must lead to one cached entry.
    EXPECT_EQ(Image::imageNamed(name).cacheKey(), doubled.cacheKey()); // kept, not read again
    Image::setDisplayScale(0);
}

// Off-screen contexts follow the display scale, so cached drawings are as sharp as the window.
TEST(Image, ImageContextsAreAtTheDisplayScale)
{
    Image::setDisplayScale(2.0);
    EXPECT_EQ(Image::displayScale(), 2.0);
    const QImage doubled = Image::imageContext(QSizeF(20.5, 10));
    Image::setDisplayScale(0);
    ASSERT_FALSE(doubled.isNull());
    // 20.5 points at scale 2 need 41 pixels, so a half point survives without rounding.
    EXPECT_EQ(doubled.size(), QSize(41, 20));
    EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
    EXPECT_EQ(Image::size(doubled), QSizeF(20.5, 10));
    // A context starts out fully transparent unless it is asked to be opaque, and then it starts
    // out black, as checked below.
    EXPECT_EQ(qAlpha(doubled.pixel(3, 3)), 0);
    // An explicit scale takes the place of the display scale: 4 points at 3 give 12 pixels.
    const QImage opaque = Image::imageContext(QSizeF(4, 4), true, 3.0);
    EXPECT_EQ(opaque.size(), QSize(12, 12));
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(0, 0, 0));
    // Zero, negative, enormous and NaN sizes must yield a null image, so callers have to check
    // before painting.
    for (const QSizeF bad : {QSizeF(0, 10), QSizeF(-1, 5), QSizeF(1e9, 1), QSizeF(qQNaN(), 2)})
        EXPECT_TRUE(Image::imageContext(bad, false, 1.0).isNull()) << bad.width();
}
