/*
 * Declares a button whose look depends on its control state. Values are set per state, the
 * current...() getters resolve them for the state the control is in now, and drawRect() paints the
 * result. Layout runs from bounds to content rectangle to the title and image rectangles, and a
 * subclass can override each of these steps. Setters ask for a repaint but do not resize the
 * button; sizeToFit() does that on request.
 */
#pragma once

#include "Control.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <map>
#include <optional>

namespace platform {

// A push button: title, title colour, image and background image per control state, falling back to
// the normal state's value where a state has none.
class Button : public Control {
    Q_OBJECT
public:
    enum class ButtonType { Custom, RoundedRect, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

    // The button is created with new: a parent deletes it, and without one the caller must.
    static Button* buttonWithType(ButtonType type, QWidget* parent = nullptr);
    explicit Button(QWidget* parent = nullptr);
    explicit Button(ButtonType type, QWidget* parent = nullptr);
    Button(const QRectF& frame, QWidget* parent = nullptr);
    ~Button() override;

    ButtonType buttonType() const { return m_type; }

    // A null string clears the state's title, while an empty one hides the text in that state.
    void setTitle(const QString& title, States state = StateNormal);
    QString titleForState(States state) const;
    QString currentTitle() const { return titleForState(state()); }

    void setTitleColor(const Color& color, States state = StateNormal);
    Color titleColorForState(States state) const;
    Color currentTitleColor() const { return titleColorForState(state()); }

    // No shadow colour is set by default, and without one no shadow is drawn.
    void setTitleShadowColor(const Color& color, States state = StateNormal);
    std::optional<Color> titleShadowColorForState(States state) const;
    QSizeF titleShadowOffset() const { return m_titleShadowOffset; }
    void setTitleShadowOffset(const QSizeF& offset);

    void setImage(const QImage& image, States state = StateNormal);
    QImage imageForState(States state) const;
    QImage currentImage() const { return imageForState(state()); }

    void setBackgroundImage(const QImage& image, States state = StateNormal);
    QImage backgroundImageForState(States state) const;
    QImage currentBackgroundImage() const { return backgroundImageForState(state()); }

    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);

    EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const EdgeInsets& insets);

    // Without an image of its own for the state, the normal image is darkened while highlighted and
    // faded while disabled.
    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool on);
    bool adjustsImageWhenDisabled() const { return m_adjustsImageWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool on);
    bool showsTouchWhenHighlighted() const { return m_showsTouchWhenHighlighted; }
    void setShowsTouchWhenHighlighted(bool on);

    // Geometry, overridable; rectangles in the button's coordinates.
    virtual QRectF backgroundRectForBounds(const QRectF& bounds) const;
    virtual QRectF contentRectForBounds(const QRectF& bounds) const;
    // This and the image rectangle each measure both parts, so an override of one does not move
    // the other.
    virtual QRectF titleRectForContentRect(const QRectF& contentRect) const;
    virtual QRectF imageRectForContentRect(const QRectF& contentRect) const;

    // The argument has no effect on the result; the size comes from the content and the type.
    QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void commonInit(ButtonType type);
    QSizeF titleSize() const;
    QSizeF imageSize() const;
    QSizeF glyphSize() const; // the drawn symbol of the system types
    void drawGlyph(QPainter& painter, const QRectF& r) const;

    // The body is in Button.cpp, so call it from there and not from inline code in this header.
    template <typename T>
    static const T* lookup(const std::map<States, T>& m, States state);

    // Set once during construction; there is no setter, since colours and frame are derived from
    // it then.
    ButtonType m_type = ButtonType::Custom;
    // In these maps a key is a whole combination of state flags, and a missing key means fall
    // back, not empty.
    std::map<States, QString> m_titles;
    std::map<States, Color> m_titleColors;
    std::map<States, Color> m_titleShadowColors;
    std::map<States, QImage> m_images;
    std::map<States, QImage> m_backgroundImages;
    QSizeF m_titleShadowOffset;
    QFont m_titleFont;
    // Content insets shrink the area shared by both parts and count in sizeThatFits(); the other
    // two only adjust the finished title or image rectangle.
    EdgeInsets m_contentInsets, m_titleInsets, m_imageInsets;
    bool m_adjustsImageWhenHighlighted = true;
    bool m_adjustsImageWhenDisabled = true;
    bool m_showsTouchWhenHighlighted = false;
};

} // namespace platform
