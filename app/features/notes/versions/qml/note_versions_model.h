#pragma once

// A note's version history for its views: the newest versions with their titles and dates, the count, and
// the restore, one at a time.

#include "core/state/keyed_rows_model.h"
#include "domain/notes/models/note.h"
#include "domain/notes/versions/note_versions.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>

#include <QCoroTask>

#include <optional>

namespace corvella {

class NoteVersionsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY versionsChanged)
    Q_PROPERTY(int count READ count NOTIFY versionsChanged)
    // "Version history (n)".
    Q_PROPERTY(QString title READ title NOTIFY versionsChanged)
    // When the newest version was kept.
    Q_PROPERTY(QString newestWhen READ newestWhen NOTIFY versionsChanged)
    // Newest first, one row per version under the role "version": {id, title, when, text}.
    Q_PROPERTY(QAbstractListModel *versions READ versions CONSTANT)
    // The id of the version being restored, empty while none.
    Q_PROPERTY(QString restoringId READ restoringId NOTIFY restoringChanged)

public:
    explicit NoteVersionsModel(QObject *parent = nullptr);
    ~NoteVersionsModel() override;

    void classBegin() override { }
    void componentComplete() override;

    QVariant note() const;
    void setNote(const QVariant &note);
    bool loading() const;
    int count() const;
    QString title() const;
    QString newestWhen() const;
    QAbstractListModel *versions() { return &m_versions; }
    QString restoringId() const { return m_restoringId; }

    // Records that the history was opened, with how many versions it lists.
    Q_INVOKABLE void opened();
    // Puts the version back; the view closes and says so on `restored`.
    Q_INVOKABLE void restore(const QString &versionId, QQuickItem *context);

    // For code that is not a view: the same, awaited; true when the version was put back.
    QCoro::Task<bool> restoreAndWait(QString versionId, QPointer<QQuickItem> context);

signals:
    void noteChanged();
    void versionsChanged();
    void restoringChanged();
    void restored(const QString &message);

private:
    void follow();
    QList<QJsonObject> rows() const;
    // The list's rows and what is said about them, read again.
    void showVersions();
    QList<QVariantMap> versionRows() const;

    QPointer<ProviderScope> m_scope;
    bool m_completed = false;
    std::optional<Note> m_note;
    QString m_watchedId;
    ProviderWatch<NoteVersionsNotifier> m_watch;
    QMetaObject::Connection m_connection;
    QString m_restoringId;
    KeyedRowsModel m_versions{QStringLiteral("id"), QByteArrayLiteral("version")};
};

} // namespace corvella
