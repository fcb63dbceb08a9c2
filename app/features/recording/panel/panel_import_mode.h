#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

#include <memory>

#include <optional>

namespace corvella {

// The recorder's import mode as the panel hosts it: whether the import card shows, and the calls the panel's
// controls and its reactions to the import make. The import mode asks the panel to open or close through
// expansionRequested.
class PanelImportMode : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PanelImportMode() override;

    virtual bool importMode() const = 0;
    // The shell's "import a file".
    virtual void enterImportMode() = 0;
    // Close, Minimize, back, the shell collapsing the panel, or the import gone back to nothing.
    virtual void exitImportMode() = 0;
    // The card's Transcribe button; the import starts without waiting.
    virtual void startTranscription() = 0;
    // The import reached processing with a note the panel has not opened yet.
    virtual void openAcceptedImportNote(const QString &noteId) = 0;
    virtual const std::optional<QString> &openedImportNoteId() const = 0;
    virtual void forgetOpenedImportNote() = 0;

signals:
    void changed();
    void expansionRequested(bool expanded);
    // A guest at the note limit asked to import, and no dialog service was given.
    void limitReached(int limit);
};

// The panel's import mode; by default only the card's flag, without guest limit, picker or note opening: the
// app puts the recorder's full import mode in place.
extern const Provider<PanelImportMode> panelImportModeProvider;

// That card-only import mode, for a panel given none.
std::unique_ptr<PanelImportMode> makeCardOnlyImportMode();

} // namespace corvella
