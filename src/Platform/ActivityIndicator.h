#pragma once

#include "View.h"

#include <cstdint>

namespace platform {

// The spinning indicator of work in progress. It turns on the run loop clock while animating.
class ActivityIndicator : public View {
    Q_OBJECT
public:
    enum class Style { WhiteLarge, White, Gray };
    static constexpr int Spokes = 12;
    static constexpr double StepSeconds = 1.0 / 12.0; // one turn a second

    explicit ActivityIndicator(Style style = Style::White, QWidget* parent = nullptr);
    ~ActivityIndicator() override;

    Style activityIndicatorViewStyle() const { return m_style; }
    void setActivityIndicatorViewStyle(Style style);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    // Hidden whenever it is not animating (the default).
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool on);

    // The spoke drawn brightest now, 0 to Spokes - 1.
    int phase() const { return m_phase; }

    void drawRect(QPainter& painter, const QRectF& rect) override;
    // Stays hidden while stopped with hidesWhenStopped, even when a superview shows its subviews.
    void setVisible(bool visible) override;

private:
    void step();
    qreal sideLength() const;

    Style m_style;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    int m_phase = 0;
    std::uint64_t m_task = 0;
};

} // namespace platform
