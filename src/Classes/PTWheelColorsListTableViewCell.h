#pragma once

#include "PTWheel.h"
#include "PTWheelColor.h"
#include "TableViewCell.h"

#include <QPointer>

class PTSwatchWellView;
namespace platform { class Label; }

// A row of the wheel's colours list: the colour's swatch with its key and selection marks, its name,
// and a second line by subtitle mode (nothing, its RGB values, or the nearest library colour's name and
// swatch, filled in when the background lookup reports).
class PTWheelColorsListTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    PTWheelColorsListTableViewCell(const QRectF& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~PTWheelColorsListTableViewCell() override;

    static int requestedRowHeightForSubtitleMode(int subtitleMode);
    int requestedRowHeight() const { return requestedRowHeightForSubtitleMode(m_subtitleMode); }

    int subtitleMode() const { return m_subtitleMode; }
    void setSubtitleMode(int mode);
    PTWheel* colorWheel() const { return m_colorWheel.data(); }
    void setColorWheel(PTWheel* wheel) { m_colorWheel = wheel; }
    PTWheelColorRef color() const { return m_color; }
    void setColor(const PTWheelColorRef& color);

    PTSwatchWellView* wellView() const { return m_wellView; }
    PTSwatchWellView* swatchWellView() const { return m_swatchWellView; }
    platform::Label* titleLabel() const { return textLabel(); }
    platform::Label* subtitleLabel() const { return m_subtitleLabel; }

    void updateInformation();
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

private:
    void stopObserving();

    int m_subtitleMode = 0;
    // The wheel is owned by the wheel screen; the row only looks at it while it lives.
    QPointer<PTWheel> m_colorWheel;
    // Held so that a colour removed from the wheel while its row still shows stays valid until the
    // row is refreshed.
    PTWheelColorRef m_color;
    PTSwatchWellView* m_wellView = nullptr;
    PTSwatchWellView* m_swatchWellView = nullptr;
    platform::Label* m_subtitleLabel = nullptr;
    bool m_observing = false;
};
