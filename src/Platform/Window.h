#pragma once

#include "View.h"

#include <QImage>
#include <QPointer>

#include <vector>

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

    // Points to device pixels: the scale the window renders at (at least 1).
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

    // The touch location a mouse or script event at window point p reaches.
    View* viewAtPoint(const QPointF& p);

    // Touches made from outside (the headless driver, tests): delivered to the view hit at the first
    // touch's location when they begin, then to that same view until they end, as the screen does.
    void sendTouches(Touch::Phase phase, const TouchSet& touches);
    // Keyboard input for the focused view (QWidget focus) or the window.
    void sendText(const QString& text);
    void sendKey(int qtKey);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<ViewController> m_root;
    QPointer<View> m_touchTarget;
    std::vector<int> m_activeTouches; // fingers down now; the target holds until the last lifts
    QImage m_lastFrame;
};

} // namespace platform
