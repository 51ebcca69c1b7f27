#pragma once

#include "View.h"

#include <QImage>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QMouseEvent;
class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;

namespace platform {

class ViewController;

// The device screen: a fixed 320 x 460 point portrait window titled with the application's name. It
// is the root of the view tree; modal screens and alerts sit above the root screen's view. Points
// map to device pixels by the window's scale (--scale N, or the display's own density), so drawing
// stays crisp on high-density displays.
class Window : public View {
    Q_OBJECT
public:
    static constexpr double Width = 320.0;
    static constexpr double Height = 460.0;

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The window that receives keyboard input and presents alerts: the last one made key, else the
    // last one created that is still alive.
    static Window* keyWindow();
    void makeKeyAndVisible();
    void makeKey();

    // Shows vc's view as the window's content (below every modal screen) and sends it
    // will/did appear. The controller stays its owner's.
    void setRootViewController(ViewController* vc);
    ViewController* rootViewController() const;

    // Points to device pixels: the scale the window renders at (at least 1). The key window hands it to
    // the image helpers when it is shown and when it moves to another screen, so off-screen contexts and
    // named images match what it renders.
    double scale() const;

    // The window as the screen shows it, rendered at `scale` (0 = the window's scale). Deterministic:
    // the same tree renders to the same pixels.
    QImage snapshot(double scale = 0.0);

    // Keeps the window as it is now as the last presented frame: the headless driver calls it after each
    // command, so that a transition added after a change starts from what was shown before it.
    void presentFrame();
    void forgetPresentedFrame() { m_lastFrame = QImage(); }
    // The part of the last presented frame under `view` (the screen's own pixels when the window is on
    // a display and no frame was kept); null when neither is known.
    QImage presentedPicture(const View* view) const;

    // The view a touch landing at window point p reaches: the one hit test of the screen, for the
    // mouse, touch screens, trackpads and scripts alike.
    View* viewAtPoint(const QPointF& p);

    // Touches: delivered to the view hit at the first touch's location when they begin, then to that
    // same view until the last finger lifts, as the screen does. Each set also carries every finger
    // down at the time (TouchSet::allTouches).
    void sendTouches(Touch::Phase phase, const TouchSet& touches);

    // Qt's input events, handed on by whichever view Qt delivered them to (positions in that view's
    // coordinates). The mouse is one finger; a touch screen gives several; a trackpad's pinch and
    // Ctrl + wheel reach the multi-touch view under the pointer as two fingers about it. Answer
    // whether the event was taken.
    bool handleMouseEvent(QMouseEvent* event, const QWidget* receiver);
    bool handleTouchEvent(QTouchEvent* event, const QWidget* receiver);
    bool handleNativeGesture(QNativeGestureEvent* event, const QWidget* receiver);
    bool handleWheelEvent(QWheelEvent* event, const QWidget* receiver);

    // The finger ids of touches made from the mouse and of an emulated pinch's two fingers (never
    // down together with a touch screen's, whose ids are Qt's own).
    static constexpr int MouseTouchId = 0;
    static constexpr int PinchTouchIds[2] = {1000001, 1000002};
    // Keyboard input for the focused view (QWidget focus) or the window.
    void sendText(const QString& text);
    void sendKey(int qtKey);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    class PinchEmulator;
    void deliver(Touch::Phase phase, TouchSet changed, const std::vector<Touch>* eventTouches = nullptr,
                 View* forcedTarget = nullptr);
    QPointF windowPoint(const QPointF& p, const QWidget* receiver) const;
    void updateDisplayScale();

    QPointer<ViewController> m_root;
    QPointer<View> m_touchTarget;
    std::map<int, Touch> m_fingers; // fingers down now, by id; the target holds until the last lifts
    QPointF m_mouseLast;
    std::unique_ptr<PinchEmulator> m_pinch;
    QImage m_lastFrame;
};

} // namespace platform
