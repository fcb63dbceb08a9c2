#pragma once

#include "translate_history_rows.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvella {

class ProviderScope;
class TranslateRepository;
class TranslateSessionsNotifier;

// The past conversations at "/translate/history": the list by day, a tap reopening a conversation (and the
// list loading again once it is closed), and a swipe deleting one at once, with the repository removing its
// voice clips and its row behind the scenes.
class TranslateHistoryModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The item toasts are shown from.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // "loading" before the first list, "failed", "empty" or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY listChanged)
    Q_PROPERTY(corvella::TranslateHistoryRows *rows READ rows CONSTANT)
public:
    using Clock = std::function<QDateTime()>;

    explicit TranslateHistoryModel(QObject *parent = nullptr);
    ~TranslateHistoryModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests with a clock of their own.
    void attachTo(ProviderScope &scope, Clock clock = {});

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QString phase() const;
    TranslateHistoryRows *rows() { return &m_rows; }

    // Pull to refresh; completes when the list has loaded again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void open(const QString &conversationId);
    Q_INVOKABLE void remove(const QString &conversationId);
    Q_INVOKABLE void back();

signals:
    void viewChanged();
    void listChanged();

private:
    void rebuild();
    void routeMoved();
    QCoro::Task<> removeConversation(QString conversationId);

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    TranslateSessionsNotifier *m_sessions = nullptr;
    TranslateRepository *m_repository = nullptr;
    TranslateHistoryRows m_rows;
    Clock m_clock;
    // Rows swiped away whose delete has not been answered by a fresh list yet.
    QSet<QString> m_removed;
    QString m_ownLocation;
    bool m_awaitingReturn = false;
};

} // namespace corvella
