/*
 * Opens a web socket to the backend and queues each text message as a JSON object, for the test to
 * take out by event and ref. The constructor blocks until the socket is connected or five seconds
 * pass, so check connected() before sending. Messages arrive only while the event loop runs, which
 * waitFor() sees to between its scans of the queue.
 */
#pragma once

#include "backend_fixture.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

using corvella::test::BackendFixture;

// One realtime client: joins channels and collects what the server sends.
class RealtimeClient
{
public:
    RealtimeClient(BackendFixture &backend, const QString &path = QStringLiteral("/realtime/v1/websocket"))
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QUrl url = backend.url();
        url.setScheme("ws");
        url.setPath(path);
        url.setQuery("apikey=" + backend.anonKey() + "&vsn=1.0.0");
        // The spy has to exist before open(), so that it cannot miss the signal.
        QSignalSpy connected(&m_socket, &QWebSocket::connected);
        m_socket.open(url);
        m_connected = connected.wait(5000);
    }
    bool connected() const { return m_connected; }
    void send(const QJsonObject &message) { m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact))); }
    // Waits for the first message with the event (and ref, when given) not yet taken.
    QJsonObject waitFor(const QString &event, const QString &ref = {}, int timeoutMs = 3000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (true) {
            for (qsizetype i = 0; i < m_messages.size(); ++i) {
                const QJsonObject message = m_messages.at(i);
                if (message.value("event").toString() == event && (ref.isEmpty() || message.value("ref").toString() == ref)) {
                    // Taking the message out lets a second wait for the same event find the next
                    // one; those passed over stay queued in order.
                    m_messages.removeAt(i);
                    return message;
                }
            }
            // Checked after the scan, so even a timeout of 0 looks through the queue once.
            if (deadline.hasExpired())
                return {};
            QTest::qWait(10);
        }
    }
    QJsonObject join(const QString &topic, const QString &token, const QJsonArray &changes, const QString &ref)
    {
        // The ref also serves as join_ref and picks out this join's reply, so give each join its
        // own.
        send(QJsonObject{{"topic", topic},
                         {"event", "phx_join"},
                         {"payload", QJsonObject{{"config", QJsonObject{{"postgres_changes", changes}}}, {"access_token", token}}},
                         {"ref", ref},
                         {"join_ref", ref}});
        return waitFor("phx_reply", ref);
    }

private:
    QWebSocket m_socket;
    QList<QJsonObject> m_messages;
    bool m_connected = false;
};
