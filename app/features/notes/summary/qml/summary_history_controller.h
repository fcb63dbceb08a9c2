#pragma once

// The summary history sheet's logic: the current summary and every saved version as rows, and restoring one
// version at a time. The confirmation, the toast and closing the sheet are the view's.

#include "core/providers/scope_attached_object.h"
#include "domain/notes/summary_edits/overview_versions_notifier.h"
#include "core/state/keyed_rows_model.h"
#include "core/state/property_group_values.h"
#include "features/notes/summary/summary_restore.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace corvella {

class OverviewVersionsNotifier;

class SummaryHistoryController : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noteId MEMBER m_noteId WRITE setNoteId NOTIFY noteIdChanged)
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadStateChanged)
    // The friendly text of a failed read; empty otherwise.
    Q_PROPERTY(QString error READ error NOTIFY loadStateChanged)
    // One row per version under the role "entry": {id, tag, accent (bool), age, text, current (bool)}; "Current"
    // first when the note has a summary.
    Q_PROPERTY(QAbstractListModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(bool hasVersions READ hasVersions NOTIFY hasVersionsChanged)
    Q_PROPERTY(QString restoringId READ restoringId NOTIFY restoringIdChanged)

public:
    explicit SummaryHistoryController(QObject *parent = nullptr);
    ~SummaryHistoryController() override;

    void attach(ProviderScope *scope);

    void setNoteId(const QString &noteId);
    void setLanguageCode(const QString &code);
    bool loading() const;
    QString error() const;
    QList<QVariantMap> rows() const;
    QAbstractListModel *rowsModel() { return &m_rows; }
    bool hasVersions() const;
    QString restoringId() const;

    // Restores the version (the view has asked and checked the connection); restored or failed follows.
    Q_INVOKABLE void restore(const QString &versionId);

signals:
    void noteIdChanged();
    void languageCodeChanged();
    // Loading or failed.
    void loadStateChanged();
    void hasVersionsChanged();
    void restoringIdChanged();
    void restored(const QString &message);
    void failed(const QString &message);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<> restoreTask(QString versionId);
    void watch();
    // Emits the signal of each group whose values changed.
    void refresh();

    QPointer<ProviderScope> m_scope;
    QString m_noteId;
    QString m_languageCode;
    struct Watches;
    std::unique_ptr<Watches> m_watches;
    // Shared with a restore in progress, which completes when the sheet closes.
    std::shared_ptr<SummaryRestorer> m_restorer;
    PropertyGroupValues m_loadState;
    KeyedRowsModel m_rows{QStringLiteral("id"), QByteArrayLiteral("entry")};
    PropertyGroupValues m_hasVersions;
    PropertyGroupValues m_restoringId;
};

} // namespace corvella
