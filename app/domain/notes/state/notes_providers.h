#pragma once

#include "domain/notes/state/notes_notifier.h"
#include "providers/provider_scope.h"

#include <QObject>

#include <optional>

namespace corvella {

// The one list of notes, for the signed-in user; it starts over whenever that user changes.
extern const Provider<NotesNotifier> notesProvider;

// The note a detail view shows; empty at start and after sign-out. The notes list keeps its title, minutes
// and folder in step while it holds a note with the same id.
class CurrentNoteNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<Note> &note() const { return m_note; }
    void set(std::optional<Note> note);

signals:
    void changed();

private:
    std::optional<Note> m_note;
};

extern const Provider<CurrentNoteNotifier> currentNoteProvider;

// The paging state of one folder window, mirrored from the notes list.
class FolderViewNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::FolderViewState state READ state NOTIFY changed)
public:
    FolderViewNotifier(NotesNotifier &notes, QString key, QObject *parent = nullptr);
    FolderViewState state() const { return m_state; }

signals:
    void changed();

private:
    FolderViewState m_state;
};

extern const ProviderFamily<FolderViewNotifier, QString> folderViewProvider;

// How many listed notes were created in the current local month; recomputed on every change of the list.
class MonthlyNoteCountNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)
public:
    explicit MonthlyNoteCountNotifier(NotesNotifier &notes, QObject *parent = nullptr);
    int value() const { return m_value; }

signals:
    void changed();

private:
    int m_value = 0;
};

extern const Provider<MonthlyNoteCountNotifier> monthlyNoteCountProvider;

} // namespace corvella
