#pragma once

#include "domain/community/community_author.h"
#include "domain/community/community_thread.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace corvella {

class CommunityService;

// The threads of one type, as a tab of the community screen lists them: the first 30 (or as many as are
// shown, on a refresh), then 30 more at a time as the end comes into view. A failed first load is the
// tab's error; a failed refresh keeps the list; a failed page offers "Show more". Duplicates a page brings
// (activity reorders the list) are left out. Whichever read finishes last sets the list.
class ThreadListModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY stateChanged)
    Q_PROPERTY(bool moreRow READ moreRow NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(QString newThreadLabel READ newThreadText NOTIFY textsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY textsChanged)
    Q_PROPERTY(QString emptySubtitle READ emptySubtitle NOTIFY textsChanged)
    Q_PROPERTY(bool postable READ postable NOTIFY typeChanged)
    // The icon of the tab's type, by name ("bubbles", "question", ...).
    Q_PROPERTY(QString iconName READ iconName NOTIFY typeChanged)
public:
    static constexpr int kPage = 30;
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, TitleLineHeightRole, AuthorRole, AvatarRole, MetaRole, VotesRole, RepliesRole, BadgesRole };

    explicit ThreadListModel(QObject *parent = nullptr);

    // Tests hand in their service; views get the app's when they are complete.
    void useService(CommunityService &service) { m_service = &service; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString type() const { return m_type; }
    void setType(const QString &type);
    bool loaded() const { return m_threads.has_value(); }
    bool hasError() const { return bool(m_error); }
    bool errorTransient() const;
    QString errorMessage() const;
    bool hasMore() const { return m_hasMore; }
    bool loadingMore() const { return m_loadingMore; }
    bool loadFailed() const { return m_loadFailed; }
    bool moreRow() const { return loaded() && (m_hasMore || m_loadingMore || m_loadFailed); }
    int count() const { return m_threads ? int(m_threads->size()) : 0; }
    QString newThreadText() const;
    QString emptyTitle() const;
    QString emptySubtitle() const;
    bool postable() const { return m_type != QLatin1String("news"); }
    QString iconName() const;
    const QList<CommunityThread> &threads() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void loadMore();
    // The extra row came into view: the next page follows once this frame is drawn.
    Q_INVOKABLE void moreRowShown();

    QCoro::Task<> refreshed();
    QCoro::Task<> loadedMore();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void typeChanged();
    void stateChanged();
    void textsChanged();

private:
    void setThreads(QList<CommunityThread> threads);

    QPointer<QObject> m_guard;
    CommunityService *m_service = nullptr;
    QString m_type;
    std::optional<QList<CommunityThread>> m_threads;
    QHash<QString, CommunityAuthor> m_authors;
    std::exception_ptr m_error;
    bool m_hasMore = false;
    bool m_loadingMore = false;
    bool m_loadFailed = false;
    bool m_started = false;
};

} // namespace corvella
