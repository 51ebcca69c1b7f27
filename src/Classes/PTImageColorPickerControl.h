#pragma once

#include <QImage>
#include <QPointer>

#include <optional>

#include "BarButtonItem.h"
#include "Color.h"
#include "Control.h"

// The Photo mode's image area: the photo scaled to fit, centred; a finger samples the average colour of
// a square around it (10, 20, 30 or 50 points a side), with a crosshair while the finger is down and a
// frame round the sampled square while the colour shown is the sampled one.
class PTImageColorPickerControl : public platform::Control {
    Q_OBJECT
public:
    static constexpr float DefaultSampleSize = 20;

    explicit PTImageColorPickerControl(QWidget* parent = nullptr);
    explicit PTImageColorPickerControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTImageColorPickerControl() override;

    platform::BarButtonItem* sampleSizeButton() const { return m_sampleSizeButton; }
    void setSampleSizeButton(platform::BarButtonItem* button);

    std::optional<platform::Color> color() const { return m_color; }
    void setColor(const std::optional<platform::Color>& color) { m_color = color; }
    std::optional<platform::Color> lastSampleColor() const { return m_lastSampleColor; }
    void setLastSampleColor(const std::optional<platform::Color>& color) { m_lastSampleColor = color; }

    QImage image() const { return m_image; }
    // A different photo drops the cached picture and the last sample, and redraws shortly after.
    void setImage(const QImage& image);
    // The photo at display size, made when first needed.
    QImage cachedImage();
    void invalidateCachedImage();

    QString placeholderString() const { return m_placeholderString; }
    void setPlaceholderString(const QString& text);

    float sampleSize() const { return m_sampleSize; }
    void setSampleSize(float size);
    void cycleSampleSizes(QObject* sender = nullptr);
    bool isSampling() const { return m_sampling; }
    void setSampling(bool sampling);
    QPointF samplingPoint() const { return m_samplingPoint; }
    void setSamplingPoint(const QPointF& p);

    QRectF rectOfCachedImage();
    QRectF sampleRectForPoint(const QPointF& p);
    QRectF sampleRect() { return sampleRectForPoint(m_samplingPoint); }
    void setColorFromPoint(const QPointF& p);
    bool colorIsCurrent() const;
    static QImage _buttonImageForSampleSize(int size);

    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    QString describeContent() const override;

    // The sampling itself, shared with the command line. Sizes are in points.
    // The photo's size scaled to fit an area (each side rounded, halves away from zero).
    static QSize fittedSize(const QSizeF& area, const QSize& photo);
    // The photo drawn at its fitted size for an area, at a pixel density.
    static QImage drawCachedImage(const QImage& photo, const QSizeF& area, qreal scale);
    // The fitted picture's rectangle, centred in the area.
    static QRectF centredRect(const QSizeF& area, const QSizeF& picture);
    // The sample square about p, pushed inside the image rectangle.
    static QRectF sampleRectForPoint(const QPointF& p, float sampleSize, const QRectF& imageRect);
    // The average colour of the square about p, over opaque black; nothing when p is outside the image.
    static std::optional<platform::Color> sampleColor(const QImage& cached, const QRectF& imageRect, const QPointF& p,
                                                      float sampleSize);

private:
    void setUp();
    void updateSampleSizeButton();

    QPointer<platform::BarButtonItem> m_sampleSizeButton;
    std::optional<platform::Color> m_color;
    std::optional<platform::Color> m_lastSampleColor;
    QImage m_image;
    QImage m_cachedImage;
    QString m_placeholderString;
    float m_sampleSize = DefaultSampleSize;
    bool m_sampling = false;
    QPointF m_samplingPoint;
};
