#pragma once

#include <QColor>
#include <QMetaType>

namespace platform {

// The colour object every part of the system passes around: four single-precision components from 0
// to 1, alpha last. It is a value; where the system compares colours it compares components.
struct Color {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : red(r), green(g), blue(b), alpha(a) {}

    // The toolkit's colour from hue, saturation and brightness (each 0 to 1; hue wraps).
    static Color hsb(float hue, float saturation, float brightness, float alpha = 1.0f);
    static constexpr Color white(float w, float alpha = 1.0f) { return Color(w, w, w, alpha); }

    static constexpr Color blackColor() { return Color(0, 0, 0, 1); }
    static constexpr Color whiteColor() { return Color(1, 1, 1, 1); }
    static constexpr Color clearColor() { return Color(0, 0, 0, 0); }
    static constexpr Color grayColor() { return Color(0.5f, 0.5f, 0.5f, 1); }
    static constexpr Color lightGrayColor() { return Color(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1); }
    static constexpr Color darkGrayColor() { return Color(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1); }
    static constexpr Color redColor() { return Color(1, 0, 0, 1); }
    static constexpr Color greenColor() { return Color(0, 1, 0, 1); }
    static constexpr Color blueColor() { return Color(0, 0, 1, 1); }
    static constexpr Color yellowColor() { return Color(1, 1, 0, 1); }
    static constexpr Color orangeColor() { return Color(1, 0.5f, 0, 1); }
    static constexpr Color purpleColor() { return Color(0.5f, 0, 0.5f, 1); }
    static constexpr Color cyanColor() { return Color(0, 1, 1, 1); }
    static constexpr Color magentaColor() { return Color(1, 0, 1, 1); }
    static constexpr Color brownColor() { return Color(0.6f, 0.4f, 0.2f, 1); }

    Color withAlpha(float a) const { return Color(red, green, blue, a); }

    // Only for painting: QColor keeps 16 bits a component, so the model never stores one.
    QColor toQColor() const;
    static Color fromQColor(const QColor& c);

    // The colour description text in which colours are stored: "UIDeviceRGBColorSpace" and the four
    // components, each in the shortest decimal form that reads back to the same float
    // ("UIDeviceRGBColorSpace 1 0.5 0 1"). colorWithDescription reads it back.
    QString description() const;

    friend bool operator==(const Color& a, const Color& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend bool operator!=(const Color& a, const Color& b) { return !(a == b); }
};

// The shortest decimal text that reads back to exactly `value` ("1", "0.5", "1e-10", "-0"); "nan",
// "inf" and "-inf" for the non-finite values. Used wherever the system prints a float for reading back.
QString shortestFloatText(float value);

} // namespace platform

Q_DECLARE_METATYPE(platform::Color)
