/*
 * Builds a table row from two labels inside the content view and places them by hand on each
 * layout pass. The title and value accessors keep no copy of the strings; they read and write the
 * labels' text directly.
 */
#include "PTSwatchDetailTableViewCell.h"

#include "Control.h"
#include "Label.h"

using platform::Color;
using platform::Label;

PTSwatchDetailTableViewCell::PTSwatchDetailTableViewCell(QWidget* parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setBackgroundColor(Color::clearColor());
    setSelectionStyle(SelectionStyle::None);
    auto makeLabel = [this](const Color& color) {
        auto* label = new Label(contentView());
        label->setFont(platform::boldSystemFontOfSize(17));
        label->setBackgroundColor(Color::clearColor());
        label->setTextColor(color);
        // Long values ("4.6:1 on white, 4.5:1 on black") shrink rather than lose their end.
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(11);
        return label;
    };
    m_titleLabel = makeLabel(Color::white(1.0f, 0.4f));
    m_titleLabel->setTextAlignment(platform::TextAlignment::Right);
    m_valueLabel = makeLabel(Color::whiteColor());
}

PTSwatchDetailTableViewCell::~PTSwatchDetailTableViewCell() = default;

QString PTSwatchDetailTableViewCell::title() const { return m_titleLabel->text(); }
void PTSwatchDetailTableViewCell::setTitle(const QString& title) { m_titleLabel->setText(title); }
QString PTSwatchDetailTableViewCell::value() const { return m_valueLabel->text(); }
void PTSwatchDetailTableViewCell::setValue(const QString& value) { m_valueLabel->setText(value); }

void PTSwatchDetailTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // After the 6-point inset the title takes 58 points, then comes a gap of 8, and the value runs
    // from offset 66 to the right edge. In a content view of 320 by 35 the value gets 308 - 66 =
    // 242 points, and both labels are 23 high.
    const QRectF r = contentView()->frame().adjusted(6, 6, -6, -6);
    m_titleLabel->setFrame(QRectF(r.x(), r.y(), 58, r.height()));
    m_valueLabel->setFrame(QRectF(r.x() + 66, r.y(), r.width() - 66, r.height()));
}
