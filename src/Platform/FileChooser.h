#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::FileChooser {

// The answer to a chooser: the chosen file's path, or an empty text when the person cancelled.
using Answer = std::function<void(const QString& path)>;

struct Request {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    // Name filters as the desktop's dialogs take them: "Images (*.png *.jpg)".
    QStringList filters;
    // For Save: the name the chooser offers.
    QString suggestedName;
};

// Non-blocking choosers: they return at once and answer later, on the main thread, unless the
// receiver has gone by then. On a display they are the desktop's file dialogs; on the manual clock
// (tests, headless runs) the responder answers, and without one the chooser cancels on the next pass.
void chooseFileToOpen(const QString& title, const QStringList& filters, QObject* receiver, Answer answer);
void chooseFileToSave(const QString& title, const QString& suggestedName, const QStringList& filters, QObject* receiver,
                      Answer answer);

// Who answers choosers instead of a dialog: gets each request and answers through the function it is
// handed, then or later (once). An empty responder restores the dialogs.
using Responder = std::function<void(const Request& request, Answer answer)>;
void setResponder(Responder responder);

} // namespace platform::FileChooser
