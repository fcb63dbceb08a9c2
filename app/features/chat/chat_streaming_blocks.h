#pragma once

#include "features/chat/chat_bubble_rules.h"
#include "features/chat/chat_live_text.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

namespace corvella {

// An answer that is still being written, for its bubble: the blocks it has finished as rows, one a block, and
// the block still being written as `tail`. Each new text that goes on from the one before only reads its new
// lines and appends the blocks they finish, so a finished block's row and its view stay as they are; a text
// that does not go on from it (a new answer) starts the rows over.
// Paced (a stored answer made in blocks), the rows are added a few at a time, as many as fit in a few
// milliseconds, with the event loop let run between, so that making the views of a long answer never holds
// the window up; the tail follows the last of them, and `ready` tells when all are in.
// Following a live text (an answer as it streams), each text it takes that holds anything becomes the model's,
// read in C++; an empty one (the answer ended, or went) leaves the model's text as it was, for the view to keep
// on screen until the stored copy shows or to clear.
class ChatStreamingBlocks : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(ChatLiveText *liveText READ liveText WRITE setLiveText NOTIFY liveTextChanged)
    // Whether there is any text: read by views in place of the text itself, which a script would copy whole.
    Q_PROPERTY(bool hasText READ hasText NOTIFY hasTextChanged)
    Q_PROPERTY(QString tail READ tail NOTIFY tailChanged)
    // Whether the block being written holds more than white space, so that an empty one takes no room.
    Q_PROPERTY(bool tailShown READ tailShown NOTIFY tailChanged)
    Q_PROPERTY(bool paced READ paced WRITE setPaced NOTIFY pacedChanged)
    // Whether every block of the text is in the rows and the tail set.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // Counts the times the rows started over; each row tells the count it was added under, so that a view of a
    // row on its way out (of the answer before) can tell it is stale.
    Q_PROPERTY(int generation READ generation NOTIFY startedOver)
public:
    enum Role { BlockRole = Qt::UserRole + 1, GenerationRole };
    // The time one round of paced rows may take.
    static constexpr qint64 kPacedSliceNs = 2'000'000;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString text() const { return m_text; }
    bool hasText() const { return !m_text.isEmpty(); }
    void setText(const QString &text);
    ChatLiveText *liveText() const { return m_liveText; }
    void setLiveText(ChatLiveText *liveText);
    QString tail() const { return m_tail; }
    bool tailShown() const { return m_tailShown; }
    bool paced() const { return m_paced; }
    void setPaced(bool paced);
    bool ready() const { return m_queued.isEmpty() && !m_tailStale; }
    int generation() const { return m_generation; }

    // Made in QML, the text is read once every property is set, so that a paced model never adds its rows
    // all at once for a text given before the pacing.
    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void textChanged();
    void liveTextChanged();
    void hasTextChanged();
    void tailChanged();
    void pacedChanged();
    void readyChanged();
    // Sent before the rows start over (with the new generation), for views that keep what they measured of
    // the old blocks.
    void startedOver();

private:
    void readText(const QString &text);
    void takeLiveText();
    void startOver();
    void appendQueued(qsizetype count);
    void takeQueuedRound();
    void updateTail();

    QString m_text;
    QString m_given;
    QPointer<ChatLiveText> m_liveText;
    QMetaObject::Connection m_liveConnection;
    QStringList m_blocks;
    qsizetype m_finishedLength = 0;
    ChatStreamingScan m_scan;
    QString m_tail;
    bool m_tailShown = false;
    bool m_paced = false;
    bool m_complete = true;
    // The ends of blocks read but not yet in the rows, and whether the tail waits for them.
    QList<qsizetype> m_queued;
    bool m_tailStale = false;
    bool m_roundScheduled = false;
    int m_generation = 0;
};

} // namespace corvella
