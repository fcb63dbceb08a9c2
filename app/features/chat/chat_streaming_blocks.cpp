/*
 * Cuts a growing text into finished blocks, kept as list rows, and a tail that still changes. Text
 * comes in through setText, directly or from a followed live text, and readText decides whether
 * the scan goes on, goes back to the last finished block or starts over. The ends it finds wait in
 * m_queued until appendQueued turns them into rows, at once or in timed rounds. Those ends count
 * from the start of m_text, so the queue, the scan and m_finishedLength must change together.
 */
#include "features/chat/chat_streaming_blocks.h"

#include <QElapsedTimer>
#include <QTimer>

namespace corvella {

int ChatStreamingBlocks::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_blocks.size());
}

QVariant ChatStreamingBlocks::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_blocks.size())
        return {};
    if (role == GenerationRole)
        return m_generation;
    return role == BlockRole ? QVariant(m_blocks.at(index.row())) : QVariant();
}

QHash<int, QByteArray> ChatStreamingBlocks::roleNames() const
{
    return {{BlockRole, "block"}, {GenerationRole, "generation"}};
}

void ChatStreamingBlocks::setPaced(bool paced)
{
    if (m_paced == paced)
        return;
    m_paced = paced;
    emit pacedChanged();
}

void ChatStreamingBlocks::componentComplete()
{
    m_complete = true;
    readText(m_given);
}

void ChatStreamingBlocks::setLiveText(ChatLiveText *liveText)
{
    if (m_liveText == liveText)
        return;
    QObject::disconnect(m_liveConnection);
    m_liveText = liveText;
    if (liveText)
        m_liveConnection = connect(liveText, &ChatLiveText::textChanged, this, &ChatStreamingBlocks::takeLiveText);
    emit liveTextChanged();
    takeLiveText();
}

void ChatStreamingBlocks::takeLiveText()
{
    if (m_liveText && m_liveText->hasText())
        setText(m_liveText->text());
}

void ChatStreamingBlocks::setText(const QString &text)
{
    // Kept apart from m_text because a text set before the component is complete is only read by
    // componentComplete.
    m_given = text;
    if (m_complete)
        readText(text);
}

void ChatStreamingBlocks::startOver()
{
    // Raised before the reset so that startedOver handlers already see the new count. m_text and
    // the tail keep their old values until readText replaces them.
    ++m_generation;
    emit startedOver();
    beginResetModel();
    m_blocks.clear();
    m_queued.clear();
    m_tailStale = false;
    m_finishedLength = 0;
    m_scan = ChatStreamingScan();
    endResetModel();
}

void ChatStreamingBlocks::readText(const QString &text)
{
    if (text.size() == m_text.size() && text == m_text)
        return;
    const bool wasReady = ready();
    // Only the text before lineStart must match, so the unfinished last line may change freely:
    // with lineStart 40 in a text of 55 characters, 40 are compared.
    const QStringView read = QStringView(m_text).left(m_scan.lineStart);
    if (!text.startsWith(read)) {
        // With ends still queued the scan can't go back to m_finishedLength, for those ends were
        // found in the old text.
        if (m_queued.isEmpty() && text.startsWith(QStringView(m_text).left(m_finishedLength))) {
            // Only the block being written changed: its lines are read again.
            m_scan = ChatStreamingScan{m_finishedLength, false, m_finishedLength > 0};
        } else {
            startOver();
        }
    }
    const bool hadText = hasText();
    m_text = text;
    m_queued.append(chatStreamingBlockEnds(m_text, m_scan));
    emit textChanged();
    if (hasText() != hadText)
        emit hasTextChanged();
    if (m_paced && !m_queued.isEmpty()) {
        m_tailStale = true;
        takeQueuedRound();
    } else {
        appendQueued(m_queued.size());
        updateTail();
    }
    if (ready() != wasReady)
        emit readyChanged();
}

void ChatStreamingBlocks::appendQueued(qsizetype count)
{
    if (count <= 0)
        return;
    beginInsertRows({}, int(m_blocks.size()), int(m_blocks.size() + count - 1));
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype end = m_queued.takeFirst();
        // With m_finishedLength 0 and ends 12 and 30, the rows take characters 0 to 11 and 12 to
        // 29.
        m_blocks.append(m_text.mid(m_finishedLength, end - m_finishedLength));
        m_finishedLength = end;
    }
    endInsertRows();
}

void ChatStreamingBlocks::takeQueuedRound()
{
    // One row at a time: each row's view is made as it is inserted, so the clock sees what it costs.
    QElapsedTimer clock;
    clock.start();
    while (!m_queued.isEmpty() && clock.nsecsElapsed() < kPacedSliceNs)
        appendQueued(1);
    if (!m_queued.isEmpty()) {
        // A new text may call this while a round is pending; the flag keeps a second timer from
        // being queued.
        if (!m_roundScheduled) {
            m_roundScheduled = true;
            QTimer::singleShot(0, this, [this] {
                m_roundScheduled = false;
                takeQueuedRound();
            });
        }
        return;
    }
    if (m_tailStale) {
        updateTail();
        // Cleared before the signal, because ready() stays false while it is set.
        m_tailStale = false;
        emit readyChanged();
    }
}

void ChatStreamingBlocks::updateTail()
{
    const QString tail = m_text.mid(m_finishedLength);
    if (tail != m_tail) {
        m_tail = tail;
        m_tailShown = !QStringView(m_tail).trimmed().isEmpty();
        emit tailChanged();
    }
}

} // namespace corvella
