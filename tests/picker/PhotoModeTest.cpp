/*
 * Tests the photo mode in three layers: the arithmetic of fitting and sampling, the mode inside a
 * shown picker, and the photo reader with damaged or oversized files. A photo goes from the
 * chooser to the mode, which hands it to the sampling control; a touch there averages a square of
 * the picture and passes the colour on to the picker. The photos have flat areas of pure colour,
 * so the averages can be worked out by hand. A picked photo makes the mode dirty, and saving a
 * dirty mode writes or removes the kept file. That file outlives the picker, so tests that look at
 * it first delete it or write it themselves.
 */
#include "PickerFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "Image.h"
#include "ImagePickerController.h"
#include "PTColorPickerPhotoModeController.h"
#include "PTImageColorPickerControl.h"
#include "PhotoReader.h"

using platform::Color;

namespace {

// A photo of known colours: red on the left half, blue on the right, a green band along the bottom.
QImage fixturePhoto(int w = 40, int h = 20)
{
    // The areas are painted over each other, so the order counts: red everywhere, blue from the
    // middle, then green across both. At 40 x 20 blue starts at x = 20 and green at y = 15.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    p.fillRect(QRect(w / 2, 0, w - w / 2, h), QColor(0, 0, 255));
    p.fillRect(QRect(0, h - h / 4, w, h / 4), QColor(0, 255, 0));
    return img;
}

// An empty sample turns into "none", the text expected for points outside the image.
std::string hexOf(const std::optional<Color>& c) { return hex(c); }

TEST(ImageSampling, ThePhotoFitsAndCentres)
{
    // The smaller of the two ratios decides: 320 / 480 is 0.667 and 300 / 640 is 0.469, so the
    // height fills the area and the width becomes 225. A small photo is enlarged in the same way,
    // 10 x 10 to 300 x 300, and a side of zero gives an invalid size instead of a division by
    // zero.
    EXPECT_EQ(PTImageColorPickerControl::fittedSize(QSizeF(320, 300), QSize(480, 640)), QSize(225, 300));
    EXPECT_EQ(PTImageColorPickerControl::fittedSize(QSizeF(320, 300), QSize(10, 10)), QSize(300, 300));
    EXPECT_EQ(PTImageColorPickerControl::fittedSize(QSizeF(320, 300), QSize(0, 10)), QSize());
    // Half of the spare width is (320 - 225) / 2 = 47.5. It is not rounded to a whole point.
    const QRectF r = PTImageColorPickerControl::centredRect(QSizeF(320, 300), QSizeF(225, 300));
    EXPECT_DOUBLE_EQ(r.left(), 47.5);
    EXPECT_DOUBLE_EQ(r.right(), 272.5);

    PTImageColorPickerControl area(QRectF(0, 0, 320, 300));
    area.setImage(QImage(480, 640, QImage::Format_RGB32));
    // Setting the image prepares the fitted picture at once; nothing has to be drawn first.
    EXPECT_EQ(platform::Image::size(area.cachedImage()), QSizeF(225, 300));
    EXPECT_EQ(area.rectOfCachedImage(), QRectF(47.5, 0, 225, 300));
}

TEST(ImageSampling, TheSquareIsPushedInsideTheImage)
{
    const QRectF image(47.5, 0, 225, 300);
    // In the second case the square would start at 48 - 10 = 38 and is moved to the image's left
    // edge at 47.5. In the third it would end at 297 and 324, so it moves back to end at 272.5 and
    // 300. In the last one no position fits, and ending at 272.5 and 300 gives 272.5 - 400 =
    // -127.5 and 300 - 400 = -100.
    const struct {
        QPointF p;
        float size;
        QRectF want;
    } cases[] = {
        {{160, 150}, 20, {150, 140, 20, 20}},
        {{48, 150}, 20, {47.5, 140, 20, 20}},     // at the left edge
        {{272, 299}, 50, {222.5, 250, 50, 50}},   // bottom right corner
        {{100, 100}, 400, {-127.5, -100, 400, 400}}, // larger than the image: right and bottom edges win
    };
    for (const auto& c : cases)
        EXPECT_EQ(PTImageColorPickerControl::sampleRectForPoint(c.p, c.size, image), c.want) << c.p.x() << "," << c.p.y();
}

TEST(ImageSampling, AveragesOfKnownColours)
{
    // The scale changes how many pixels stand behind a point. Positions and sizes are given in
    // points, so both rounds have to give the same colours.
    for (qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // 40 x 20 photo in a 320 x 160 area: 8 points a pixel, so 160 points of red, 160 of blue.
        const QImage cached = PTImageColorPickerControl::drawCachedImage(fixturePhoto(), QSizeF(320, 160), scale);
        const QRectF rect(0, 0, 320, 160);
        auto sample = [&](QPointF p, float s) { return hexOf(PTImageColorPickerControl::sampleColor(cached, rect, p, s)); };
        EXPECT_EQ(sample({40, 40}, 10), "FF0000");
        EXPECT_EQ(sample({280, 40}, 50), "0000FF");
        // The green band starts at pixel row 15, which is 120 points down. The square covers 130
        // to 150 and so keeps clear of the smoothed edge.
        EXPECT_EQ(sample({160, 140}, 20), "00FF00");
        // Across the middle line: half red, half blue (the smoothed edge between them evens out).
        const Color mixed = *PTImageColorPickerControl::sampleColor(cached, rect, QPointF(160, 40), 20);
        // The square runs from 150 to 170 across the line at 160, so half of 255 is expected in
        // red and in blue, with a little room for the smoothing.
        EXPECT_NEAR(mixed.red * 255, 127.5, 1.5);
        EXPECT_NEAR(mixed.blue * 255, 127.5, 1.5);
        EXPECT_EQ(mixed.green, 0.0f);
        // Outside the image: nothing.
        EXPECT_EQ(sample({-1, 40}, 20), "none");
        EXPECT_EQ(sample({321, 40}, 20), "none");
    }
    // A square wider than the picture counts what lies beyond it as black.
    const QImage narrow = PTImageColorPickerControl::drawCachedImage(QImage(fixturePhoto(4, 4)).copy(0, 0, 2, 2), QSizeF(10, 10), 1);
    EXPECT_EQ(hexOf(PTImageColorPickerControl::sampleColor(narrow, QRectF(0, 0, 10, 10), QPointF(5, 5), 20)), "400000");
}

class PhotoMode : public PickerTest {
protected:
    PTColorPickerPhotoModeController* open()
    {
        // The grey start colour, 808080, occurs nowhere in the photo, so a touch that changes
        // nothing can be told from one that samples.
        picker = presentPicker(Color(0.5f, 0.5f, 0.5f));
        picker->setMode(4, false);
        settle();
        return picker->photoModeController();
    }
    // A photo as the chooser hands it over, with its editing information.
    static void pick(PTColorPickerPhotoModeController* mode, const QImage& photo)
    {
        // The entry has to be present. With an empty map the mode drops the photo and clears its
        // area.
        QVariantMap info{{platform::ImagePickerControllerOriginalImage, photo}};
        mode->imagePickerController(nullptr, photo, info);
    }
    // Each open() sets this again, so after the shared picker has been invalidated it refers to
    // the new one.
    PTColorPicker* picker = nullptr;
};

TEST_F(PhotoMode, TouchesSampleAndTheFrameShowsTheSample)
{
    PTColorPickerPhotoModeController* mode = open();
    PTImageColorPickerControl* area = mode->colorPickerControl();
    // No photo: the placeholder, and touches change nothing.
    tapIn(*delegate->window, area, area->bounds().center());
    EXPECT_EQ(hex(picker->color()), "808080");

    pick(mode, fixturePhoto());
    settle();
    const QRectF image = area->rectOfCachedImage();
    using Phase = platform::Touch::Phase;
    // A quarter of the way across and down is the middle of the red half, well above the green
    // band.
    const QPointF onRed = image.topLeft() + QPointF(image.width() / 4, image.height() / 4);
    delegate->window->sendTouches(Phase::Began, {touchIn(area, onRed, Phase::Began)});
    EXPECT_TRUE(area->isSampling());
    // The colour arrives when the touch begins, not when the finger is lifted.
    EXPECT_EQ(hex(picker->color()), "FF0000");
    EXPECT_TRUE(area->colorIsCurrent());
    const QImage held = renderView(*area, 2);
    const QRectF square = area->sampleRect();
    // The two offsets lie on either side of the square's left edge: 0.25 points inside it and 0.75
    // points outside.
    EXPECT_EQ(pixelAt(held, square.topLeft() + QPointF(0.25, 5)), "FFFFFF");    // white frame
    EXPECT_EQ(pixelAt(held, square.topLeft() + QPointF(-0.75, 5)), "000000");   // black frame outside it
    // Two points below the top of the image is far above the square, so white at this place can
    // come from the crosshair but not from the frame.
    const QPointF aboveSquare(square.center().x() + 0.25, image.top() + 2);
    EXPECT_EQ(pixelAt(held, aboveSquare), "FFFFFF"); // crosshair across the area
    delegate->window->sendTouches(Phase::Ended, {touchIn(area, onRed, Phase::Ended)});
    EXPECT_FALSE(area->isSampling());
    const QImage after = renderView(*area, 2);
    EXPECT_EQ(pixelAt(after, aboveSquare), "FF0000"); // crosshair gone, frame stays
    EXPECT_EQ(pixelAt(after, square.topLeft() + QPointF(0.25, 5)), "FFFFFF");

    // Sizes step 20, 30, 50, 10, 20; with the frame shown each new size samples again.
    const QPointF onEdge(image.center().x() + 12, image.top() + image.height() / 4);
    tapIn(*delegate->window, area, onEdge); // 20 points: 2 of them blue... all within red and blue halves
    const std::string at20 = hex(picker->color());
    const struct {
        float size;
    } steps[] = {{30}, {50}, {10}, {20}};
    // The button shows the current size. A different cache key means it has been given a new
    // image, so each step is compared with the one before.
    QImage lastButton = mode->sampleSizeButton()->image();
    for (const auto& s : steps) {
        area->cycleSampleSizes();
        EXPECT_EQ(area->sampleSize(), s.size);
        EXPECT_EQ(area->sampleRect().width(), s.size);
        EXPECT_EQ(hex(picker->color()), hex(area->lastSampleColor()));
        EXPECT_NE(mode->sampleSizeButton()->image().cacheKey(), lastButton.cacheKey());
        lastButton = mode->sampleSizeButton()->image();
    }
    // The cycle is back at 20. The same colour as before shows that the sampling point has stayed
    // put through all the sizes.
    EXPECT_EQ(hex(picker->color()), at20);
    // Setting a size directly has to sample again as well, just as cycling does.
    area->setSampleSize(10);
    EXPECT_EQ(hex(picker->color()), "0000FF"); // 10 points right of the middle at 12: all blue

    // A colour from another mode hides the frame until the next touch.
    picker->setMode(2, false);
    picker->setColor(Color(0, 1, 1));
    picker->setMode(4, false);
    // The picker now holds cyan, which is not what the square sampled, so the frame would point at
    // the wrong place.
    EXPECT_FALSE(area->colorIsCurrent());
    const QImage hidden = renderView(*area, 2);
    // The frame was white at this spot. Now the blue of the photo shows through.
    EXPECT_EQ(pixelAt(hidden, area->sampleRect().topLeft() + QPointF(0.25, 3)), "0000FF");
}

TEST_F(PhotoMode, ThePickedPhotoIsKeptAcrossARestart)
{
    PTColorPickerPhotoModeController* mode = open();
    const QString path = PTColorPickerPhotoModeController::pathOfPersistentImage();
    ASSERT_FALSE(path.isEmpty());
    // Removed first, so that a file found later must come from this test.
    QFile::remove(path);
    pick(mode, fixturePhoto(64, 32));
    EXPECT_TRUE(mode->pickerImageIsDirty());
    picker->done();
    settle();
    EXPECT_FALSE(mode->pickerImageIsDirty());
    ASSERT_TRUE(QFileInfo(path).isFile());
    // The kept file has the photo's own 64 x 32 pixels, not the size at which it was fitted to the
    // area.
    EXPECT_EQ(QImage(path).size(), QSize(64, 32));

    // With the old picker gone the photo can come back from the file alone, as after a restart.
    PTColorPicker::invalidateSharedColorPicker();
    PTColorPickerPhotoModeController* again = open();
    ASSERT_FALSE(again->image().isNull());
    EXPECT_EQ(again->image().size(), QSize(64, 32));
    // Loading is not a change. A dirty mark here would make the next closing write the file again.
    EXPECT_FALSE(again->pickerImageIsDirty());
    const QRectF image = again->colorPickerControl()->rectOfCachedImage();
    tapIn(*delegate->window, again->colorPickerControl(), image.topLeft() + QPointF(20, 20));
    const Color red = *picker->color();
    EXPECT_GT(red.red, 0.95f); // JPEG keeps the red close
    EXPECT_LT(red.blue, 0.05f);

    // A reference image set from outside is shown but not written.
    const QDateTime written = QFileInfo(path).lastModified();
    again->setImage(fixturePhoto(10, 10));
    picker->done();
    settle();
    // The size shows that the 10 x 10 image did not get in, and the time shows that nothing was
    // written at all.
    EXPECT_EQ(QImage(path).size(), QSize(64, 32));
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
}

TEST_F(PhotoMode, PhotosRoutedFromElsewhereAndTheDefaultChooser)
{
    // As the application routes a photo picked for the wheel: mode 4 without a fade, then the photo.
    picker = PTColorPicker::sharedColorPicker();
    picker->setMode(4, false);
    platform::ImagePickerController outside;
    picker->photoModeController()->imagePickerController(&outside, fixturePhoto(), {{platform::ImagePickerControllerOriginalImage, fixturePhoto()}});
    EXPECT_EQ(picker->photoModeController()->image().size(), QSize(40, 20));
    // A photo delivered through the chooser's callback counts as picked and will be kept, even
    // from a chooser that is not the mode's own. setImage does not mark it so.
    EXPECT_TRUE(picker->photoModeController()->pickerImageIsDirty());
    EXPECT_FALSE(outside.isBeingPresentedModally());

    // The default chooser opens over the picker, on the photo library where there is no camera.
    picker->setMode(1, false);
    picker->show();
    settle();
    QString answer;
    platform::ImagePickerController::setChooserOverride([&answer] { return answer; });
    picker->showDefaultImagePicker();
    settle();
    EXPECT_EQ(picker->mode(), 4);
    platform::ImagePickerController* chooser = picker->photoModeController()->imagePicker();
    EXPECT_FALSE(chooser->isBeingPresentedModally()); // nothing chosen: it cancelled at once
    EXPECT_EQ(chooser->sourceType(), platform::ImagePickerController::SourceType::PhotoLibrary);
    EXPECT_TRUE(chooser->allowsImageEditing());
    EXPECT_TRUE(picker->isShown());
    EXPECT_EQ(picker->photoModeController()->image().size(), QSize(40, 20));
    // The override holds a reference to the local answer, so it is taken out before that variable
    // ends.
    platform::ImagePickerController::setChooserOverride({});
}

TEST_F(PhotoMode, AMemoryWarningReleasingTheModeWritesItsPhotoFirst)
{
    PTColorPickerPhotoModeController* mode = open();
    const QString path = PTColorPickerPhotoModeController::pathOfPersistentImage();
    QFile::remove(path);
    pick(mode, fixturePhoto(30, 30));
    // A warning keeps the active mode, so the photo mode must be inactive before it can be
    // released.
    picker->setMode(1, false);
    platform::ViewController::sendMemoryWarningToAll();
    // This asks without building the controller, which photoModeController() would do.
    EXPECT_FALSE(picker->photoModeControllerExists());
    EXPECT_EQ(QImage(path).size(), QSize(30, 30));
    // Built again from its layout, the mode shows the kept photo.
    picker->setMode(4, false);
    EXPECT_EQ(picker->photoModeController()->image().size(), QSize(30, 30));
}

TEST_F(PhotoMode, ABrokenKeptPhotoGivesNoPhotoAndIsReplaced)
{
    const QString path = PTColorPickerPhotoModeController::pathOfPersistentImage();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The truncated file starts like a real JPEG and breaks off after 600 bytes. It must give no
    // photo at all, not a partly filled one.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"not an image", QByteArray("hello, this is not a photo\n")},
        {"truncated", platform::Image::jpegData(fixturePhoto(200, 100), 0.9f).left(600)},
        {"empty", QByteArray()},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The old picker goes before the bytes are written, so it can no longer save a photo over
        // them and the mode opened below has to read this file.
        PTColorPicker::invalidateSharedColorPicker();
        QFile::remove(path);
        {
            // The inner scope closes the file, so the bytes are on disk before the mode reads it.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(f.bytes);
        }
        PTColorPickerPhotoModeController* mode = open();
        EXPECT_TRUE(mode->image().isNull());
        pick(mode, fixturePhoto());
        mode->saveState();
        EXPECT_EQ(QImage(path).size(), QSize(40, 20));
    }
    // A folder in the file's place is left alone and gives no photo either.
    PTColorPicker::invalidateSharedColorPicker();
    QFile::remove(path);
    // Creates a folder whose own name is that of the photo file.
    ASSERT_TRUE(QDir().mkpath(path));
    PTColorPickerPhotoModeController* mode = open();
    EXPECT_TRUE(mode->image().isNull());
    // Cleared away because a folder at this path would stop later tests from writing the file.
    QDir(path).removeRecursively();
}

TEST_F(PhotoMode, AReturnedPhotoWithoutEditingInformationClearsTheArea)
{
    PTColorPickerPhotoModeController* mode = open();
    // A photo the reader scaled down says so over the area; the next photo clears the line.
    QImage scaled = fixturePhoto();
    // The image is just 40 x 20. The message follows from this text entry, which the reader
    // attaches to a photo it has scaled down, and not from the image's size.
    scaled.setText(platform::PhotoReader::ScaledFromKey, "8000x6000");
    pick(mode, scaled);
    EXPECT_EQ(mode->statusMessage().toStdString(), "The photo was scaled down to 24 megapixels.");
    pick(mode, fixturePhoto());
    EXPECT_TRUE(mode->statusMessage().isEmpty());
    mode->imagePickerController(nullptr, fixturePhoto(), QVariantMap());
    EXPECT_TRUE(mode->image().isNull());
    // Having no photo is a change to be saved too; otherwise the earlier one would return at the
    // next start.
    EXPECT_TRUE(mode->pickerImageIsDirty());
    const QString path = PTColorPickerPhotoModeController::pathOfPersistentImage();
    // A kept file is put in place by hand, so that its absence at the end is the work of
    // saveState().
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    { QFile out(path); ASSERT_TRUE(out.open(QIODevice::WriteOnly)); out.write(platform::Image::jpegData(fixturePhoto(), 0.9f)); }
    mode->saveState(); // dirty with no photo: the kept file goes
    EXPECT_FALSE(QFileInfo::exists(path));
}

// --- Hostile files ----------------------------------------------------------------------------------------

quint32 crc32(const QByteArray& data)
{
    // PNG stores this checksum with each chunk. It has to be right, or a decoder may reject the
    // header for its checksum before the declared size is considered. The register starts with all
    // bits set and is inverted at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        // The cast keeps bytes from 0x80 upwards from being sign-extended, which would disturb the
        // upper 24 bits.
        crc ^= static_cast<quint8>(ch);
        // The term 0 - (crc & 1) has all bits set when the lowest bit is 1 and is 0 otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG that declares a size and holds almost nothing: what a decompression bomb's header looks like.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // PNG stores its numbers with the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
    auto be = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    auto chunk = [&](const char* type, const QByteArray& data) {
        // The checksum covers the type and the data, while the length in front counts the data
        // alone.
        const QByteArray body = QByteArray(type) + data;
        return be(static_cast<quint32>(data.size())) + body + be(crc32(body));
    };
    QByteArray ihdr = be(width) + be(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The literals hold zero bytes, so their lengths are given. Without them QByteArray would stop
    // at the first zero.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8))
           + chunk("IEND", QByteArray());
}

TEST(PhotoReading, HostileFilesAreRefusedWithAReason)
{
    QTemporaryDir dir;
    auto file = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal check returns without a value and this lambda has
        // to return a path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QByteArray jpeg = platform::Image::jpegData(fixturePhoto(300, 200), 0.9f);
    const QString fifo = dir.filePath("pipe.jpg");
    // Opening a pipe for reading waits until somebody writes to it. The reader therefore has to
    // turn it down by its file type before opening it, or the test would hang.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // The sizes test separate limits. 30000 x 30000 is 900 million pixels and 20000 x 15000 is 300
    // million, but 100000 x 10 is just one million, so that one has to fail on the length of a
    // side.
    const struct {
        const char* name;
        QString path;
        const char* reason;
    } cases[] = {
        {"text", file("notes.jpg", "just some words, no photo"), "The file is not a photo that can be opened."},
        {"truncated JPEG", file("cut.jpg", jpeg.left(jpeg.size() / 2)), "The photo file is incomplete."},
        {"zero width", file("zero.png", pngDeclaring(0, 50)), "The photo has no width or height."},
        {"bomb", file("bomb.png", pngDeclaring(30000, 30000)), "The photo is too large to open."},
        {"wide bomb", file("wide.png", pngDeclaring(100000, 10)), "The photo is too large to open."},
        {"too many pixels", file("many.png", pngDeclaring(20000, 15000)), "The photo is too large to open."},
        {"folder", dir.path(), "That is not a photo file."},
        {"pipe", fifo, "That is not a photo file."},
        {"missing", dir.filePath("gone.jpg"), "The photo could not be found."},
    };
    for (const auto& c : cases) {
        QString message;
        const QImage image = platform::PhotoReader::read(c.path, &message);
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_EQ(message.toStdString(), c.reason) << c.name;
    }
    // Starts with old text to show that a successful read clears the message.
    QString message = "stale";
    const QImage good = platform::PhotoReader::read(file("good.jpg", jpeg), &message);
    EXPECT_EQ(good.size(), QSize(300, 200));
    EXPECT_TRUE(message.isEmpty());
}

TEST(PhotoReading, HugePhotosAreReadScaledDown)
{
    QTemporaryDir dir;
    // 6,000 x 4,200: 25.2 megapixels, over the 24-megapixel cap.
    QImage big(6000, 4200, QImage::Format_RGB32);
    big.fill(QColor(20, 140, 200));
    const QString path = dir.filePath("big.jpg");
    ASSERT_TRUE(big.save(path, "JPEG", 60));
    // Frees about 100 MB, 25.2 million pixels of four bytes, before the file is read back.
    big = QImage();
    QString message;
    const QImage read = platform::PhotoReader::read(path, &message);
    ASSERT_FALSE(read.isNull());
    EXPECT_LE(qint64(read.width()) * read.height(), platform::PhotoReader::MaxPhotoPixels);
    // Both sides are rounded to whole pixels, so the proportion of about 1.43 is compared with a
    // small tolerance.
    EXPECT_NEAR(double(read.width()) / read.height(), 6000.0 / 4200.0, 0.01);
    EXPECT_EQ(read.text(platform::PhotoReader::ScaledFromKey), "6000x4200");
    EXPECT_EQ(message.toStdString(), "The photo was scaled down to 24 megapixels.");
}

TEST_F(PhotoMode, TheChooserRefusesABadFileAndKeepsTheEarlierPhoto)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.png");
    ASSERT_TRUE(fixturePhoto().save(good));
    const QString bad = dir.filePath("bomb.png");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngDeclaring(30000, 30000));
    }
    QString next;
    // The lambda refers to next, so assigning a new path later changes what the chooser is given
    // without installing the override again.
    platform::ImagePickerController::setChooserOverride([&next] { return next; });
    PTColorPickerPhotoModeController* mode = open();
    platform::ImagePickerController* chooser = mode->imagePicker();

    // Camera-less machine: only the photo library remains, at half the width.
    EXPECT_EQ(mode->imagePickerSegmented()->numberOfSegments(), 1);
    EXPECT_EQ(mode->imagePickerSegmented()->frame().width(), 105);

    next = good;
    mode->imagePickerSegmented()->setSelectedSegmentIndex(0);
    mode->showImagePicker(mode->imagePickerSegmented());
    settle();
    // Finding a usable file does not close the chooser. It waits for choose(), which hands the
    // photo to the mode.
    ASSERT_TRUE(chooser->isBeingPresentedModally());
    chooser->choose();
    settle();
    EXPECT_FALSE(chooser->isBeingPresentedModally());
    ASSERT_FALSE(mode->image().isNull());
    // The cache key identifies this very image, so an equal key later proves that it was neither
    // replaced nor loaded again.
    const qint64 shown = mode->image().cacheKey();
    EXPECT_TRUE(mode->statusMessage().isEmpty());

    next = bad;
    mode->showImagePicker(mode->imagePickerSegmented());
    settle();
    // A refused file leaves the chooser open, so it takes a cancel to close it.
    ASSERT_TRUE(chooser->isBeingPresentedModally());
    chooser->cancel();
    settle();
    EXPECT_FALSE(chooser->isBeingPresentedModally());
    EXPECT_EQ(mode->image().cacheKey(), shown);
    // The reason for the refusal reaches the mode's message line even though the chooser ended
    // with a cancel.
    EXPECT_EQ(mode->statusMessage().toStdString(), "The photo is too large to open.");
    platform::ImagePickerController::setChooserOverride({});
}

} // namespace
