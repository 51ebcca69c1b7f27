// Files and links: the open and save choosers a screen uses to import and export, and a link handed
// to the system. Each result is written under the buttons.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "Application.h"
#include "FileChooser.h"
#include "AtomicFile.h"

#include <QFileInfo>
#include <QUrl>

using namespace platform;

namespace {

// Two of the three buttons open a chooser and the third hands a mail link to the system. The
// chooser's callback does the file work and reports by replacing the text of m_status, the one
// piece of state here. An empty path means the user cancelled, so each callback tests for it
// before touching a file.
class FilesPage : public ViewController {
public:
    void viewDidLoad() override
    {
        View* v = view();
        v->setBackgroundColor(Color::whiteColor());
        gallery::addButton(v, QRectF(20, 20, 280, 40), "Open a file", [this] { open(); });
        gallery::addButton(v, QRectF(20, 70, 280, 40), "Save to a file", [this] { save(); });
        // This lambda captures nothing because it uses no page state, and it leaves the caption as
        // it was. The %20 in the link is the encoded space of the subject.
        gallery::addButton(v, QRectF(20, 120, 280, 40), "Write to us", [] {
            Application::sharedApplication()->openURL(QUrl(QStringLiteral("mailto:gallery@example.org?subject=Pallanto%20Gallery")));
        });
        m_status = gallery::addCaption(v, QRectF(10, 180, 300, 60), localizedString("Nothing opened or saved yet"));
    }

private:
    void open()
    {
        FileChooser::chooseFileToOpen(localizedString("Open a File"), {localizedString("Color books") + " (*.plist *.acb *.aco)", localizedString("All files") + " (*)"},
                                      this, [this](const QString& path) {
                                          // The cancel test comes first because the name and the
                                          // read below need a real path.
                                          if (path.isEmpty()) return m_status->setText(localizedString("Open cancelled"));
                                          // Regular files of a colour book's size only: a FIFO or a
                                          // device never blocks the page.
                                          const QString name = QFileInfo(path).fileName();
                                          // The result is tested before data->size() is reached,
                                          // so a failed read ends in the error text and never
                                          // dereferences an absent result.
                                          const auto data = readRegularFile(path, FileLimits::library);
                                          if (!data) return m_status->setText(localizedString("%1 could not be opened").arg(name));
                                          m_status->setText(localizedString("Opened %1 (%2 bytes)").arg(name).arg(data->size()));
                                      });
    }

    void save()
    {
        FileChooser::chooseFileToSave(localizedString("Save to a File"), QStringLiteral("Gallery.txt"), {localizedString("Text") + " (*.txt)"}, this,
                                      [this](const QString& path) {
                                          if (path.isEmpty()) return m_status->setText(localizedString("Save cancelled"));
                                          const QString name = QFileInfo(path).fileName();
                                          // The bytes written are fixed. A false result takes the
                                          // error path, so "Saved" appears only after the write
                                          // has reported success.
                                          if (!writeFileAtomically(path, QByteArrayLiteral("Saved from the Pallanto gallery.\n")))
                                              return m_status->setText(localizedString("%1 could not be saved").arg(name));
                                          m_status->setText(localizedString("Saved %1").arg(name));
                                      });
    }

    Label* m_status = nullptr;
};

// The factory builds a new page on each call, so the caption starts again from its first text.
gallery::PageRegistrar registrar("Files and links", 14, [] { return new FilesPage; });

} // namespace
