#pragma once

// The overflow menu of a note's page: its items for the note as it is now, and what choosing one does. The
// items other parts carry out go to the page's actions; rename, the title's regeneration, removing the audio
// and the delete question are asked by the view (signals), the rest runs here.

#include "domain/audio/store/local_audio_providers.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "providers/provider_scope.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>

#include <QCoroTask>

#include <functional>

namespace corvella {

class NoteOverflowMenuModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvella::NoteDetailScreenState *page READ page WRITE setPage NOTIFY pageChanged)
    // The groups in order, each a list of {id, label, icon, destructive}.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)

public:
    explicit NoteOverflowMenuModel(QObject *parent = nullptr);
    ~NoteOverflowMenuModel() override;

    void classBegin() override { }
    void componentComplete() override;

    NoteDetailScreenState *page() const { return m_page; }
    void setPage(NoteDetailScreenState *page);
    QVariantList groups() const { return m_groups; }
    // The ids of the items present now, in order.
    QStringList itemIds() const;

    // Runs the chosen item against the note the page shows.
    Q_INVOKABLE void run(const QString &id, QQuickItem *context);
    // The delete question is asked through confirm (a function answering a promise of a boolean).
    Q_INVOKABLE void deleteNote(QQuickItem *context, const QJSValue &confirm);

    // For code that is not a view: the same, awaited.
    QCoro::Task<> setTierAndWait(QString tier, QPointer<QQuickItem> context);
    QCoro::Task<bool> deleteAndWait(QPointer<QQuickItem> context, std::function<QCoro::Task<bool>()> confirm);
    QCoro::Task<> retranscribeAndWait(QPointer<QQuickItem> context);

signals:
    void pageChanged();
    void groupsChanged();
    void renameRequested();
    void regenerateTitleRequested();
    void removeAudioRequested();
    void deleteRequested();

private:
    void attach();
    void followNote();
    void rebuild();
    bool hasLocalAudio() const;

    QPointer<NoteDetailScreenState> m_page;
    QPointer<ProviderScope> m_scope;
    bool m_completed = false;
    QString m_watchedNoteId;
    ProviderWatch<LocalAudioEntryRead> m_localAudio;
    QMetaObject::Connection m_localAudioConnection;
    QVariantList m_groups;
};

} // namespace corvella
