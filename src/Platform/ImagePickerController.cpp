/*
 * Runs a modal photo choice from file chooser to delegate. Appearing queues chooseFile(), whose
 * answer goes to cancel() or picked(). A readable photo is handed over at once, or, with editing
 * allowed, placed under a square where touches and the wheel change m_scale and m_origin. choose()
 * then turns these two values back into a rectangle of the photo's pixels and hands over that
 * crop. m_finished marks a choice as settled, and viewWillAppear() clears it for the next showing.
 */
#include "ImagePickerController.h"

#include "FileChooser.h"
#include "PhotoReader.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

#include "Control.h"
#include "Image.h"
#include "Localization.h"
#include "RunLoop.h"
#include "View.h"
#include "ViewDescription.h"

namespace platform {

namespace {
// An empty function means that the desktop's chooser is used. The setting is shared by all
// pickers.
std::function<QString()>& chooserOverride()
{
    static std::function<QString()> chooser;
    return chooser;
}
constexpr double kBarHeight = 54.0;
constexpr double kMaxZoom = 4.0;        // beyond filling the square
constexpr int kMaxEditedSide = 1024;    // pixels of the handed-over crop

// Drawing, touch handling and accessibleParts() all take the button rectangles from these two
// functions, so a change here keeps them in step. The buttons sit 10 points inside the bar and are
// 54 - 20 = 34 points high.
QRectF cancelButtonRect(const QRectF& b) { return QRectF(10, b.height() - kBarHeight + 10, 100, kBarHeight - 20); }
QRectF chooseButtonRect(const QRectF& b) { return QRectF(b.width() - 110, b.height() - kBarHeight + 10, 100, kBarHeight - 20); }
} // namespace

// A delegate that doesn't override this still gets the picker dismissed. One that does must
// dismiss it itself, because cancel() leaves that to the delegate.
void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    picker.dismissModalViewController(true);
}

// The picker's screen: the photo under the square with the dimmed surroundings, or a message while
// there is no photo, and the bar with the two buttons.
class ImagePickerController::EditingView : public View {
public:
    explicit EditingView(ImagePickerController* picker) : View(QRectF(0, 0, ScreenWidth, ScreenHeight)), m_picker(picker)
    {
        setBackgroundColor(Color::blackColor());
        // Pinching needs the second finger's touches as well.
        setMultipleTouchEnabled(true);
    }

    void drawRect(QPainter& p, const QRectF&) override
    {
        const QRectF b = bounds();
        const QRectF square = cropSquare();
        const QImage& image = m_picker->m_original;
        if (!image.isNull()) {
            // m_scale is points per pixel, so the image's pixel size times it gives the size on
            // the screen.
            const QRectF target(m_picker->m_origin, QSizeF(image.width(), image.height()) * m_picker->m_scale);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, image);
            QPainterPath outside;
            outside.addRect(b);
            QPainterPath hole;
            hole.addRect(square);
            // Subtracting the square leaves the photo under it undimmed.
            p.fillPath(outside.subtracted(hole), QColor(0, 0, 0, 150));
            p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
            p.setBrush(Qt::NoBrush);
            // Half a point inwards puts the one-point line wholly inside the square's edge instead
            // of across it.
            p.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
            p.setFont(boldSystemFontOfSize(17));
            p.setPen(Qt::white);
            p.drawText(QRectF(0, 20, b.width(), 30), Qt::AlignCenter, localizedString("Move and Scale"));
        } else {
            p.setFont(systemFontOfSize(16));
            p.setPen(QColor(220, 220, 220));
            p.drawText(b.adjusted(20, 0, -20, -kBarHeight), Qt::AlignCenter | Qt::TextWordWrap, m_picker->m_status);
        }
        p.fillRect(QRectF(0, b.height() - kBarHeight, b.width(), kBarHeight), QColor(20, 20, 20, 220));
        p.setFont(boldSystemFontOfSize(15));
        auto button = [&](const QRectF& r, const QString& title, const QColor& fill) {
            p.setPen(QPen(QColor(0, 0, 0), 1.0));
            p.setBrush(fill);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, title);
        };
        button(cancelButtonRect(b), localizedString("Cancel"), QColor(80, 80, 80));
        button(chooseButtonRect(b), image.isNull() ? localizedString("Choose…") : localizedString("Choose"), QColor(40, 90, 200));
    }

    // The message while there is no photo, or the photo's size and the part of it under the square.
    QString describeContent() const override
    {
        const QImage& image = m_picker->m_original;
        if (image.isNull()) return QStringLiteral("message=") + ViewDescription::quoted(m_picker->m_status);
        const QRectF crop = m_picker->cropRect();
        return QStringLiteral("photo %1x%2 crop %3,%4 %5x%6")
            .arg(image.width())
            .arg(image.height())
            .arg(qRound(crop.x()))
            .arg(qRound(crop.y()))
            .arg(qRound(crop.width()))
            .arg(qRound(crop.height()));
    }
    std::vector<AccessiblePart> accessibleParts() const override
    {
        const QRectF b = bounds();
        return {{localizedString("Cancel"), cancelButtonRect(b), true},
                {m_picker->m_original.isNull() ? localizedString("Choose…") : localizedString("Choose"), chooseButtonRect(b), true}};
    }

    void touchesBegan(const TouchSet& touches) override
    {
        for (const Touch& t : touches) m_fingers[t.id] = t.locationInView(this);
        // Only the first finger starts a possible tap. A second one leaves m_moved alone, so
        // lifting fingers after a pinch doesn't press a button.
        if (m_fingers.size() == 1) m_tapStart = touches.front().locationInView(this), m_moved = false;
    }
    void touchesMoved(const TouchSet& touches) override
    {
        if (m_fingers.size() >= 2) {
            auto a = m_fingers.begin();
            auto b = std::next(a);
            // The distance must be measured before the new positions are stored. With more than
            // two fingers, the two with the lowest ids make the pinch. A distance growing from 100
            // to 150 points scales the photo by 1.5.
            const double before = QLineF(a->second, b->second).length();
            for (const Touch& t : touches)
                if (m_fingers.count(t.id)) m_fingers[t.id] = t.locationInView(this);
            const double after = QLineF(a->second, b->second).length();
            // Fingers almost on one spot would give a huge ratio or a division by zero, so such a
            // step only updates the positions.
            if (before > 1 && after > 1) m_picker->scaleImageBy(after / before);
            m_moved = true;
        } else {
            for (const Touch& t : touches) {
                auto it = m_fingers.find(t.id);
                if (it == m_fingers.end()) continue;
                const QPointF p = t.locationInView(this);
                m_picker->moveImageBy(p - it->second);
                it->second = p;
                // Measured from where the finger went down, not from its last position, so a slow
                // drag also stops being a tap. Up to 6 points of trembling still count as one.
                if (QLineF(p, m_tapStart).length() > 6) m_moved = true;
            }
        }
        update();
    }
    void touchesEnded(const TouchSet& touches) override
    {
        // Taken before the fingers are erased, as the count would be lost afterwards.
        const bool single = m_fingers.size() == 1;
        for (const Touch& t : touches) m_fingers.erase(t.id);
        if (!single || m_moved || touches.empty()) return;
        const QPointF p = touches.front().locationInView(this);
        // These calls may reach the delegate or dismiss the picker, so they come last and nothing
        // touches the view after them.
        if (cancelButtonRect(bounds()).contains(p)) m_picker->cancel();
        else if (chooseButtonRect(bounds()).contains(p)) m_picker->choose();
    }
    void touchesCancelled(const TouchSet& touches) override
    {
        // Forgets the fingers without pressing a button.
        for (const Touch& t : touches) m_fingers.erase(t.id);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // A usual wheel notch is 120 units and scales by 1.1. Two notches give 1.21, and a notch
        // back gives 1/1.1, which undoes one step unless a zoom limit was hit.
        m_picker->scaleImageBy(std::pow(1.1, e->angleDelta().y() / 120.0));
        update();
    }

private:
    ImagePickerController* m_picker;
    // The last known position of each finger that is down, by touch id, in this view's
    // coordinates.
    std::map<int, QPointF> m_fingers;
    QPointF m_tapStart;
    bool m_moved = false;
};

ImagePickerController::ImagePickerController(QObject* parent) : ViewController(parent) {}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    // Photos come from files; no camera is reachable without a capture library.
    return type != SourceType::Camera;
}

void ImagePickerController::setSourceType(SourceType type)
{
    if (isSourceTypeAvailable(type)) m_sourceType = type;
}

void ImagePickerController::setChooserOverride(std::function<QString()> chooser)
{
    chooserOverride() = std::move(chooser);
}

QRectF ImagePickerController::cropSquare()
{
    // As wide as the screen and centred in the height above the bar. On a screen of 320x480 the
    // top would be (480 - 54 - 320) / 2 = 53.
    return QRectF(0, (ScreenHeight - kBarHeight - ScreenWidth) / 2, ScreenWidth, ScreenWidth);
}

void ImagePickerController::loadView()
{
    m_editingView = new EditingView(this);
    setView(m_editingView);
}

void ImagePickerController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A picker shown again starts a new choice.
    m_finished = false;
    m_chooserOpened = false;
    m_original = QImage();
    m_status.clear();
}

void ImagePickerController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Appearing again without a new viewWillAppear() must not open a second chooser.
    if (m_chooserOpened) return;
    m_chooserOpened = true;
    // Deferred because an override answers at once, and its answer may dismiss the picker. That
    // should not happen while the picker is still inside its own appearance call.
    RunLoop::main().performAfterDelay(0, this, [this] { chooseFile(); });
}

void ImagePickerController::chooseFile()
{
    m_chooserOpened = true;
    if (chooserOverride()) {
        const QString path = chooserOverride()();
        if (path.isEmpty()) cancel();
        else picked(path);
        return;
    }
    const QString title = m_sourceType == SourceType::SavedPhotosAlbum ? localizedString("Saved Photos")
                                                                      : localizedString("Photo Albums");
    const QString images = localizedString("Images") + " (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)";
    // An empty path ends the whole picker, even when the chooser was opened again after a refused
    // file.
    FileChooser::chooseFileToOpen(title, {images}, this, [this](const QString& path) {
        if (path.isEmpty()) cancel();
        else picked(path);
    });
}

void ImagePickerController::picked(const QString& path)
{
    // Bounded memory: huge photos come scaled down, bombs and broken files not at all.
    QString refused;
    QImage image = PhotoReader::read(path, &refused);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        // Nothing is handed over; the user can choose another file or cancel.
        m_original = QImage();
        m_status = refused.isEmpty() ? localizedString("The file could not be opened as a photo.") : refused;
        if (m_editingView) m_editingView->update();
        return;
    }
    // From here on sizes are counted in pixels, also in the image handed over.
    image.setDevicePixelRatio(1.0);
    if (!m_allowsImageEditing) {
        // Set before the delegate is called, so that a call to choose() or cancel() from inside it
        // does nothing.
        m_finished = true;
        if (m_delegate) m_delegate->didFinishPickingImage(*this, image, QVariantMap());
        else dismissModalViewController(true);
        return;
    }
    m_original = image;
    m_status.clear();
    // Start filling the square, centred.
    const QRectF square = cropSquare();
    // The larger ratio covers the square in both directions. For a photo of 640x480 and a square
    // of 320, the ratios are 0.5 and 0.667. With 0.667 the photo is about 427x320 points, and its
    // left edge starts at 160 - 213.3 = -53.3.
    m_scale = std::max(square.width() / image.width(), square.height() / image.height());
    m_origin = square.center() - QPointF(image.width() * m_scale / 2, image.height() * m_scale / 2);
    constrain();
    if (m_editingView) m_editingView->update();
}

// Limits the scale first, because the range of the origin depends on the scaled size. The photo's
// left edge may not pass the square's left edge, nor its right edge the square's right: at 427
// points wide over a square from 0 to 320, x stays between -107 and 0. The vertical direction
// works alike.
void ImagePickerController::constrain()
{
    if (m_original.isNull()) return;
    const QRectF square = cropSquare();
    const double minScale = std::max(square.width() / m_original.width(), square.height() / m_original.height());
    m_scale = std::clamp(m_scale, minScale, minScale * kMaxZoom);
    const double w = m_original.width() * m_scale;
    const double h = m_original.height() * m_scale;
    m_origin.setX(std::clamp(m_origin.x(), square.right() - w, square.left()));
    m_origin.setY(std::clamp(m_origin.y(), square.bottom() - h, square.top()));
}

void ImagePickerController::moveImageBy(const QPointF& delta)
{
    // A NaN would stay in m_origin through every later move, since clamping doesn't remove it.
    if (!std::isfinite(delta.x()) || !std::isfinite(delta.y())) return;
    m_origin += delta;
    constrain();
    if (m_editingView) m_editingView->update();
}

void ImagePickerController::scaleImageBy(double factor)
{
    if (m_original.isNull() || !std::isfinite(factor) || factor <= 0) return;
    const QPointF c = cropSquare().center();
    const double before = m_scale;
    m_scale *= factor;
    constrain();
    // The ratio is taken after the limits are applied. If the scale is at 3 times the minimum and
    // the factor is 2, it stops at 4 times, so the origin moves by 4/3 and not by 2.
    const double applied = m_scale / before;
    m_origin = c + (m_origin - c) * applied;
    constrain();
    if (m_editingView) m_editingView->update();
}

QRectF ImagePickerController::cropRect() const
{
    if (m_original.isNull()) return QRectF();
    const QRectF square = cropSquare();
    // Reverses the placement: subtract the origin, then divide by the scale. With the scale 0.667
    // and x at -53.3, the square's left edge falls on pixel 80 and its width covers 480 pixels.
    const QRectF r((square.left() - m_origin.x()) / m_scale, (square.top() - m_origin.y()) / m_scale,
                   square.width() / m_scale, square.height() / m_scale);
    // Trims what rounding may push beyond the photo's edges.
    return r.intersected(QRectF(0, 0, m_original.width(), m_original.height()));
}

void ImagePickerController::choose()
{
    if (m_finished) return;
    // Without a photo the same button opens the file chooser again, and the choice stays open.
    if (m_original.isNull()) {
        chooseFile();
        return;
    }
    const QRectF crop = cropRect();
    const QRect pixels(qRound(crop.x()), qRound(crop.y()), qRound(crop.width()), qRound(crop.height()));
    // Rounding the position and the size separately can reach one pixel past the edge, where
    // copy() would add blank pixels, hence the intersection.
    QImage edited = m_original.copy(pixels.intersected(m_original.rect()));
    // Only larger crops are shrunk: 3000x3000 becomes 1024x1024, while 480x480 stays as it is.
    if (edited.width() > kMaxEditedSide || edited.height() > kMaxEditedSide)
        edited = edited.scaled(kMaxEditedSide, kMaxEditedSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QVariantMap info;
    info.insert(ImagePickerControllerOriginalImage, m_original);
    // The unrounded rectangle in the original's pixels, not in those of the shrunken crop.
    info.insert(ImagePickerControllerCropRect, crop);
    m_finished = true;
    if (m_delegate) m_delegate->didFinishPickingImage(*this, edited, info);
    else dismissModalViewController(true);
}

void ImagePickerController::cancel()
{
    // Once a choice is settled, a late cancel must not reach the delegate as a second answer.
    if (m_finished) return;
    m_finished = true;
    if (m_delegate) m_delegate->imagePickerControllerDidCancel(*this);
    else dismissModalViewController(true);
}

} // namespace platform
