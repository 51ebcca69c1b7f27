#pragma once

#include "Control.h"

namespace platform {

// A row of page dots. A tap on the left half of the control goes one page back, on the right half one
// page forward, sending valueChanged when the page changes.
class PageControl : public Control {
    Q_OBJECT
public:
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
};

} // namespace platform
