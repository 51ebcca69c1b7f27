#pragma once

#include "Control.h"

namespace platform {

// A row of page dots. A tap on the left half of the control goes one page back, on the right half one
// page forward, sending valueChanged when the page changes. In the direct mode (a tour of pages, where
// each dot stands for a page one can go to) a tap shows the page of the dot nearest to it.
class PageControl : public Control {
    Q_OBJECT
public:
    enum class TapMode { Step, Direct };

    explicit PageControl(QWidget* parent = nullptr);
    explicit PageControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PageControl() override;

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Kept within 0 to numberOfPages - 1.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool on);
    // When deferring, a tap changes currentPage but the dots move only on updateCurrentPageDisplay.
    bool defersCurrentPageDisplay() const { return m_defers; }
    void setDefersCurrentPageDisplay(bool on) { m_defers = on; }
    void updateCurrentPageDisplay();
    int displayedPage() const { return m_displayed; }

    TapMode tapMode() const { return m_tapMode; }
    void setTapMode(TapMode mode) { m_tapMode = mode; }
    // The page of the dot nearest to a point of the control, or -1 without pages.
    int pageForPoint(const QPointF& point) const;

    static QSizeF sizeForNumberOfPages(int pages);
    QRectF rectForDot(int page) const;

    // Stays hidden for a single page when asked to, even when a superview shows its subviews.
    void setVisible(bool visible) override;
    void endTracking(const Touch& touch) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void updateVisibility();

    int m_pages = 0;
    int m_current = 0;
    int m_displayed = 0;
    bool m_hidesForSinglePage = false;
    bool m_defers = false;
    TapMode m_tapMode = TapMode::Step;
};

} // namespace platform
