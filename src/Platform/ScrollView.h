#pragma once

#include <QPointF>
#include <QPointer>
#include <QSizeF>

#include <deque>
#include <memory>

#include "FrameTimer.h"
#include "View.h"

class QWheelEvent;

namespace platform {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

// A view whose content is larger than itself. Subviews are placed in content coordinates as at offset
// zero and travel with the content; a drag moves it, a flick decelerates it on the run loop's clock, and
// the wheel or trackpad scrolls it. Past an edge the content follows the finger at half speed and springs
// back when released, unless bouncing is off.
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    explicit ScrollView(const QRectF& frame, QWidget* parent = nullptr);
    ~ScrollView() override;

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);

    QPointF contentOffset() const { return m_contentOffset; }
    void setContentOffset(const QPointF& offset) { setContentOffset(offset, false); }
    void setContentOffset(const QPointF& offset, bool animated);
    // Scrolls the least distance that shows r (content coordinates).
    void scrollRectToVisible(const QRectF& r, bool animated);

    // The largest offset that keeps the content's end at the view's end (never below zero).
    QPointF maximumContentOffset() const;

    bool bounces() const { return m_bounces; }
    void setBounces(bool b) { m_bounces = b; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool b) { m_alwaysBounceVertical = b; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool b) { m_alwaysBounceHorizontal = b; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool e) { m_scrollEnabled = e; }

    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool s);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool s);
    // Shows the indicators for a moment, then fades them out.
    void flashScrollIndicators();
    bool areScrollIndicatorsVisible() const;

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    ScrollViewDelegate* scrollDelegate() const { return m_scrollDelegate; }
    void setScrollDelegate(ScrollViewDelegate* d) { m_scrollDelegate = d; }

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

    void setFrame(const QRectF& frame) override;

    // Distance a finger must travel before a touch becomes a drag.
    static constexpr double dragThreshold = 6.0;

protected:
    // The content moved by delta (new offset minus old). The default moves the subviews with it.
    virtual void scrollContentsBy(const QPointF& delta);
    // Asked once a touch has travelled past the threshold; answering false leaves the touch to the
    // subclass (for instance a sideways swipe on a row).
    virtual bool shouldBeginDragging(const QPointF& /*translation*/) { return true; }
    // Called when a touch that began here became a drag, so subclasses can drop highlights.
    virtual void touchBecameDrag() {}
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Sets the offset without any animation or clamping and tells the delegate.
    void applyContentOffset(const QPointF& offset);
    bool isIndicator(const QWidget* w) const;
    void stopScrolling();
    // Whether the content is moving by itself (a flick, a bounce or an animated scroll).
    bool isMoving() const { return m_motion.isRunning(); }

private:
    void init();
    QPointF clampedOffset(const QPointF& p) const;
    bool canScrollVertically() const;
    bool canScrollHorizontally() const;
    void startDeceleration(const QPointF& velocity);
    void animateOffsetTo(const QPointF& target, double duration, bool tellEnd);
    void showIndicators();
    void hideIndicatorsSoon(double delay);
    void updateIndicators();

    class Indicator;

    QSizeF m_contentSize;
    QPointF m_contentOffset;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollEnabled = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_dragRefused = false;
    bool m_decelerating = false;
    int m_trackedTouch = -1;
    QPointF m_touchStart;
    QPointF m_offsetAtTouchStart;
    struct Sample { double time; QPointF offset; };
    std::deque<Sample> m_samples;
    FrameTimer m_motion;
    Indicator* m_vertical = nullptr;
    Indicator* m_horizontal = nullptr;
    FrameTimer m_indicatorFade;
    RunLoop::TaskId m_indicatorHide = 0;
    ScrollViewDelegate* m_scrollDelegate = nullptr;
};

} // namespace platform
