#pragma once

#include "TableView.h"
#include "ViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class PTSwatchWellControl;
namespace platform {
class Button;
class Label;
class SegmentedControl;
}

// Names of the value rows.
inline const QString PTSwatchDetailPropertyNameRGB = QStringLiteral("RGB");
inline const QString PTSwatchDetailPropertyNameHSB = QStringLiteral("HSB");
inline const QString PTSwatchDetailPropertyNameCMYK = QStringLiteral("CMYK");
inline const QString PTSwatchDetailPropertyNameLab = QStringLiteral("Lab");
inline const QString PTSwatchDetailPropertyNamePage = QStringLiteral("Page");
// The colour's WCAG contrast against white and black, shown when it has red, green and blue.
inline const QString PTSwatchDetailPropertyNameContrast = QStringLiteral("Contrast");

// One library colour large, with its name and its values (RGB with hexadecimal, HSB, CMYK, Lab, the
// page of the printed book, contrast). Steps through the swatch list's names with the list following,
// enlarges the swatch to the whole screen and back, and sends the colour to the Color Wheel. Holds
// what it shows without owning it: the swatch list hands over its names, records and table.
class PTSwatchDetailViewController : public platform::ViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit PTSwatchDetailViewController(const QString& nibName = QStringLiteral("PTSwatchDetailView"), QObject* parent = nullptr);
    ~PTSwatchDetailViewController() override;

    // Hand-over from the swatch list.
    QString libraryIdentifier() const { return m_libraryIdentifier; }
    void setLibraryIdentifier(const QString& identifier) { m_libraryIdentifier = identifier; }
    QStringList colorNames() const { return m_colorNames; }
    void setColorNames(const QStringList& names) { m_colorNames = names; }
    QVariantMap colorInfo() const { return m_colorInfo; }
    void setColorInfo(const QVariantMap& info) { m_colorInfo = info; }
    platform::TableView* parentTableView() const { return m_parentTableView; }
    void setParentTableView(platform::TableView* tableView) { m_parentTableView = tableView; }

    int colorIndex() const { return m_colorIndex; }
    // Moves to an index from 0 to count − 1; any other is ignored. Either way the screen is redrawn.
    void setColorIndex(int index);
    void updateUI();

    QString currentColorName() const;
    std::optional<QVariantMap> colorPropertiesForName(const QString& name) const;
    std::optional<QVariantMap> currentColorProperties() const;
    bool isAtBeginningOfList() const { return m_colorIndex < 1; }
    bool isAtEndOfList() const { return m_colorIndex >= m_colorNames.size() - 1; }

    QStringList tableItems();
    void invalidateTableItems() { m_tableItems.clear(); }
    // The text of a value row for the current colour.
    QString valueForTableItem(const QString& item) const;

    static platform::Color _rgbPreviewColorWithProperties(const std::optional<QVariantMap>& properties);

    // Actions.
    void showPreviousNextDetail(QObject* sender);
    void toggleWellFullscreen(QObject* sender);
    void growAnimationDidStop(const QString& animationID, bool finished, void* context);
    void sendToWheel(QObject* sender);

    // Outlets.
    platform::TableView* detailView() const { return m_detailView; }
    PTSwatchWellControl* wellControl() const { return m_wellControl; }
    platform::Label* textLabel() const { return m_textLabel; }
    platform::Label* wellTextLabel() const { return m_wellTextLabel; }
    platform::SegmentedControl* indexSegment() const { return m_indexSegment; }
    platform::Button* sendToWheelButton() const { return m_sendButton; }

    // The swatch's frame as laid out, taken on the first enlargement and kept for the run.
    static QRectF rememberedWellFrame();

    void loadView() override;
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override {} // keeps everything: it is small and shown from the list

    int numberOfRowsInSection(platform::TableView&, int) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    static inline const QString transitionKey = QStringLiteral("transitionViewAnimation");
    static constexpr double transitionDuration = 0.25;
    static constexpr double wellAnimationDuration = 0.25;
    static constexpr double wellTextFadeDuration = 0.125;

private:
    QString m_libraryIdentifier;
    QStringList m_colorNames;
    QVariantMap m_colorInfo;
    int m_colorIndex = 0;
    QStringList m_tableItems;
    QPointer<platform::TableView> m_parentTableView;

    platform::TableView* m_detailView = nullptr;
    PTSwatchWellControl* m_wellControl = nullptr;
    platform::Label* m_textLabel = nullptr;
    platform::Label* m_wellTextLabel = nullptr;
    platform::SegmentedControl* m_indexSegment = nullptr;
    platform::Button* m_sendButton = nullptr;
};
