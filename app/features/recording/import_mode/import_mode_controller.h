#pragma once

#include "features/recording/import_mode/import_mode_environment.h"
#include "features/recording/import_mode/import_mode_view.h"
#include "features/recording/panel/panel_import_mode.h"
#include "features/recording/panel/recorder_import_source.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "features/recording/panel/take_settings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

class RecordingStateNotifier;
class TranscriptionNotifier;

// The parts of the recorder import mode reads; none of them is owned, and each may be missing.
struct ImportModeParts
{
    RecordingStateNotifier *recording = nullptr;
    TranscriptionNotifier *transcription = nullptr;
    RecorderImportSource *imports = nullptr;
    RefinementPicker *picker = nullptr;
};

// The recorder's import mode, beside the panel's own logic: the recorder shows the import card in which the
// user picks a file, hands the file to the import service, and opens the note once the server has accepted
// it. The views read whether import mode is on, whether the recorder is expanded, and whether the user
// minimised it.
class ImportModeController : public PanelImportMode
{
    Q_OBJECT
    Q_PROPERTY(bool importMode READ importMode NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(bool importActive READ isImportActive NOTIFY changed)

public:
    // The view is not owned; none: see ImportModeView.
    ImportModeController(ImportModeParts parts, std::shared_ptr<ImportModeEnvironment> environment,
                         ImportModeView *view = nullptr, QObject *parent = nullptr);

    bool importMode() const override { return m_importMode; }
    bool expanded() const { return m_expanded; }
    bool userMinimised() const { return m_userMinimised; }
    // Set once an import started from the card: the panel resets itself when that import ends.
    bool autoOpened() const { return m_autoOpened; }
    const std::optional<QString> &openedImportNoteId() const override { return m_openedImportNoteId; }
    void forgetOpenedImportNote() override { m_openedImportNoteId.reset(); }
    const std::optional<CapturedStyle> &capturedStyle() const { return m_capturedStyle; }
    const QString &capturedLanguage() const { return m_capturedLanguage; }

    // An import is under way: no transcription runs and the import is being validated, uploaded or
    // processed, or has completed or failed.
    bool isImportActive() const;

    // The shell's "import a file": the import card when nothing is under way, else the recorder expands on
    // what is.
    void enterImportMode() override;
    // Close, Minimize, back, or the shell collapsing the recorder.
    void exitImportMode() override;
    // The card's Transcribe button.
    QCoro::Task<> startImportTranscription();
    // The same, started without waiting; a failure is logged.
    void startTranscription() override;
    // The import reached processing with a note the recorder has not opened yet.
    void openAcceptedImportNote(const QString &noteId) override;
    // The panel ended what autoOpened was set for.
    void clearAutoOpened();

private:
    std::optional<int> reachedGuestLimit() const;
    void showLimit(int limit);
    void setExpanded(bool expanded);
    void captureSettings();
    void leaveImportMode();

    bool viewMounted() const { return !m_view || m_view->mounted(); }

    ImportModeParts m_parts;
    std::shared_ptr<ImportModeEnvironment> m_environment;
    ImportModeView *m_view;
    QPointer<RecorderImportSource> m_imports;
    bool m_importMode = false;
    bool m_expanded = false;
    bool m_userMinimised = false;
    bool m_autoOpened = false;
    bool m_picking = false;
    std::optional<QString> m_openedImportNoteId;
    std::optional<CapturedStyle> m_capturedStyle;
    QString m_capturedLanguage = QStringLiteral("NONE");
};

} // namespace corvella
