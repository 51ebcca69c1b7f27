#pragma once

#include "ViewController.h"

namespace platform {
class Button;
class ImageView;
class PageControl;
class SegmentedControl;
class TextView;
}

// The Color Wheel tour: six pages, each a picture of the wheel screen with one region picked out by a
// shade and a text explaining it. Pages change with a fade; the segments step back and forward and the
// page dots go straight to a page.
class PTWheelHelpViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr int PageCount = 6;
    static constexpr double FirstPageDelay = 0.2;
    static constexpr double FadeDuration = 0.3;
    static inline const QString TransitionKey = QStringLiteral("transitionViewAnimation");

    explicit PTWheelHelpViewController(const QString& nibName = QStringLiteral("PTWheelHelpView"), QObject* parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);
    void setPageOne() { setPage(1); }
    void changePage(QObject* sender);
    void nextPage(QObject* sender = nullptr);
    void updateUI();

    // The shade image and the wheel picture of a page (the names of the help images).
    static QString shadeImageNameForPage(int page);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Outlets.
    platform::ImageView* wheelView = nullptr;
    platform::ImageView* shadeView = nullptr;
    platform::TextView* textView = nullptr;
    platform::TextView* wheelTextView = nullptr;
    platform::TextView* indicatorTextView = nullptr;
    platform::TextView* colorsTextView = nullptr;
    platform::TextView* brightnessTextView = nullptr;
    platform::TextView* optionsTextView = nullptr;
    platform::TextView* buttonsTextView = nullptr;
    platform::SegmentedControl* pageSegmented = nullptr;
    platform::PageControl* pageControl = nullptr;
    platform::Button* nextButton = nullptr;

private:
    platform::TextView* textViewForPage(int page) const;
    void animationDidStop(bool finished);

    int m_page = 0;
};
