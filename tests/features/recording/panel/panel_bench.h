/*
 * A single object plays six of the panel's service interfaces, and services() hands out pointers
 * to it along with its own transcription notifier and chunk state. A test sets the fault and
 * answer fields, runs the panel against that bundle, then reads the lists and counters the
 * overrides filled. A step that is told to fail throws before it records anything, so an entry in
 * its list means the step went through. The bundle points into the bench, so the bench must
 * outlive whatever uses it.
 */
#pragma once

// The recorder panel's controller over recording fakes: every service it calls is recorded, and each save step
// can be made to fail.

#include "domain/audio/chunks/chunk_providers.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/panel_prompts.h"
#include "features/recording/panel/recording_panel_saver.h"
#include "features/recording/panel/saved_note_handoff.h"
#include "features/recording/panel/take_settings.h"
#include "features/recording/panel/voice_memo_local_copies.h"
#include "features/recording/panel/voice_memo_notes.h"
#include "features/recording/panel/voice_memo_upload.h"
#include "../../../domain/capture/laid_end_to_end_joiner.h"
#include "domain/transcription/recording/transcription_notifier.h"

#include "coro/next_emission.h"

#include <QFile>
#include <QJsonObject>
#include <QStringList>

#include <stdexcept>

namespace corvella::test {

// Holds a confirmation open until the test answers it.
class AnswerGate : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // Carries no answer: confirm() reads confirmAnswer after it resumes, so a test sets that field
    // before emitting this.
    void answered();
};

// Stands in for every service the panel's save path and prompts use.
struct PanelBench final : VoiceMemoLocalCopies,
                          VoiceMemoNotes,
                          VoiceMemoUpload,
                          SavedNoteHandoff,
                          TakeSettings,
                          PanelPrompts
{
    // Faults.
    int localSaveFailures = 0;
    // Signed in by default; std::nullopt plays a signed-out user.
    std::optional<QString> userId = QStringLiteral("user-1");
    bool upsertFails = false;
    bool insertLocalThrows = false;
    std::optional<QString> openNote;
    bool confirmAnswer = true;
    // The settings a take is saved with.
    QString language;
    bool tabletop = false;

    // What happened.
    QList<QJsonObject> rows;
    QStringList localCopies;
    // The size of the last local copy written.
    std::optional<int> lastLocalCopyBytes;
    QStringList removedCopies;
    int localAudioChanges = 0;
    QStringList backgroundSaves;
    QStringList insertedNotes;
    QStringList publishedNotes;
    QStringList routes;
    QStringList snacks;
    QStringList confirmTitles;
    // Belongs to the latest snack only. Each showSnack replaces it, and a snack without an action
    // leaves it empty, so check it before calling.
    std::function<void()> snackAction;
    int refreshes = 0;
    // With askLater the confirmation stays open until the gate fires; the answer is read then.
    bool askLater = false;
    AnswerGate answerGate;

    TranscriptionNotifier transcription{TranscriptionServices{}};
    ChunkManagerState chunks;

    // The recording notifier is the one service the bench doesn't hold; the caller passes its own
    // or leaves it null.
    RecordingPanelServices services(RecordingNotifier *recording = nullptr)
    {
        RecordingPanelServices s;
        s.recording = recording;
        s.transcription = &transcription;
        s.chunks = &chunks;
        s.localCopies = this;
        s.notes = this;
        s.upload = this;
        s.handoff = this;
        s.settings = this;
        s.prompts = this;
        return s;
    }

    // As a coroutine, it delivers its failure when the task is awaited, not from the call itself.
    QCoro::Task<LocalAudioEntry> save(QByteArray bytes, QString noteId, double seconds, bool lowVolume,
                                      bool) override
    {
        if (localSaveFailures > 0) {
            // Counts down, so faults are temporary: with localSaveFailures at 2, the first two
            // saves throw and the third succeeds, which lets a test play a retry.
            --localSaveFailures;
            throw std::runtime_error("disk full");
        }
        // Set only on success, so after a failed save it still holds the size of the copy before
        // it.
        lastLocalCopyBytes = int(bytes.size());
        localCopies << noteId;
        LocalAudioEntry entry;
        entry.noteId = noteId;
        // Only a path is made up here; no file is written, so nothing can be read back from it.
        entry.filePath = QStringLiteral("voice_memos/") + noteId + QStringLiteral(".m4a");
        entry.durationSeconds = seconds;
        entry.lowVolumeDetected = lowVolume;
        co_return entry;
    }
    QCoro::Task<> remove(QString noteId) override
    {
        removedCopies << noteId;
        co_return;
    }
    void announceChanged() override { ++localAudioChanges; }

    // The returned note carries nothing but the row's id. Tests that care about other fields have
    // to look in rows.
    QCoro::Task<Note> writeRow(QJsonObject row) override
    {
        if (upsertFails)
            throw std::runtime_error("server refused");
        rows << row;
        NoteFields fields;
        fields.id = row.value(QStringLiteral("id")).toString();
        co_return Note(fields);
    }
    // Not a coroutine, so this failure is thrown straight into the caller, unlike the one in
    // writeRow.
    void insertLocal(const Note &note) override
    {
        if (insertLocalThrows)
            throw std::runtime_error("list broke");
        insertedNotes << note.id();
    }
    QCoro::Task<bool> refresh() override
    {
        ++refreshes;
        co_return true;
    }

    QCoro::Task<> start(QString noteId, QString, double) override
    {
        backgroundSaves << noteId;
        co_return;
    }

    std::optional<QString> signedInUserId() const override { return userId; }
    std::optional<QString> activeNoteId() const override { return openNote; }
    void publishSavedNote(const QString &noteId) override { publishedNotes << noteId; }
    void openRoute(const QString &route) override { routes << route; }

    QString selectedLanguage() const override { return language; }
    std::optional<QString> selectedStyleId() const override { return std::nullopt; }
    bool tabletopMode() const override { return tabletop; }
    std::optional<CapturedStyle> captureStyle() const override { return std::nullopt; }

    QCoro::Task<bool> confirm(PanelConfirm question) override
    {
        // Recorded before any waiting, so a test can see that the question is open while it is
        // still unanswered.
        confirmTitles << question.title;
        if (askLater) {
            // Qt signals aren't stored: an emission made before confirm() is called is lost, and
            // the task would keep waiting. A test therefore fires the gate once the title has
            // appeared.
            auto answered = nextEmission(&answerGate, &AnswerGate::answered);
            co_await std::move(answered);
        }
        co_return confirmAnswer;
    }
    void showSnack(const QString &text, std::optional<std::chrono::milliseconds>, const QString &,
                   std::function<void()> action) override
    {
        snacks << text;
        snackAction = std::move(action);
    }
    // Frames come at once: what waits for the next frame runs before the call returns.
    void afterNextFrame(std::function<void()> work) override { work(); }
};

} // namespace corvella::test
