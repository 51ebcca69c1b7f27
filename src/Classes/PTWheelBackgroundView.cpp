/*
 * An empty drawing override for a view without content.
 */
#include "PTWheelBackgroundView.h"

PTWheelBackgroundView::~PTWheelBackgroundView() = default;

void PTWheelBackgroundView::drawRect(QPainter& painter, const QRectF& rect)
{
    Q_UNUSED(painter);
    Q_UNUSED(rect);
}
