#pragma once

#include <QPointer>
#include <QString>

#include "FrameTimer.h"
#include "View.h"

namespace platform {

class ImageView;
class Label;
class TableView;

// A row of a table: a content view holding the text label, the detail text label and an image view,
// laid out by style, with an accessory at the right, the selection highlight behind, and, while the
// table edits, a delete control at the left and a reorder grip at the right. The table's touch handling
// reads the control rectangles below.
class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None = 0, DisclosureIndicator = 1, DetailDisclosureButton = 2, Checkmark = 3 };
    enum class SelectionStyle { None, Blue, Gray };
    enum class EditingStyle { None = 0, Delete = 1, Insert = 2 };

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);
    TableViewCell(const QRectF& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~TableViewCell() override;

    Style cellStyle() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Called when the table hands the cell out again; subclasses reset what a row set.
    virtual void prepareForReuse();

    View* contentView() const { return m_contentView; }
    Label* textLabel() const { return m_textLabel; }
    // nullptr in the default style, which has no second text.
    Label* detailTextLabel() const { return m_detailTextLabel; }
    ImageView* imageView();   // made on first use

    // Shorthands for the text label.
    QString text() const;
    void setText(const QString& text);
    void setTextColor(const Color& c);
    void setImage(const QImage& image);

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType t);
    // A view of the caller's in place of the accessory type; the cell adopts it.
    View* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(View* v);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle s);
    View* backgroundView() const { return m_backgroundView; }
    void setBackgroundView(View* v);
    View* selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(View* v);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    void setSelected(bool selected) { setSelected(selected, false); }
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated);
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    // How much of the selection highlight shows now (0 to 1; between while it fades).
    double selectionAmount() const { return m_selectionAmount; }

    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated);
    void setEditing(bool editing) { setEditing(editing, false); }
    EditingStyle editingStyle() const { return m_editingStyle; }
    bool showsReorderControl() const { return m_showsReorderControl; }
    void setShowsReorderControl(bool s);
    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }

    // Control rectangles in the cell's coordinates; empty when the control is not shown.
    QRectF deleteControlRect() const;
    QRectF reorderControlRect() const;
    QRectF accessoryButtonRect() const;
    QRectF deleteConfirmationButtonRect() const;

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

protected:
    // A row of a group is shaped: its background colour fills the shape, not the whole rectangle.
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;
    enum class GroupPosition { None, Single, Top, Middle, Bottom };

    void init(Style style);
    void setEditingStyle(EditingStyle s);
    void setShowsReorderGrip(bool s);
    void setShowingDeleteConfirmation(bool s);
    void setEffectiveAccessoryType(AccessoryType t);
    void updateLabelHighlight();
    void animateSelection(double to, bool animated);
    double editingInset() const;
    double accessoryWidth() const;
    double confirmationWidth() const;
    void drawAccessory(QPainter& p, const QRectF& area, bool highlighted) const;

    Style m_style;
    QString m_reuseIdentifier;
    View* m_contentView = nullptr;
    Label* m_textLabel = nullptr;
    Label* m_detailTextLabel = nullptr;
    ImageView* m_imageView = nullptr;
    QPointer<View> m_accessoryView;
    QPointer<View> m_backgroundView;
    QPointer<View> m_selectedBackgroundView;
    AccessoryType m_accessoryType = AccessoryType::None;
    AccessoryType m_effectiveAccessory = AccessoryType::None;
    bool m_accessoryOverridden = false;
    SelectionStyle m_selectionStyle = SelectionStyle::Blue;
    bool m_selected = false;
    bool m_highlighted = false;
    double m_selectionAmount = 0;
    bool m_editing = false;
    double m_editAmount = 0;       // 0 = normal layout, 1 = editing layout
    EditingStyle m_editingStyle = EditingStyle::None;
    bool m_showsReorderControl = false;
    bool m_reorderGrip = false;    // shown while editing (the table's decision)
    bool m_showingDeleteConfirmation = false;
    GroupPosition m_group = GroupPosition::None;
    Color m_separatorColor = Color::white(0.88f);
    FrameTimer m_selectionFade;
    FrameTimer m_editingSlide;
};

} // namespace platform
