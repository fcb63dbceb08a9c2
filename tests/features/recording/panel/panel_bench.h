#pragma once

// The recorder panel's controller over recording fakes: every service it calls is recorded, and each save step
// can be made to fail.

#include "domain/audio/chunks/chunk_providers.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/recording_panel_saver.h"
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
    void answered();
};

struct PanelBench
{
    // Faults.
    int localSaveFailures = 0;
    std::optional<QString> userId = QStringLiteral("user-1");
    bool upsertFails = false;
    bool insertLocalThrows = false;
    std::optional<QString> openNote;
    bool confirmAnswer = true;

    // What happened.
    QList<QJsonObject> rows;
    QStringList localCopies;
    QStringList removedCopies;
    QStringList backgroundSaves;
    QStringList insertedNotes;
    QStringList publishedNotes;
    QStringList routes;
    QStringList snacks;
    QStringList confirmTitles;
    std::function<void()> snackAction;
    int refreshes = 0;
    // With askLater the confirmation stays open until the gate fires; the answer is read then.
    bool askLater = false;
    AnswerGate answerGate;

    TranscriptionNotifier transcription{TranscriptionServices{}};
    ChunkManagerState chunks;

    RecordingPanelServices services(RecordingNotifier *recording = nullptr)
    {
        RecordingPanelServices s;
        s.recording = recording;
        s.transcription = &transcription;
        s.chunks = &chunks;
        s.saveLocalAudio = [this](QByteArray bytes, QString noteId, double seconds, bool lowVolume,
                                  bool) -> QCoro::Task<LocalAudioEntry> {
            if (localSaveFailures > 0) {
                --localSaveFailures;
                throw std::runtime_error("disk full");
            }
            Q_UNUSED(bytes);
            localCopies << noteId;
            LocalAudioEntry entry;
            entry.noteId = noteId;
            entry.filePath = QStringLiteral("voice_memos/") + noteId + QStringLiteral(".m4a");
            entry.durationSeconds = seconds;
            entry.lowVolumeDetected = lowVolume;
            co_return entry;
        };
        s.removeLocalAudio = [this](QString noteId) -> QCoro::Task<> {
            removedCopies << noteId;
            co_return;
        };
        s.upsertRow = [this](QJsonObject row) -> QCoro::Task<Note> {
            if (upsertFails)
                throw std::runtime_error("server refused");
            rows << row;
            NoteFields fields;
            fields.id = row.value(QStringLiteral("id")).toString();
            co_return Note(fields);
        };
        s.insertLocal = [this](const Note &note) {
            if (insertLocalThrows)
                throw std::runtime_error("list broke");
            insertedNotes << note.id();
        };
        s.refreshNotes = [this]() -> QCoro::Task<bool> {
            ++refreshes;
            co_return true;
        };
        s.startVoiceMemoSave = [this](QString noteId, QString, double) -> QCoro::Task<> {
            backgroundSaves << noteId;
            co_return;
        };
        s.signedInUserId = [this] { return userId; };
        s.activeNoteId = [this] { return openNote; };
        s.publishSavedNote = [this](QString noteId) { publishedNotes << noteId; };
        s.openRoute = [this](QString route) { routes << route; };
        s.showSnack = [this](QString text, std::optional<std::chrono::milliseconds>, QString,
                             std::function<void()> action) {
            snacks << text;
            snackAction = std::move(action);
        };
        // Frames come at once: what waits for the next frame runs before the call returns.
        s.afterNextFrame = [](std::function<void()> work) { work(); };
        s.confirm = [this](PanelConfirm question) -> QCoro::Task<bool> {
            confirmTitles << question.title;
            if (askLater) {
                auto answered = nextEmission(&answerGate, &AnswerGate::answered);
                co_await std::move(answered);
            }
            co_return confirmAnswer;
        };
        return s;
    }
};

} // namespace corvella::test
