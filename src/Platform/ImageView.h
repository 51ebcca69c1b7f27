#pragma once

#include "View.h"

#include <QImage>

namespace platform {

// How a view's content is placed in its bounds.
enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center,
    Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight
};

// The rectangle an image of `imageSize` takes in `bounds` under `mode`.
QRectF contentRectForMode(ContentMode mode, const QSizeF& imageSize, const QRectF& bounds);

// Shows one image (or its highlighted form). Not interactive by default.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const QImage& image, QWidget* parent = nullptr);
    ImageView(const QRectF& frame, QWidget* parent = nullptr);
    ~ImageView() override;

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QImage highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const QImage& image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    // The frame's size becomes the image's size in points.
    void sizeToFit();

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QImage m_image;
    QImage m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_mode = ContentMode::ScaleToFill;
};

} // namespace platform
