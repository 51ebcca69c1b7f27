#pragma once

#include "Control.h"

#include <QFont>
#include <QImage>
#include <QString>

// One of the menu's two large buttons: an icon at the left, a two-line title and a subtitle. It keeps
// its own pressed look, on only while a finger is down inside its bounds.
class PTMenuButton : public platform::Control {
    Q_OBJECT
public:
    explicit PTMenuButton(QWidget* parent = nullptr);
    explicit PTMenuButton(const QRectF& frame, QWidget* parent = nullptr);

    // Setting it only stores it; the touch handlers redraw.
    bool isHighlighted() const override { return m_highlighted; }
    void setHighlighted(bool highlighted) override;

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString& subtitle);
    QFont subtitleFont() const { return m_subtitleFont; }
    void setSubtitleFont(const QFont& font);

    // Where the title and the subtitle are drawn, in the button's coordinates.
    QRectF titleRect() const;
    QRectF subtitleRect() const;

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;
    QString describeContent() const override;

private:
    void commonInit();
    QSizeF imageSize() const;

    bool m_highlighted = false;
    bool m_passingOn = false; // the platform control's own highlight changes are not ours
    QImage m_image;
    QString m_title;
    QFont m_titleFont;
    QString m_subtitle;
    QFont m_subtitleFont;
};
