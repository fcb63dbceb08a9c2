#pragma once

// The two study tiles of a lecture note, Flashcards and Quiz: each opens the note's latest set of its kind,
// or makes one first. While one is being made neither tile takes a tap.

#include "domain/chat/models/chat_session.h"
#include "domain/chat/state/note_documents_provider.h"
#include "domain/notes/models/note.h"
#include "domain/study/models/study_kind.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace corvella {

class StudyTilesModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNote NOTIFY inputsChanged)
    // Only passed on to analytics: "simple" or "summary".
    Q_PROPERTY(QString surface MEMBER m_surface NOTIFY inputsChanged)
    // One map per tile, Flashcards first: kind, key, title, subtitle, hasSet, making, count.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    // A set is being made: both tiles are inert.
    Q_PROPERTY(bool busy READ busy NOTIFY tilesChanged)
    // For previews: stored practice sets shown instead of the note's conversations, and a kind being made.
    Q_PROPERTY(QVariantList previewSets READ previewSets WRITE setPreviewSets NOTIFY tilesChanged)
    Q_PROPERTY(QString previewMaking READ previewMaking WRITE setPreviewMaking NOTIFY tilesChanged)

public:
    explicit StudyTilesModel(QObject *parent = nullptr);
    // For code that is not a view.
    explicit StudyTilesModel(ProviderScope &scope, QObject *parent = nullptr);
    ~StudyTilesModel() override;

    void classBegin() override { }
    void componentComplete() override;

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNote(const QVariant &note);
    void setNote(const Note &note);
    QVariantList tiles() const;
    bool busy() const { return m_making.has_value(); }
    QVariantList previewSets() const { return m_previewSets; }
    void setPreviewSets(const QVariantList &sets);
    QString previewMaking() const { return m_making ? studyKindName(*m_making) : QString(); }
    void setPreviewMaking(const QString &kind);

    // A tap on the tile of this kind ("flashcards" or "quiz"), from the item it happened on.
    Q_INVOKABLE void tap(const QString &kindName, QQuickItem *context);
    // The same, done when the set was made and opened (or nothing happened).
    QCoro::Task<> tapAndWait(StudyKind kind, QPointer<QQuickItem> context);

signals:
    void inputsChanged();
    void tilesChanged();

private:
    void follow();
    QList<ChatSession> sessions() const;
    QVariantMap tileOf(StudyKind kind, const QList<ChatSession> &sessions) const;

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_noteId;
    QString m_surface;
    std::optional<StudyKind> m_making;
    QVariantList m_previewSets;
    ProviderWatch<NoteConversationsNotifier> m_sessions;
    QMetaObject::Connection m_sessionsConnection;
};

} // namespace corvella
