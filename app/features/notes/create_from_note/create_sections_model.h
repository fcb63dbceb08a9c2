#pragma once

// The create-from-note sections for their view: the note's quick actions and up to five styles, each marked
// when a document of it exists, and what a tap does: count it, then hand the request to the section's own
// handler (the chat sheet's) or to document mode. Follows the note's conversations and the user's styles.

#include "features/chat/models/chat_session.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "features/notes/data/note_prompts.h"
#include "features/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>

namespace corvella {

class AppLocalizations;
class NoteConversationsNotifier;

class CreateSectionsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY changed)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)
    // "summary" under the summary view, "chat_sheet" in the chat sheet.
    Q_PROPERTY(QString surface MEMBER m_surface NOTIFY changed)
    // When set, a chip's request goes to documentRequested instead of document mode.
    Q_PROPERTY(bool ownHandler MEMBER m_ownHandler NOTIFY changed)
    // {key, label, icon, cached} per action.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    // {id, name, level, cached} per style; level is empty when the style has none.
    Q_PROPERTY(QVariantList styles READ styles NOTIFY changed)

public:
    explicit CreateSectionsModel(QObject *parent = nullptr);
    ~CreateSectionsModel() override;

    void classBegin() override { }
    void componentComplete() override;
    void attach(ProviderScope *scope);

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNoteValue(const QVariant &value);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);

    QVariantList actions() const;
    QVariantList styles() const;

    Q_INVOKABLE void tapAction(int index, QQuickItem *context);
    Q_INVOKABLE void tapStyle(int index, QQuickItem *context);
    // Counts the catalogue's opening; the view then opens it.
    Q_INVOKABLE void catalogOpened();

signals:
    void changed();
    // The request (see NoteDocumentRequest) when the section has its own handler.
    void documentRequested(const QVariantMap &request);

private:
    void follow();
    QList<ChatSession> sessions() const;
    QList<StyleItem> shownStyles() const;
    void dispatch(const NoteDocumentRequest &request, QQuickItem *context);

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_languageCode;
    QString m_surface = QStringLiteral("summary");
    bool m_ownHandler = false;
    ProviderWatch<NoteConversationsNotifier> m_sessions;
    QMetaObject::Connection m_sessionsConnection;
};

// The request as the views and the chat's handler see it: one key per field that is set.
QVariantMap documentRequestMap(const NoteDocumentRequest &request);
NoteDocumentRequest documentRequestFromMap(const QVariantMap &map);
// A chip as the views see it: {key, label, icon, cached} for an action, {id, name, level, dotColor, cached} for a
// style (the dot in the level's colour; the view uses its primary colour when level is empty).
QVariantMap actionChipEntry(const NoteAction &action, bool cached);
QVariantMap styleChipEntry(const AppLocalizations &l10n, const StyleItem &style, bool cached);

} // namespace corvella
