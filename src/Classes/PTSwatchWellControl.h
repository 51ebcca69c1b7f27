#pragma once

#include "Control.h"

#include <optional>
#include <vector>

class QPainterPath;

// A touchable well showing one colour, or a row of colours as equal vertical stripes, drawn flat (with
// an optional white frame) or as a rounded, bevelled button that darkens while pressed. What a touch
// does is up to the screen that connects the control's events.
class PTSwatchWellControl : public platform::Control {
    Q_OBJECT
public:
    explicit PTSwatchWellControl(QWidget* parent = nullptr);
    explicit PTSwatchWellControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTSwatchWellControl() override;

    std::optional<platform::Color> color() const { return m_color; }
    void setColor(const std::optional<platform::Color>& color);
    // Stripes from left to right over the well; empty for none.
    const std::vector<platform::Color>& colors() const { return m_colors; }
    void setColors(const std::vector<platform::Color>& colors);

    bool drawsFrame() const { return m_drawsFrame; }
    void setDrawsFrame(bool draws);
    bool rendersAsButton() const { return m_rendersAsButton; }
    void setRendersAsButton(bool rendersAsButton);

    // Replaces path with the well's outline for rect: the rectangle with its corners rounded to radius 5,
    // made of two crossing rectangles and four corner circles under the nonzero winding rule.
    static void _setClippingPathWithContextRef(QPainterPath& path, const QRectF& rect);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    // The colour as hexadecimal text ("color=#336699", "color=none"), and the stripes when there are.
    QString describeContent() const override;

    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;

protected:
    // Draws the well into a transparent layer of the well's size (a painter in points); subclasses add
    // to it. The layer is then laid over what lies beneath, so "transparent" shows the superview.
    virtual void drawWell(QPainter& painter);

private:
    void setUp();
    void drawFlat(QPainter& painter) const;
    void drawButton(QPainter& painter) const;
    // The body under a button well's colour: drawn into r, or taken ready-made for a size and density.
    static void _drawBody(QPainter& painter, const QRectF& r);
    static const QImage& _bodyFor(const QSizeF& size, qreal scale);
    void drawStripes(QPainter& painter) const;

    std::optional<platform::Color> m_color;
    std::vector<platform::Color> m_colors;
    bool m_drawsFrame = true;
    bool m_rendersAsButton = true;
};
