#pragma once

#include "features/dictation/qml/dictation_history_rows.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <QCoroTask>

#include <functional>

namespace corvella {

class DictationHistoryNotifier;
class DictationRepository;
class ProviderScope;
class ShareTarget;
class VocabularyRepository;

// The history column of the dictation page: the header's count, the rows that pass the search, the footer's
// switch, and what the rows' actions do. Every outcome after a wait is dropped once the page has gone.
class DictationHistoryModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "loading", "error", "empty", "noMatch" or "list". A reload keeps the list on screen meanwhile.
    Q_PROPERTY(QString phase READ phase NOTIFY historyChanged)
    // "1 dictation · 2 min" over the whole history; empty without a written entry.
    Q_PROPERTY(QString countLine READ countLine NOTIFY historyChanged)
    Q_PROPERTY(bool canClearAll READ canClearAll NOTIFY historyChanged)
    // The empty view's message for the phase.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY historyChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY historyChanged)
    Q_PROPERTY(corvella::DictationHistoryRows *rows READ rows CONSTANT)
    Q_PROPERTY(bool keepHistory READ keepHistory NOTIFY keepHistoryChanged)

public:
    // What the history works with; each is the app's own unless a test gives them first.
    struct Sources
    {
        QPointer<DictationHistoryNotifier> history;
        QPointer<DictationRepository> repository;
        QPointer<VocabularyRepository> vocabulary;
        QPointer<ShareTarget> clipboard;
        QPointer<ProviderScope> scope;
        // Names today; the clock by default.
        std::function<QDateTime()> now;
    };

    explicit DictationHistoryModel(QObject *parent = nullptr);
    ~DictationHistoryModel() override;

    void setSources(Sources sources);
    void classBegin() override {}
    void componentComplete() override;

    QString phase() const;
    QString countLine() const;
    bool canClearAll() const;
    QString emptyText() const;
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    DictationHistoryRows *rows() { return &m_rows; }
    bool keepHistory() const { return m_keepHistory; }

    // A written entry's text to the clipboard, and the "Copied" toast.
    Q_INVOKABLE void copy(const QString &id);
    // The text "Save as note" opens the pasted-text note with.
    Q_INVOKABLE QString textOf(const QString &id) const;
    // Stores an edited text; a single corrected term goes to the vocabulary with an offer to take it back.
    Q_INVOKABLE void edit(const QString &id, const QString &newText);
    Q_INVOKABLE void undoCapture(const QString &captureId);
    Q_INVOKABLE void remove(const QString &id);
    // Transcribes a failed entry's kept clip again; `retryEnded` tells its row how it went.
    Q_INVOKABLE void retry(const QString &id);
    // The confirmation's body, which names this computer.
    Q_INVOKABLE QString clearAllMessage() const;
    // After the person confirmed it.
    Q_INVOKABLE void clearAll();
    Q_INVOKABLE void setKeepHistory(bool on);

signals:
    void historyChanged();
    void keepHistoryChanged();
    // A toast over the page: ok for a success, else an error.
    void toast(const QString &message, bool ok);
    // The undo bar of a vocabulary capture.
    void captureOffered(const QString &message, const QString &subtitle, const QString &captureId);
    void retryEnded(const QString &id, bool ok);

private:
    void rebuildRows();
    QCoro::Task<> runEdit(DictationEntry entry, QString newText);
    QCoro::Task<> runRetry(DictationEntry entry);
    QCoro::Task<> runRemove(DictationEntry entry);
    QCoro::Task<> runClearAll();

    Sources m_sources;
    DictationHistoryRows m_rows;
    QString m_search;
    bool m_keepHistory = true;
};

} // namespace corvella
