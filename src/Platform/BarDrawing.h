#pragma once
// Painting shared by the navigation bar and the toolbar: the bar's gradient and its bordered, done
// and back-arrow buttons, in the handheld's classic look.

#include "BarButtonItem.h"
#include "Color.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

namespace platform::bar {

inline const Color DefaultTint{0.43f, 0.52f, 0.63f, 1.0f};
inline const Color DoneBlue{0.16f, 0.36f, 0.85f, 1.0f};
constexpr double ButtonHeight = 30.0;
constexpr double ButtonPadding = 10.0;
constexpr double ItemGap = 5.0;
constexpr double EdgeMargin = 5.0;
constexpr double BackArrow = 10.0;

QFont buttonFont();       // 12 points, bold
QFont titleFont();        // 20 points, bold
Color lighter(const Color& c, float amount);
void drawBackground(QPainter& p, const QRectF& r, const Color& tint, bool topEdgeLine);
// Width a button for `item` takes (custom views: their width; spaces: their width, or 0).
double naturalWidth(const BarButtonItem& item, bool bordered);
void drawButton(QPainter& p, const QRectF& r, const BarButtonItem& item, const Color& tint, bool bordered, bool pressed);
void drawBackButton(QPainter& p, const QRectF& r, const QString& title, const Color& tint, bool pressed);
double backButtonWidth(const QString& title);
void drawTitle(QPainter& p, const QRectF& r, const QString& title);

} // namespace platform::bar
