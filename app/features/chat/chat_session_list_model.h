#pragma once

#include "domain/chat/models/chat_session.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

namespace corvella {

// The cards of the Ask AI tab: the conversations grouped by the local day of their last message (groups in
// the order their first conversation comes, cards in list order within a group), each with its day's label for
// the list's pinned headers, its page of previews and its preview line. A new page appends rows; other
// changes announce the rows that changed, or start the list over when conversations came or went inside it.
class ChatSessionListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        SessionIdRole = Qt::UserRole + 1,
        TitleRole,
        RawTitleRole,
        ScopeLabelRole,
        ScopeAllRole,
        TimeRole,
        PreviewRole,
        SectionLabelRole,
        TodayRole,
        PageIndexRole,
        SelectedRole,
        AccessibleLabelRole,
    };

    struct Row
    {
        ChatSession session;
        QString sectionKey;
        QString sectionLabel;
        bool today = false;
        int pageIndex = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The conversations in list order, newest first, grouped as of now.
    void setSessions(const QList<ChatSession> &sessions, const QDateTime &now = QDateTime::currentDateTime());
    // The previews of one page, by session id.
    void setPreviews(int pageIndex, const QHash<QString, QString> &previews);
    void setSelectedId(const QString &id);
    // Words change with the app language.
    void refreshTexts();

    const QList<Row> &rows() const { return m_rows; }
    // The page indexes the rows stand on.
    QList<int> pages() const;

private:
    static QList<Row> grouped(const QList<ChatSession> &sessions, const QDateTime &now);
    QString previewOf(const Row &row) const;

    QList<ChatSession> m_sessions;
    QList<Row> m_rows;
    QHash<int, QHash<QString, QString>> m_previews;
    QString m_selectedId;
};

} // namespace corvella
