#pragma once

#include <QPointer>
#include <QSizeF>
#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "FrameTimer.h"
#include "View.h"

namespace platform {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView&) = 0;
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

// Answers of 0 (width, row height) and a null title or view leave the picker's own choice.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual double widthForComponent(PickerView&, int /*component*/) { return 0; }
    virtual double rowHeightForComponent(PickerView&, int /*component*/) { return 0; }
    virtual QString titleForRow(PickerView&, int /*row*/, int /*component*/) { return QString(); }
    // A view for the row: reusingView, when given, is a view this delegate made for a row that scrolled
    // away. The picker adopts what it answers.
    virtual View* viewForRow(PickerView&, int /*row*/, int /*component*/, View* /*reusingView*/) { return nullptr; }
    // Sent once when the user's own drag, flick or tap has come to rest on a row; never for selectRow.
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

// The spinning-wheel picker: side-by-side components, each a wheel of rows that the user drags, flicks or
// taps until it settles with one row under the selection bar. Rows the data source does not have are
// never asked for; rows asked of the picker that do not exist are clamped or ignored.
class PickerView : public View {
    Q_OBJECT
public:
    explicit PickerView(QWidget* parent = nullptr);
    explicit PickerView(const QRectF& frame, QWidget* parent = nullptr);
    ~PickerView() override;

    static constexpr double defaultHeight = 216.0;
    static constexpr double defaultRowHeight = 44.0;

    PickerViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(PickerViewDataSource* ds);
    PickerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(PickerViewDelegate* d);

    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool s);

    int numberOfComponents();
    int numberOfRowsInComponent(int component);
    QSizeF rowSizeForComponent(int component);
    // The view shown for the row, or nullptr (no view or not on the screen).
    View* viewForRow(int row, int component);

    void reloadAllComponents();
    void reloadComponent(int component);

    // Turns a wheel to a row (clamped into the component's rows) without telling the delegate.
    void selectRow(int row, int component, bool animated);
    // The row a component rests on (or is turning to); -1 for a component without rows or no component.
    int selectedRowInComponent(int component);
    // Whether a wheel is still turning.
    bool isSpinning(int component) const;

    // The rectangle of a component's wheel, in the picker's coordinates.
    QRectF rectForComponent(int component);

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Wheel;
    class Overlay;
    struct Component;

    void ensureLoaded();
    void deferReload(int component);
    void loadComponent(Component& c, int index);
    void layoutComponents();
    void layoutRows(int index);
    Component* component(int index);
    int nearestRow(const Component& c) const;
    double offsetForRow(const Component& c, int row) const;
    void turnTo(int index, int row, double duration, bool byUser);
    void settled(int index, bool byUser);
    // The selection bar across the wheels, in the picker's coordinates; null without components.
    QRectF selectionBarRect() const;

    PickerViewDataSource* m_dataSource = nullptr;
    PickerViewDelegate* m_delegate = nullptr;
    bool m_showsSelectionIndicator = false;
    bool m_loaded = false;
    bool m_loading = false;
    int m_rowLayoutDepth = 0;
    bool m_reloadPending = false;
    int m_pendingComponent = -1;
    bool m_inDeferredReload = false;
    std::vector<std::unique_ptr<Component>> m_components;
    Overlay* m_overlay = nullptr;

    int m_touchId = -1;
    int m_touchComponent = -1;
    QPointF m_touchStart;
    double m_offsetAtTouchStart = 0;
    bool m_touchMoved = false;
    struct Sample { double time; double offset; };
    std::vector<Sample> m_samples;
    double m_wheelTravel = 0; // notches not yet turned into rows
    int m_wheelComponent = -1;
};

} // namespace platform
