#include "features/chat/chat_streaming_blocks.h"

namespace corvella {

int ChatStreamingBlocks::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_blocks.size());
}

QVariant ChatStreamingBlocks::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_blocks.size() || role != BlockRole)
        return {};
    return m_blocks.at(index.row());
}

QHash<int, QByteArray> ChatStreamingBlocks::roleNames() const
{
    return {{BlockRole, "block"}};
}

void ChatStreamingBlocks::setText(const QString &text)
{
    if (text.size() == m_text.size() && text == m_text)
        return;
    const QStringView read = QStringView(m_text).left(m_scan.lineStart);
    if (!text.startsWith(read)) {
        if (text.startsWith(QStringView(m_text).left(m_finishedLength))) {
            // Only the block being written changed: its lines are read again.
            m_scan = ChatStreamingScan{m_finishedLength, false, m_finishedLength > 0};
        } else {
            emit startedOver();
            beginResetModel();
            m_blocks.clear();
            m_finishedLength = 0;
            m_scan = ChatStreamingScan();
            endResetModel();
        }
    }
    m_text = text;
    const QList<qsizetype> ends = chatStreamingBlockEnds(m_text, m_scan);
    if (!ends.isEmpty()) {
        beginInsertRows({}, int(m_blocks.size()), int(m_blocks.size() + ends.size() - 1));
        for (const qsizetype end : ends) {
            m_blocks.append(m_text.mid(m_finishedLength, end - m_finishedLength));
            m_finishedLength = end;
        }
        endInsertRows();
    }
    emit textChanged();
    const QString tail = m_text.mid(m_finishedLength);
    if (tail != m_tail) {
        m_tail = tail;
        m_tailShown = !QStringView(m_tail).trimmed().isEmpty();
        emit tailChanged();
    }
}

} // namespace corvella
