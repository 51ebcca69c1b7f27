// Animation blocks and layer transitions: a square that moves and fades in a block whose end callback
// is shown (identifier, finished, context), and a panel that changes under a fade or a push from
// either side, the newest transition replacing a running one.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Animation.h"

#include <QStringList>

using namespace platform;

namespace {

class AnimationPage : public ViewController {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::whiteColor());
        m_square = new View(QRectF(20, 20, 60, 60));
        m_square->setBackgroundColor(Color::orangeColor());
        v->addSubview(m_square);
        m_report = gallery::addCaption(v, QRectF(10, 148, 300, 48), localizedString("No animation yet"));
        QFont small;
        small.setPixelSize(14);
        m_report->setFont(small);

        gallery::addButton(v, QRectF(20, 110, 135, 34), "Move", [this] { move(); });
        gallery::addButton(v, QRectF(165, 110, 135, 34), "Interrupt", [this] { interrupt(); });

        m_panel = new View(QRectF(20, 200, 280, 120));
        v->addSubview(m_panel);
        m_panelLabel = gallery::addCaption(m_panel, QRectF(0, 40, 280, 40), QString());
        showPanel();
        gallery::addButton(v, QRectF(20, 330, 86, 34), "Fade", [this] { transition(Transition::Type::Fade, Transition::Subtype::FromRight); });
        gallery::addButton(v, QRectF(117, 330, 86, 34), "Push \u2190", [this] { transition(Transition::Type::Push, Transition::Subtype::FromRight); });
        gallery::addButton(v, QRectF(214, 330, 86, 34), "Push \u2192", [this] { transition(Transition::Type::Push, Transition::Subtype::FromLeft); });
    }

private:
    // The last two end reports, newest last, so an interrupted move and its successor show together.
    void report(const QString& id, bool finished, void* context)
    {
        const QString context_ = context == &m_moves  ? localizedString("moves")
                                 : context == &m_page ? localizedString("panel")
                                                      : localizedString("none");
        m_reports << localizedString("%1: finished %2, context %3")
                         .arg(id, finished ? localizedString("yes") : localizedString("no"), context_);
        while (m_reports.size() > 2) m_reports.removeFirst();
        m_report->setText(m_reports.join(QLatin1Char('\n')));
    }

    void move()
    {
        m_out = !m_out;
        ++m_moves;
        Animation::beginAnimations(QStringLiteral("move"), &m_moves);
        Animation::setAnimationDuration(0.6);
        Animation::setAnimationDidStop([this](const QString& id, bool f, void* c) { report(id, f, c); }, this);
        m_square->setFrame(m_out ? QRectF(240, 20, 60, 60) : QRectF(20, 20, 60, 60));
        m_square->setAlpha(m_out ? 0.3f : 1.0f);
        Animation::commitAnimations();
    }

    void interrupt()
    {
        // Takes over the square's frame: a running move ends unfinished.
        Animation::beginAnimations(QStringLiteral("interrupt"), nullptr);
        Animation::setAnimationDuration(0.3);
        Animation::setAnimationDidStop([this](const QString& id, bool f, void* c) { report(id, f, c); }, this);
        m_square->setFrame(QRectF(130, 40, 60, 60));
        Animation::commitAnimations();
    }

    void showPanel()
    {
        const Color colours[] = {Color(0.2f, 0.5f, 0.9f), Color(0.9f, 0.3f, 0.3f), Color(0.3f, 0.7f, 0.35f)};
        m_panel->setBackgroundColor(colours[m_page % 3]);
        m_panelLabel->setText(localizedString("Panel %1").arg(m_page + 1));
    }

    void transition(Transition::Type type, Transition::Subtype subtype)
    {
        Transition t;
        t.type = type;
        t.subtype = subtype;
        t.duration = 0.5;
        t.context = &m_page;
        t.didStop = [this](const QString& id, bool f, void* c) { report(id, f, c); };
        t.receiver = this;
        // Added after the change, as screens do: it starts from what was shown before.
        ++m_page;
        showPanel();
        Transition::add(m_panel, t, QStringLiteral("transitionViewAnimation"));
    }

    View* m_square = nullptr;
    View* m_panel = nullptr;
    Label* m_panelLabel = nullptr;
    Label* m_report = nullptr;
    QStringList m_reports;
    bool m_out = false;
    int m_moves = 0;
    int m_page = 0;
};

gallery::PageRegistrar registrar("Animations and transitions", 11, [] { return new AnimationPage; });

} // namespace
