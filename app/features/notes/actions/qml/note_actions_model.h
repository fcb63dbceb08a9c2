#pragma once

#include "core/providers/scope_attached_object.h"
#include "domain/notes/models/note.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>

namespace corvella {

class FoldersNotifier;
class ProviderScope;

// One note's actions as the sheet, the menu and the rename dialog read them: its title, the facts of its
// strip, and the flows that act on it in the app's provider scope.
class NoteActionsModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT

    // A corvella::Note.
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY changed)
    // For previews: a backend row to make the note from.
    Q_PROPERTY(QVariantMap sampleRow WRITE setSampleRow)
    Q_PROPERTY(QString noteId READ noteId NOTIFY changed)
    // The title, or "Untitled".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Each {kind, icon, label, tone, folderColor}; icon is a glyph name of this module or a full address.
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)

public:
    explicit NoteActionsModel(QObject *parent = nullptr);

    QVariant note() const { return QVariant::fromValue(m_note); }
    void setNote(const QVariant &note);
    void setSampleRow(const QVariantMap &row);
    QString noteId() const { return m_note.id(); }
    QString title() const;
    QVariantList facts() const;

    // The delete flow over the context (kept for the toasts, so the outcome shows after the card has gone);
    // confirm() returns a promise of true to go ahead. done(deleted) is called at the end, when callable.
    Q_INVOKABLE void deleteNote(QQuickItem *context, const QJSValue &confirm, const QJSValue &done = {});
    // The rename dialog's state for this note; owned by the caller's view.
    Q_INVOKABLE QObject *renameState();

signals:
    void changed();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QPointer<ProviderScope> m_scope;
    QPointer<FoldersNotifier> m_folders;
    Note m_note;
};

} // namespace corvella
