#pragma once

#include "backend_client/utf8_chunker.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <deque>
#include <optional>

namespace corvella {

// The live body of a text/event-stream reply. Each piece ends on a UTF-8 character boundary.
class FunctionByteStream : public QObject
{
    Q_OBJECT
public:
    explicit FunctionByteStream(QNetworkReply *reply, QObject *parent = nullptr);
    ~FunctionByteStream() override;

    // The next piece, or nothing at the end. A connection lost mid-stream fails with RetryableFetchError.
    QCoro::Task<std::optional<QByteArray>> next();
    // Stops reading; the server sees the connection close.
    void cancel();
    bool atEnd() const { return m_ended && m_pieces.empty(); }

signals:
    // Emitted for every new piece and at the end, for those who listen instead of calling next().
    void piece(const QByteArray &bytes);
    void ended();
    void changed();
    // Internal: wakes the reader waiting in next(); emitted once per wait.
    void readyForNext();

private:
    void onReadyRead();
    void onFinished();
    void wakeReader();

    QPointer<QNetworkReply> m_reply;
    Utf8Chunker m_chunker;
    std::deque<QByteArray> m_pieces;
    bool m_ended = false;
    bool m_readerWaiting = false;
    std::optional<QString> m_error;
};

} // namespace corvella
