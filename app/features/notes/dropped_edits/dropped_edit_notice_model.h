#pragma once

// What the dropped-edit notice of a note shows and does: how many of the signed-in user's offline edits of the
// note could not be applied, the oldest one's text, copying it and letting it go.

#include "core/db/local_cache_db.h"
#include "core/providers/scope_attached_object.h"
#include "core/state/property_group_values.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <qcoro/qcorotask.h>

namespace corvella {

class DroppedEditsNotifier;

class DroppedEditNoticeModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)
    // The view's language code; the count text follows it.
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    // Loaded and not empty: a failed or pending read shows nothing.
    Q_PROPERTY(bool shown READ shown NOTIFY editsChanged)
    Q_PROPERTY(int count READ count NOTIFY editsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    // The oldest dropped edit, which the sheet shows.
    Q_PROPERTY(QString oldestText READ oldestText NOTIFY editsChanged)
    Q_PROPERTY(qint64 oldestSeq READ oldestSeq NOTIFY editsChanged)

public:
    explicit DroppedEditNoticeModel(QObject *parent = nullptr);
    ~DroppedEditNoticeModel() override;

    // For tests that build the model outside a QML engine.
    void attach(ProviderScope *scope);

    const QString &noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);

    bool shown() const { return !m_edits.isEmpty(); }
    int count() const { return int(m_edits.size()); }
    QString countText() const;
    QString oldestText() const { return m_edits.isEmpty() ? QString() : m_edits.first().text; }
    qint64 oldestSeq() const { return m_edits.isEmpty() ? -1 : m_edits.first().seq; }

    // Puts the text of the dropped edit with this seq on the clipboard (an empty text too).
    Q_INVOKABLE void copyText(qint64 seq);
    // Deletes the dropped edit, reads the note's list again and then says dismissed().
    Q_INVOKABLE void dismiss(qint64 seq);
    QCoro::Task<> dismissTask(qint64 seq);

signals:
    void noteIdChanged();
    void languageCodeChanged();
    // The dropped edits as loaded: whether any, how many, and the oldest.
    void editsChanged();
    void countTextChanged();
    void dismissed(qint64 seq);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void follow();
    void refresh();
    // Emits the signal of each group whose values changed.
    void announce();

    QPointer<ProviderScope> m_scope;
    QString m_noteId;
    QString m_languageCode;
    ProviderWatch<DroppedEditsNotifier> m_watch;
    QMetaObject::Connection m_connection;
    PropertyGroupValues m_editsGroup;
    PropertyGroupValues m_countTextGroup;
    QList<DroppedEdit> m_edits;
};

} // namespace corvella
