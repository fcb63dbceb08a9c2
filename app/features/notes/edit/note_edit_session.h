#pragma once

// Edit mode of a note's page: the body text as Markdown in a full-page editor, saved back to the one column
// it came from, or left after asking when it holds changes. The note's inline-edit record (key "transcript")
// tells the rest of the page that the body is being edited and whether the edit is unsaved.

#include "domain/notes/models/note.h"
#include "features/notes/edit/note_edit_writer.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

class NoteInlineEditNotifier;

// The inline-edit key of edit mode.
inline constexpr const char *kTranscriptEditKey = "transcript";

// The column an edit of the note's displayed body is written to: "refined_text" when the note is simple and
// its refined text is not empty (that is the text it shows), else "original_text".
QString editTargetColumn(const Note &note);

class NoteEditSession : public QObject
{
    Q_OBJECT
public:
    // What Cancel does now.
    enum class CancelStep { ignored, ask, ended };

    // The inline-edit record of the note is not owned; it may go first.
    NoteEditSession(std::shared_ptr<NoteEditWriter> writer, NoteInlineEditNotifier *inlineEdit,
                    QObject *parent = nullptr);

    bool editing() const { return m_editing; }
    bool dirty() const { return m_dirty; }
    bool saving() const { return m_saving; }
    bool editRefined() const { return m_editRefined; }
    const QString &baseline() const { return m_baseline; }

    // Enters edit mode on the note's displayed body, which is what the editor starts with.
    void start(const Note &note);
    // The editor's text changed; only a flip of the dirty state is announced.
    void textChanged(const QString &text);
    // Nothing while a save runs; asks first when there are changes; otherwise leaves at once.
    CancelStep cancel();
    // The answer to the question Cancel asked: only "Discard" leaves.
    void answerDiscard(bool discard);
    // Leaves edit mode at once.
    void end();
    // Saves the editor's text into the note as it is now and leaves. Nothing while a save runs; leaves
    // without writing when nothing changed. A refused save keeps edit mode, the text and the dirty state.
    QCoro::Task<> save(Note note, QString text);

signals:
    void editingChanged();
    void dirtyChanged();
    void savingChanged();
    void saved(const QString &message);
    void saveFailed(const QString &message);

private:
    void setSaving(bool saving);

    std::shared_ptr<NoteEditWriter> m_writer;
    QPointer<NoteInlineEditNotifier> m_inlineEdit;
    bool m_editing = false;
    bool m_editRefined = false;
    bool m_dirty = false;
    bool m_saving = false;
    QString m_baseline;
};

} // namespace corvella
