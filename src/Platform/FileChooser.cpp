/*
 * Asks for a file path and delivers it through a callback, with an empty path meaning cancel. Both
 * public functions fill a Request and hand it to run, which tries an installed responder first,
 * then cancels by itself under a manual clock, and otherwise opens a dialog. The callback is
 * wrapped first, so every route obeys the same once-only and receiver-alive rules.
 */
#include "FileChooser.h"

#include "RunLoop.h"
#include "Window.h"

#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

namespace platform::FileChooser {

namespace {

Responder& responder()
{
    // One responder serves the whole process; while it is empty, run goes on to the other routes.
    static Responder r;
    return r;
}

// Answers once, and only while the receiver lives.
Answer guarded(QObject* receiver, Answer answer)
{
    QPointer<QObject> alive(receiver);
    // The flag is shared because the closure is copied into several connections, and an answer
    // through one copy must silence the rest.
    auto done = std::make_shared<bool>(false);
    return [alive, hasReceiver = receiver != nullptr, done, answer = std::move(answer)](const QString& path) {
        // hasReceiver tells a caller that gave no receiver, who is still answered, from one whose
        // receiver has died. The flag is set before the call, so a nested answer is dropped.
        if (*done || (hasReceiver && !alive) || !answer) return;
        *done = true;
        answer(path);
    };
}

void run(const Request& request, QObject* receiver, Answer answer)
{
    Answer once = guarded(receiver, std::move(answer));
    if (responder()) {
        responder()(request, once);
        return;
    }
    if (RunLoop::main().isManualClock()) {
        // Nobody to ask: the chooser cancels, a pass later as a dialog would.
        RunLoop::main().performAfterDelay(0, receiver, [once] { once(QString()); });
        return;
    }
    auto* dialog = new QFileDialog(Window::keyWindow(), request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    if (!request.filters.isEmpty()) dialog->setNameFilters(request.filters);
    if (request.kind == Request::Kind::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        if (!request.suggestedName.isEmpty()) dialog->selectFile(request.suggestedName);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // fileSelected comes before the dialog closes; rejected (or closing it) answers a cancel.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [once](const QString& path) { once(path); });
    // This also fires after a file was picked, but by then the flag is set and the empty path is
    // ignored.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [once](int) { once(QString()); });
    // open() returns at once, so the answer arrives later from the event loop.
    dialog->open();
}

} // namespace

void chooseFileToOpen(const QString& title, const QStringList& filters, QObject* receiver, Answer answer)
{
    Request r;
    r.kind = Request::Kind::Open;
    r.title = title;
    r.filters = filters;
    run(r, receiver, std::move(answer));
}

void chooseFileToSave(const QString& title, const QString& suggestedName, const QStringList& filters, QObject* receiver,
                      Answer answer)
{
    Request r;
    r.kind = Request::Kind::Save;
    r.title = title;
    r.filters = filters;
    r.suggestedName = suggestedName;
    run(r, receiver, std::move(answer));
}

// Passing an empty responder restores the manual-clock and dialog routes.
void setResponder(Responder r) { responder() = std::move(r); }

} // namespace platform::FileChooser
