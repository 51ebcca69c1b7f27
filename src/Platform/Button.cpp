/*
 * Keeps a button's titles, colours and images in one map per property, keyed by control state, and
 * paints the button from whatever lookup() finds for the current state. Constructors go through
 * commonInit(), which sets the defaults of the type; setters change a value and call update().
 * Measuring and painting share titleSize() and imageSize(), and drawRect() narrows the bounds to a
 * content rectangle, which is then divided between image and title.
 */
#include "Button.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace platform {

namespace {
constexpr Color kRoundedRectTitle(0.196f, 0.310f, 0.522f, 1.0f);
constexpr Color kRoundedRectDisabledTitle(0.6f, 0.6f, 0.6f, 1.0f);
constexpr Color kBorder(0.56f, 0.56f, 0.60f, 1.0f);
constexpr Color kHighlightTop(0.02f, 0.55f, 0.96f, 1.0f);
constexpr Color kHighlightBottom(0.0f, 0.37f, 0.88f, 1.0f);
constexpr Color kSymbolBlue(0.18f, 0.44f, 0.86f, 1.0f);

// Size in points, not pixels: an image 58 pixels wide with a device pixel ratio of 2 counts as 29.
// A null image counts as zero, so callers can add sizes without a test.
QSizeF pointSize(const QImage& image)
{
    return image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
}

// The image darkened as a pressed button shows it, keeping its transparency.
QImage darkened(const QImage& image)
{
    // The conversion gives an alpha format to compose in, and since QImage detaches when painted
    // on, the image stored in the button stays as it was.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceAtop paints only where the image has coverage, so clear areas do not turn into a grey
    // box.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(out.rect(), QColor(0, 0, 0, 85));
    return out;
}
} // namespace

// The pointer leads into the map and holds until that entry is erased; it is null when neither the
// state nor the normal state has a value.
template <typename T>
const T* Button::lookup(const std::map<States, T>& m, States state)
{
    // The exact state, then its single states (disabled first, then highlighted, then selected),
    // then the normal state.
    const States order[] = {state, state & StateDisabled, state & StateHighlighted, state & StateSelected};
    // With highlighted and selected both on, and values only for selected and normal, the exact
    // pair misses, highlighted misses and selected is found.
    for (States s : order) {
        // Normal must wait until after the loop, or it would win over a single state that comes
        // later in the order.
        if (s == StateNormal) continue;
        auto it = m.find(s);
        if (it != m.end()) return &it->second;
    }
    auto it = m.find(StateNormal);
    return it != m.end() ? &it->second : nullptr;
}

Button* Button::buttonWithType(ButtonType type, QWidget* parent)
{
    return new Button(type, parent);
}

Button::Button(QWidget* parent) : Control(parent)
{
    commonInit(ButtonType::Custom);
}

Button::Button(ButtonType type, QWidget* parent) : Control(parent)
{
    commonInit(type);
}

Button::Button(const QRectF& frame, QWidget* parent) : Control(parent)
{
    commonInit(ButtonType::Custom);
    setFrame(frame);
}

Button::~Button() = default;

void Button::commonInit(ButtonType type)
{
    // The type must be stored first, because glyphSize() below reads it.
    m_type = type;
    m_titleFont = boldSystemFontOfSize(15);
    if (type == ButtonType::RoundedRect) {
        m_titleColors[StateNormal] = kRoundedRectTitle;
        // White, because drawRect() fills a highlighted or selected rounded button with blue, on
        // which the normal title colour would be hard to read.
        m_titleColors[StateHighlighted] = Color::whiteColor();
        m_titleColors[StateSelected] = Color::whiteColor();
        m_titleColors[StateDisabled] = kRoundedRectDisabledTitle;
    } else {
        m_titleColors[StateNormal] = Color::whiteColor();
    }
    if (type != ButtonType::Custom && type != ButtonType::RoundedRect) {
        m_showsTouchWhenHighlighted = true;
        // Types with a drawn symbol start at the symbol's size at the origin; the other two keep
        // their frame until the caller sets one.
        setFrame(QRectF(QPointF(0, 0), glyphSize()));
    }
}

void Button::setTitle(const QString& title, States state)
{
    // A null title removes the entry, so the state falls back again. An empty but non-null title
    // is stored and leaves that state without text.
    if (title.isNull()) m_titles.erase(state);
    else m_titles[state] = title;
    update();
}

QString Button::titleForState(States state) const
{
    const QString* t = lookup(m_titles, state);
    return t ? *t : QString();
}

void Button::setTitleColor(const Color& color, States state)
{
    m_titleColors[state] = color;
    update();
}

Color Button::titleColorForState(States state) const
{
    // White is the last resort, for when neither the state nor normal has a colour.
    const Color* c = lookup(m_titleColors, state);
    return c ? *c : Color::whiteColor();
}

void Button::setTitleShadowColor(const Color& color, States state)
{
    m_titleShadowColors[state] = color;
    update();
}

std::optional<Color> Button::titleShadowColorForState(States state) const
{
    const Color* c = lookup(m_titleShadowColors, state);
    return c ? std::optional<Color>(*c) : std::nullopt;
}

void Button::setTitleShadowOffset(const QSizeF& offset)
{
    m_titleShadowOffset = offset;
    update();
}

void Button::setImage(const QImage& image, States state)
{
    // A null image removes the entry, so the state shows the fallback image rather than none.
    if (image.isNull()) m_images.erase(state);
    else m_images[state] = image;
    update();
}

QImage Button::imageForState(States state) const
{
    const QImage* i = lookup(m_images, state);
    return i ? *i : QImage();
}

void Button::setBackgroundImage(const QImage& image, States state)
{
    if (image.isNull()) m_backgroundImages.erase(state);
    else m_backgroundImages[state] = image;
    update();
}

QImage Button::backgroundImageForState(States state) const
{
    const QImage* i = lookup(m_backgroundImages, state);
    return i ? *i : QImage();
}

void Button::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    update();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets)
{
    m_contentInsets = insets;
    update();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets)
{
    m_titleInsets = insets;
    update();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets)
{
    m_imageInsets = insets;
    update();
}

void Button::setAdjustsImageWhenHighlighted(bool on)
{
    m_adjustsImageWhenHighlighted = on;
    update();
}

void Button::setAdjustsImageWhenDisabled(bool on)
{
    m_adjustsImageWhenDisabled = on;
    update();
}

void Button::setShowsTouchWhenHighlighted(bool on)
{
    m_showsTouchWhenHighlighted = on;
    update();
}

// Measures the title of the current state, so the layout can change with the state. Line breaks
// count: a title of two lines is as wide as its longer line and two lines high.
QSizeF Button::titleSize() const
{
    const QString t = currentTitle();
    if (t.isEmpty()) return QSizeF(0, 0);
    return QFontMetricsF(m_titleFont).size(0, t);
}

QSizeF Button::imageSize() const
{
    return pointSize(currentImage());
}

// Custom and rounded buttons have no symbol and get a zero size.
QSizeF Button::glyphSize() const
{
    switch (m_type) {
    case ButtonType::DetailDisclosure: return QSizeF(29, 31);
    case ButtonType::InfoLight:
    case ButtonType::InfoDark: return QSizeF(18, 19);
    case ButtonType::ContactAdd: return QSizeF(29, 29);
    default: return QSizeF(0, 0);
    }
}

QRectF Button::backgroundRectForBounds(const QRectF& bounds) const
{
    return bounds;
}

QRectF Button::contentRectForBounds(const QRectF& bounds) const
{
    return m_contentInsets.inset(bounds);
}

namespace {
// Places a box of `size` inside `area` by the control's alignments.
QRectF align(const QRectF& area, const QSizeF& size, Control::ContentHorizontalAlignment h,
             Control::ContentVerticalAlignment v)
{
    QRectF r(QPointF(), size);
    // Fill takes the area's extent and ignores the size on that axis. Center can overhang: a box
    // 80 wide in an area from 0 to 50 starts at 25 - 40 = -15, which the callers below correct.
    switch (h) {
    case Control::ContentHorizontalAlignment::Left: r.moveLeft(area.left()); break;
    case Control::ContentHorizontalAlignment::Right: r.moveRight(area.right()); break;
    case Control::ContentHorizontalAlignment::Fill: r.setLeft(area.left()); r.setWidth(area.width()); break;
    case Control::ContentHorizontalAlignment::Center: r.moveLeft(area.center().x() - size.width() / 2); break;
    }
    switch (v) {
    case Control::ContentVerticalAlignment::Top: r.moveTop(area.top()); break;
    case Control::ContentVerticalAlignment::Bottom: r.moveBottom(area.bottom()); break;
    case Control::ContentVerticalAlignment::Fill: r.setTop(area.top()); r.setHeight(area.height()); break;
    case Control::ContentVerticalAlignment::Center: r.moveTop(area.center().y() - size.height() / 2); break;
    }
    return r;
}
} // namespace

// Image and title are aligned as one box, image on the left. In a content width of 100, an image
// 20 wide and a title 40 wide make a box of 60 that starts at 20 when centred, so the image takes
// 20 to 40 and the title 40 to 80. titleRectForContentRect() repeats this calculation, and the two
// must agree or the parts overlap.
QRectF Button::imageRectForContentRect(const QRectF& contentRect) const
{
    const QSizeF img = imageSize();
    if (img.isEmpty()) return QRectF();
    const QSizeF title = titleSize();
    const QSizeF both(img.width() + title.width(), std::max(img.height(), title.height()));
    QRectF box = align(contentRect, both, contentHorizontalAlignment(), ContentVerticalAlignment::Fill);
    // A box too wide for the content is pinned to its left edge, so the image stays in view and
    // the title gives up the width.
    if (box.left() < contentRect.left()) box.moveLeft(contentRect.left());
    QRectF r = align(QRectF(box.left(), contentRect.top(), img.width(), contentRect.height()), img,
                     ContentHorizontalAlignment::Left, contentVerticalAlignment());
    // Only an image without a title is stretched across the content; beside a title it keeps its
    // own width.
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill && title.isEmpty())
        r = align(contentRect, img, ContentHorizontalAlignment::Fill, contentVerticalAlignment());
    // The insets come last, so they move or shrink the image without shifting the title.
    return m_imageInsets.inset(r);
}

QRectF Button::titleRectForContentRect(const QRectF& contentRect) const
{
    const QSizeF title = titleSize();
    if (title.isEmpty()) return QRectF();
    const QSizeF img = imageSize();
    const QSizeF both(img.width() + title.width(), std::max(img.height(), title.height()));
    QRectF box = align(contentRect, both, contentHorizontalAlignment(), ContentVerticalAlignment::Fill);
    if (box.left() < contentRect.left()) box.moveLeft(contentRect.left());
    const qreal left = box.left() + img.width();
    // The title gets what the image leaves: with content 50 wide, an image of 20 and a title of
    // 60, it starts at 20 and is cut to 30, and drawRect() elides the text to fit.
    qreal width = std::min(title.width(), contentRect.right() - left);
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill) width = contentRect.right() - left;
    // The width is held at 0 or more, since an image wider than the content would make it
    // negative.
    QRectF r = align(QRectF(left, contentRect.top(), std::max<qreal>(0, width), contentRect.height()),
                     QSizeF(std::max<qreal>(0, width), title.height()), ContentHorizontalAlignment::Fill,
                     contentVerticalAlignment());
    return m_titleInsets.inset(r);
}

// Ignores the offered size and works from the current state's content. An image of 20 x 20 and a
// title of 40 x 18 with content insets of 5 on each side give 60 x 20, then 70 x 30, and a rounded
// button raises that to 70 x 37. Title and image insets are not counted.
QSizeF Button::sizeThatFits(const QSizeF&) const
{
    if (m_type != ButtonType::Custom && m_type != ButtonType::RoundedRect) return glyphSize();
    const QSizeF img = imageSize();
    const QSizeF title = titleSize();
    QSizeF s(img.width() + title.width(), std::max(img.height(), title.height()));
    const QSizeF bg = pointSize(currentBackgroundImage());
    s = s.expandedTo(bg);
    s += QSizeF(m_contentInsets.left + m_contentInsets.right, m_contentInsets.top + m_contentInsets.bottom);
    if (m_type == ButtonType::RoundedRect) s = s.expandedTo(QSizeF(30, 37));
    return s;
}

// Keeps the top left corner. The fit is made once, so call it again after changing the title,
// image or font.
void Button::sizeToFit()
{
    QRectF f = frame();
    f.setSize(sizeThatFits(f.size()));
    setFrame(f);
}

void Button::drawGlyph(QPainter& p, const QRectF& r) const
{
    const QSizeF g = glyphSize();
    // The symbol keeps its own size in the middle of the rectangle, so a larger frame widens the
    // touch area without stretching the drawing.
    const QRectF box(r.center().x() - g.width() / 2, r.center().y() - g.height() / 2, g.width(), g.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (m_type) {
    case ButtonType::DetailDisclosure: {
        const QRectF c(box.center().x() - 11, box.center().y() - 11, 22, 22);
        p.setPen(QPen(Color::whiteColor().toQColor(), 2));
        p.setBrush(kSymbolBlue.toQColor());
        // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the stroke inside
        // the 22-point circle.
        p.drawEllipse(c.adjusted(1, 1, -1, -1));
        QPainterPath chevron;
        chevron.moveTo(c.center() + QPointF(-2.5, -5));
        chevron.lineTo(c.center() + QPointF(2.5, 0));
        chevron.lineTo(c.center() + QPointF(-2.5, 5));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Color::whiteColor().toQColor(), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(chevron);
        break;
    }
    case ButtonType::InfoLight:
    case ButtonType::InfoDark: {
        const QColor ink = (m_type == ButtonType::InfoLight ? Color::whiteColor() : Color::white(0.25f)).toQColor();
        const QRectF c(box.center().x() - 8, box.center().y() - 8, 16, 16);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c.adjusted(0.75, 0.75, -0.75, -0.75));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The dot of the letter i covers 3 to 5.5 below the circle's top, and the stem 6.5 to 13.
        p.drawEllipse(QRectF(c.center().x() - 1.25, c.top() + 3, 2.5, 2.5));
        p.drawRoundedRect(QRectF(c.center().x() - 1.25, c.top() + 6.5, 2.5, 6.5), 1, 1);
        break;
    }
    case ButtonType::ContactAdd: {
        const QRectF c(box.center().x() - 11, box.center().y() - 11, 22, 22);
        p.setPen(QPen(kSymbolBlue.toQColor(), 1.5));
        p.setBrush(Color::whiteColor().toQColor());
        p.drawEllipse(c.adjusted(0.75, 0.75, -0.75, -0.75));
        p.setPen(QPen(kSymbolBlue.toQColor(), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c.center() + QPointF(-5.5, 0), c.center() + QPointF(5.5, 0));
        p.drawLine(c.center() + QPointF(0, -5.5), c.center() + QPointF(0, 5.5));
        break;
    }
    default: break;
    }
    p.restore();
}

// Paints from back to front: background, symbol, image, title, glow. It repaints the whole button,
// whatever rectangle is asked for.
void Button::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds();
    const States s = state();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QImage background = currentBackgroundImage();
    if (!background.isNull()) {
        // A background image is stretched over the bounds and replaces the rounded shape
        // altogether.
        p.drawImage(backgroundRectForBounds(b), background);
    } else if (m_type == ButtonType::RoundedRect) {
        const QRectF r = backgroundRectForBounds(b).adjusted(0.5, 0.5, -0.5, -0.5);
        if (s & (StateHighlighted | StateSelected)) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, kHighlightTop.toQColor());
            g.setColorAt(1, kHighlightBottom.toQColor());
            p.setBrush(g);
        } else {
            p.setBrush(Color::whiteColor().toQColor());
        }
        p.setPen(QPen(kBorder.toQColor(), 1));
        p.drawRoundedRect(r, 9, 9);
    }

    drawGlyph(p, b);

    const QRectF content = contentRectForBounds(b);
    QImage image = currentImage();
    if (!image.isNull()) {
        // Only an entry for the exact combination of flags counts as the state's own. An image
        // that lookup() found by falling back is still darkened or faded.
        const bool ownImage = m_images.count(s) != 0;
        if ((s & StateHighlighted) && m_adjustsImageWhenHighlighted && !ownImage) image = darkened(image);
        p.save();
        // The inner save and restore confine the fading to the image, so the title keeps its full
        // opacity.
        if ((s & StateDisabled) && m_adjustsImageWhenDisabled && !ownImage) p.setOpacity(p.opacity() * 0.5);
        p.drawImage(imageRectForContentRect(content), image);
        p.restore();
    }

    const QString title = currentTitle();
    if (!title.isEmpty()) {
        const QRectF tr = titleRectForContentRect(content);
        p.setFont(m_titleFont);
        const QFontMetricsF fm(m_titleFont);
        // A title with line breaks is drawn whole. Otherwise the extra 0.5 absorbs rounding,
        // because the rectangle is often exactly as wide as the measured text and would elide a
        // title that fits.
        const QString shown = title.contains(QLatin1Char('\n')) ? title : fm.elidedText(title, Qt::ElideMiddle, tr.width() + 0.5);
        const int flags = Qt::AlignVCenter | Qt::AlignHCenter;
        // The shadow needs a colour and an offset; at zero offset it would lie hidden under the
        // title. It is drawn first so that the title covers it.
        if (auto shadow = titleShadowColorForState(s); shadow && !m_titleShadowOffset.isNull()) {
            p.setPen(shadow->toQColor());
            p.drawText(tr.translated(m_titleShadowOffset.width(), m_titleShadowOffset.height()), flags, shown);
        }
        p.setPen(currentTitleColor().toQColor());
        p.drawText(tr, flags, shown);
    }

    if (m_showsTouchWhenHighlighted && (s & StateHighlighted)) {
        // The glow has a fixed radius of 20 around the centre, whatever the button's size, and
        // fades to clear at its rim.
        QRadialGradient glow(b.center(), 20);
        glow.setColorAt(0, QColor(255, 255, 255, 200));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(b.center(), 20, 20);
    }
    p.restore();
}

} // namespace platform
