#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>

#include "Artwork.h"

namespace {

// The committed images are what the generator draws: same size at each scale, and the same pixels up to
// the rounding of another rasteriser version. An edited drawing that was not regenerated shows here.
TEST(Artwork, CommittedImagesAreWhatTheGeneratorDraws)
{
    ASSERT_FALSE(artwork::catalogue().empty());
    for (const auto& art : artwork::catalogue()) {
        for (int scale : {1, 2}) {
            const QString file = artwork::fileName(art, scale);
            const QImage committed =
                QImage(QStringLiteral(PALLANTO_SOURCE_DIR "/resources/images/") + file)
                    .convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(committed.isNull()) << file.toStdString() << " is missing: run scripts/make-artwork";
            const QImage drawn = artwork::render(art, scale).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(committed.size(), (art.size * scale).toSize()) << file.toStdString();
            ASSERT_EQ(drawn.size(), committed.size()) << file.toStdString();
            int worst = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = drawn.pixel(x, y), b = committed.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            EXPECT_LE(worst, 8) << file.toStdString() << " differs from its drawing: run scripts/make-artwork";
        }
    }
}

} // namespace
