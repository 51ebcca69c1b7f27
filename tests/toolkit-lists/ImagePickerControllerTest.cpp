/*
 * Drives the image picker with a replaced file chooser and checks what its delegate receives. With
 * editing off, a readable file goes straight to the delegate; with editing on, the picker holds
 * the image until the user has placed it and tapped to choose. Crop expectations are in photo
 * pixels, while moves are given in view points. The chooser replacement is static, so each test
 * has to leave it cleared.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>

#include "ImagePickerController.h"
#include "ListTestSupport.h"
#include "ViewController.h"
#include "Window.h"

using namespace platform;
using namespace listtest;

namespace {

// Dismisses the picker from inside both callbacks, as an application would, so the picker has to
// cope with being dismissed while it is still calling its delegate.
struct Picked : ImagePickerControllerDelegate {
    std::vector<QImage> images;
    std::vector<QVariantMap> infos;
    int cancels = 0;
    void didFinishPickingImage(ImagePickerController& p, const QImage& image, const QVariantMap& info) override
    {
        images.push_back(image);
        infos.push_back(info);
        p.dismissModalViewController(false);
    }
    void imagePickerControllerDidCancel(ImagePickerController& p) override
    {
        ++cancels;
        p.dismissModalViewController(false);
    }
};

class ImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 400 x 300 pixels in 50-pixel columns of different colours.
        photo = QImage(400, 300, QImage::Format_RGB32);
        QPainter p(&photo);
        // Eight columns of 50 fill the 400 pixels, with hues from 0 to 280. A crop taken at the
        // wrong x then differs in its pixels, not only in its rectangle.
        for (int i = 0; i < 8; ++i) p.fillRect(QRect(i * 50, 0, 50, 300), QColor::fromHsv(i * 40, 255, 255));
        p.end();
        photoPath = dir.filePath("photo.png");
        ASSERT_TRUE(photo.save(photoPath));
        // Carries an image suffix but holds plain text, so it fails when decoded and not by its
        // name.
        QFile text(dir.filePath("notes.png"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not an image");
        text.close();
        window.setRootViewController(&root);
        picker = new ImagePickerController(&owner);
        picker->setDelegate(&picked);
    }
    void TearDown() override
    {
        // The replacement usually captures locals of the test that set it, so it must not outlive
        // that test.
        ImagePickerController::setChooserOverride(nullptr);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Installs the chooser before presenting, because the picker asks for a file as part of being
    // presented. The short settle lets that request and its answer run.
    void present(std::function<QString()> chooser)
    {
        ImagePickerController::setChooserOverride(std::move(chooser));
        root.presentModalViewController(picker, false);
        settle(0.1);
    }

    QTemporaryDir dir;
    QImage photo;
    QString photoPath;
    Window window;
    ViewController root;
    QObject owner;
    QPointer<ImagePickerController> picker;
    Picked picked;
};

TEST_F(ImagePickerTest, OnlyTheCameraIsMissing)
{
    using S = ImagePickerController::SourceType;
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(S::PhotoLibrary));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(S::SavedPhotosAlbum));
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(S::Camera));
    picker->setSourceType(S::SavedPhotosAlbum);
    // Choosing an unavailable source is ignored and the earlier one stays.
    picker->setSourceType(S::Camera);
    EXPECT_EQ(picker->sourceType(), S::SavedPhotosAlbum);
}

TEST_F(ImagePickerTest, EditedImageComesWithTheOriginalAndTheCrop)
{
    picker->setAllowsImageEditing(true);
    present([&] { return photoPath; });
    ASSERT_FALSE(picker->editingImage().isNull());
    EXPECT_TRUE(picked.images.empty()); // waiting for the user to place it
    // The crop starts as the largest centred square: a side of 300, the photo's height, and (400 -
    // 300) / 2 = 50 from the left.
    EXPECT_EQ(picker->cropRect(), QRectF(50, 0, 300, 300));
    picker->moveImageBy(QPointF(-30, 0));  // the photo moves left, the square sees more of its right
    // The square is 320 points wide and shows 300 pixels, so 30 points are 28.125 pixels and x
    // becomes 78.125.
    EXPECT_DOUBLE_EQ(picker->cropRect().x(), 50 + 30 * 300.0 / 320.0);
    picker->moveImageBy(QPointF(1000, 1000)); // never uncovers the square
    EXPECT_EQ(picker->cropRect(), QRectF(0, 0, 300, 300));
    picker->scaleImageBy(2.0);
    // Doubling the scale halves what the square shows, from 300 to 150 pixels.
    EXPECT_DOUBLE_EQ(picker->cropRect().width(), 150.0);
    picker->moveImageBy(QPointF(-320, 0));

    // Read before the tap, since choosing makes the delegate dismiss the picker.
    const QRectF crop = picker->cropRect();
    tap(*picker->view(), QPointF(260, 460 - 27)); // "Choose"
    ASSERT_EQ(picked.images.size(), 1u);
    const QVariantMap& info = picked.infos[0];
    EXPECT_EQ(info.value(ImagePickerControllerOriginalImage).value<QImage>(), photo);
    EXPECT_EQ(info.value(ImagePickerControllerCropRect).toRectF(), crop);
    const QImage& edited = picked.images[0];
    const QRect pixels(qRound(crop.x()), qRound(crop.y()), qRound(crop.width()), qRound(crop.height()));
    // The edited image must be an exact pixel copy of the crop, not resampled to the size of the
    // square.
    EXPECT_EQ(edited, photo.copy(pixels));
    settle();
    EXPECT_EQ(root.modalViewController(), nullptr);
}

TEST_F(ImagePickerTest, WithoutEditingTheOriginalComesAlone)
{
    present([&] { return photoPath; });
    ASSERT_EQ(picked.images.size(), 1u);
    EXPECT_EQ(picked.images[0], photo);
    // An empty info map tells the delegate that no editing took place.
    EXPECT_TRUE(picked.infos[0].isEmpty());
    EXPECT_EQ(picked.cancels, 0);
}

TEST_F(ImagePickerTest, CancelledChoiceTellsTheDelegate)
{
    present([] { return QString(); });
    EXPECT_EQ(picked.cancels, 1);
    EXPECT_TRUE(picked.images.empty());
}

TEST_F(ImagePickerTest, UnreadableFileHandsNothingOverAndLetsTheUserChooseAgain)
{
    picker->setAllowsImageEditing(true);
    QString next = dir.filePath("notes.png");
    // The lambda reads next by reference, so assigning it below changes the answer for the second
    // choice without installing another chooser.
    present([&] { return next; });
    EXPECT_TRUE(picked.images.empty());
    // An unreadable file is not a cancel: the delegate hears nothing and the picker stays open.
    EXPECT_EQ(picked.cancels, 0);
    EXPECT_TRUE(picker->editingImage().isNull());
    next = photoPath;
    picker->choose(); // "Choose…" opens the chooser again
    EXPECT_FALSE(picker->editingImage().isNull());
    tap(*picker->view(), QPointF(60, 460 - 27)); // "Cancel"
    EXPECT_EQ(picked.cancels, 1);
    EXPECT_TRUE(picked.images.empty());
}

} // namespace
