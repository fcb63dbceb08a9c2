#pragma once

#include "features/chat/chat_bubble_rules.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace corvella {

// An answer that is still being written, for its bubble: the blocks it has finished as rows, one a block, and
// the block still being written as `tail`. Each new text that goes on from the one before only reads its new
// lines and appends the blocks they finish, so a finished block's row and its view stay as they are; a text
// that does not go on from it (a new answer) starts the rows over.
class ChatStreamingBlocks : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString tail READ tail NOTIFY tailChanged)
    // Whether the block being written holds more than white space, so that an empty one takes no room.
    Q_PROPERTY(bool tailShown READ tailShown NOTIFY tailChanged)
public:
    enum Role { BlockRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString tail() const { return m_tail; }
    bool tailShown() const { return m_tailShown; }

signals:
    void textChanged();
    void tailChanged();
    // Sent before the rows start over, for views that keep what they measured of the old blocks.
    void startedOver();

private:
    QString m_text;
    QStringList m_blocks;
    qsizetype m_finishedLength = 0;
    ChatStreamingScan m_scan;
    QString m_tail;
    bool m_tailShown = false;
};

} // namespace corvella
