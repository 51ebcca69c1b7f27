// Sliders (plain, on release only, and one with its own track picture), a switch driving an activity
// indicator, and segmented controls: plain, momentary paging with disabled ends, and tinted image
// segments that can be removed and inserted.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "ActivityIndicator.h"
#include "Label.h"
#include "PageControl.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "Switch.h"
#include "ViewController.h"

#include <QPainter>
#include <QPainterPath>

using namespace platform;

namespace {

// A hue slider: the track is the slider's bounds inset by 2 points, showing one hue picture on both
// sides of the thumb.
class HueSlider : public Slider {
public:
    using Slider::Slider;
    // The 260 by 27 slider on this page gets a 256 by 23 track starting at (2, 2). trackImage()
    // takes its picture size from here too, so the two stay in step.
    QRectF trackRectForBounds(const QRectF& bounds) const override { return bounds.adjusted(2, 2, -2, -2); }
    QRectF thumbRectForBounds(const QRectF& b, const QRectF& t, float v) const override
    {
        // The base class still works out the position from the value; the result is just moved
        // down one point.
        return Slider::thumbRectForBounds(b, t, v).translated(0, 1);
    }
    QImage minimumTrackImageForState(States) const override { return trackImage(); }
    QImage maximumTrackImageForState(States) const override { return trackImage(); }

private:
    // Returns the cached picture while the track keeps its size and paints a new one when the size
    // changes. Size is the whole cache key, so anything else the drawing came to depend on would
    // have to be checked here as well. A 0 by 0 track matches the empty cache and gives a null
    // image.
    QImage trackImage() const
    {
        const QRectF t = trackRectForBounds(bounds());
        if (m_cache.size() == t.size().toSize()) return m_cache;
        QImage img(t.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        // Leaves 4 pixels free above and below the band. With a track 23 high the band is 15 high
        // and its radius 7.5, half the height, so the ends are full half circles.
        capsule.addRoundedRect(QRectF(0, 4, img.width(), img.height() - 8), (img.height() - 8) / 2.0, (img.height() - 8) / 2.0);
        QLinearGradient g(0, 0, img.width(), 0);
        // Seven stops, one at each sixth: red, yellow, green, cyan, blue, magenta and red again.
        // Between two neighbours just one of the red, green and blue parts changes, so the
        // gradient's straight blend gives the true hues in between.
        for (int i = 0; i <= 6; ++i) g.setColorAt(i / 6.0, Color::hsb(i / 6.0f, 1, 1).toQColor());
        p.fillPath(capsule, g);
        m_cache = img;
        return img;
    }
    // Mutable because the const image getters fill it on first use.
    mutable QImage m_cache;
};

QImage colourSwatch(const Color& c)
{
    QImage img(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    img.fill(c.toQColor());
    QPainter p(&img);
    // Alpha 51 of 255 is a fifth, so the outline is the swatch's own colour darkened by 20 percent
    // and not a fixed grey.
    p.setPen(QColor(0, 0, 0, 51));
    p.drawRect(QRectF(0.5, 0.5, 19, 19));
    return img;
}

// Unlike gallery::addCaption, this sets a 14-point font and leaves alignment and line count at the
// label's defaults. The label is returned so that handlers can rewrite its text.
Label* caption(View* parent, const QRectF& frame, const QString& text = QString())
{
    auto* l = new Label(frame);
    l->setBackgroundColor(Color::clearColor());
    l->setFont(systemFontOfSize(14));
    l->setText(text);
    parent->addSubview(l);
    return l;
}

// The page has no fields: each control is a local of viewDidLoad, and the handlers capture the
// pointers by value. A captured control therefore has to stay in the page for as long as the
// control that signals it.
class SlidersPage : public ViewController {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::white(0.93f));

        // Sliders.
        Label* value = caption(v, QRectF(220, 10, 90, 23));
        auto* slider = new Slider(QRectF(10, 10, 200, 23));
        // The range is set before the value, so that 40 already lies inside it.
        slider->setMaximumValue(100);
        slider->setValue(40);
        auto showValue = [value, slider] { value->setText(QString::number(slider->value(), 'f', 1)); };
        connect(slider, &Control::valueChanged, this, showValue);
        // The value was set before the signal was connected, so the label is filled by hand and
        // starts at "40.0".
        showValue();
        v->addSubview(slider);

        Label* released = caption(v, QRectF(220, 42, 90, 23), localizedString("On release"));
        auto* lazy = new Slider(QRectF(10, 42, 200, 23));
        lazy->setContinuous(false);
        lazy->setValue(0.5f);
        connect(lazy, &Control::valueChanged, this, [released, lazy] {
            // The 0 is the minimum field width, followed by the format and two decimals, so a
            // value of 0.5 reads "0.50".
            released->setText(localizedString("Let go at %1").arg(lazy->value(), 0, 'f', 2));
        });
        v->addSubview(lazy);

        auto* hueSwatch = new View(QRectF(280, 74, 30, 27));
        auto* hue = new HueSlider(QRectF(10, 74, 260, 27));
        connect(hue, &Control::valueChanged, this, [hue, hueSwatch] { hueSwatch->setBackgroundColor(Color::hsb(hue->value(), 1, 1)); });
        hue->setValue(0.6f, true);
        // Coloured directly, so the first swatch does not depend on whether setValue sends
        // valueChanged.
        hueSwatch->setBackgroundColor(Color::hsb(0.6f, 1, 1));
        v->addSubview(hue);
        v->addSubview(hueSwatch);

        // A switch that runs the activity indicator.
        auto* sw = new Switch(QRectF(10, 114, 0, 0));
        auto* spinner = new ActivityIndicator(ActivityIndicator::Style::Gray);
        spinner->setCenter(QPointF(130, 127));
        Label* busy = caption(v, QRectF(150, 116, 160, 23), localizedString("Idle"));
        connect(sw, &Control::valueChanged, this, [sw, spinner, busy] {
            if (sw->isOn()) spinner->startAnimating();
            else spinner->stopAnimating();
            busy->setText(localizedString(sw->isOn() ? "Working" : "Idle"));
        });
        v->addSubview(sw);
        v->addSubview(spinner);

        // A plain segmented control.
        auto* mode = new SegmentedControl(QStringList{localizedString("RYB"), localizedString("RGB")});
        mode->setFrame(QRectF(10, 152, 300, 40));
        mode->setSelectedSegmentIndex(0);
        v->addSubview(mode);

        // Momentary paging: back and forward, disabled at the ends, with the page dots.
        auto* dots = new PageControl(QRectF(120, 202, 190, 30));
        dots->setBackgroundColor(Color::white(0.35f));
        dots->setNumberOfPages(6);
        auto* paging = new SegmentedControl(QStringList{localizedString("Back"), localizedString("Next")});
        paging->setFrame(QRectF(10, 202, 100, 30));
        paging->setSegmentedControlStyle(SegmentedControl::Style::Bar);
        paging->setMomentary(true);
        // Segment 0 goes back and segment 1 forward. With six pages, page 0 disables "Back", page
        // 5 disables "Next", and the pages between leave both enabled.
        auto updatePaging = [paging, dots] {
            paging->setEnabled(dots->currentPage() > 0, 0);
            paging->setEnabled(dots->currentPage() < dots->numberOfPages() - 1, 1);
        };
        connect(paging, &Control::valueChanged, this, [paging, dots, updatePaging] {
            // No range check is needed here, because the segment that would step past an end is
            // disabled. That holds just as long as updatePaging runs after each change of page.
            dots->setCurrentPage(dots->currentPage() + (paging->selectedSegmentIndex() == 0 ? -1 : 1));
            updatePaging();
        });
        // The dots can change the page as well, so the ends are refreshed from their signal too.
        connect(dots, &Control::valueChanged, this, updatePaging);
        updatePaging();
        v->addSubview(paging);
        v->addSubview(dots);

        // Tinted image segments that come and go.
        const Color colours[] = {Color::redColor(), Color::orangeColor(), Color::yellowColor(), Color::greenColor(), Color::blueColor()};
        std::vector<QImage> images;
        for (const Color& c : colours) images.push_back(colourSwatch(c));
        auto* swatches = new SegmentedControl(images);
        swatches->setFrame(QRectF(10, 244, 300, 36));
        swatches->setSegmentedControlStyle(SegmentedControl::Style::Bar);
        swatches->setTintColor(Color::white(0.5f));
        swatches->setSelectedSegmentIndex(1);
        v->addSubview(swatches);
        Label* chosen = caption(v, QRectF(10, 334, 300, 23));
        auto showChosen = [swatches, chosen] {
            // The index counts from 0 and the total from 1: at the start orange, the second of
            // five, is selected and the line reads "1 of 5".
            chosen->setText(localizedString("Selected segment: %1 of %2").arg(swatches->selectedSegmentIndex()).arg(swatches->numberOfSegments()));
        };
        connect(swatches, &Control::valueChanged, this, showChosen);
        showChosen();
        gallery::addButton(v, QRectF(10, 290, 145, 37), "Remove last", [swatches, showChosen] {
            swatches->removeSegment(swatches->numberOfSegments() - 1, true);
            // The total has changed even if the selection has not, so the line is refreshed here
            // without waiting for valueChanged.
            showChosen();
        });
        gallery::addButton(v, QRectF(165, 290, 145, 37), "Insert grey", [swatches, showChosen] {
            // Index 0 puts the grey segment in front, and the segments already there move up one
            // place.
            swatches->insertSegment(colourSwatch(Color::grayColor()), 0, true);
            showChosen();
        });
    }
};

const gallery::PageRegistrar registrar("Sliders, switch and segments", 30, [] { return new SlidersPage; });

} // namespace
