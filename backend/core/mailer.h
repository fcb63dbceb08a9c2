#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace corvella::backend {

// "Sends" one-time codes by appending a JSON line {"to", "code", "type", "sent_at"} to mail/outbox.jsonl in
// the data folder. No real mail leaves the machine.
class Mailer
{
public:
    void setDataDir(const QString &dataDir) { m_dataDir = dataDir; }
    bool send(const QString &to, const QString &code, const QString &type, const QString &sentAt);
    // A message that carries no code ({"to", "type", "sent_at"} and the details, e.g. a date).
    bool sendNotice(const QString &to, const QString &type, const QString &sentAt, const QJsonObject &details);
    QJsonArray outbox() const;
    void clear();

private:
    QString outboxPath() const;
    bool append(const QJsonObject &line);
    QString m_dataDir;
};

} // namespace corvella::backend
