#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// Keeps one running app per user. A later start hands what it was started with (a link of the app's scheme, or
// a file as a file: URL) to the running one over a local socket in the user's runtime folder, which only the
// user may reach, and exits.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // A message is one line of at most this many bytes.
    static constexpr qsizetype kMaxMessageBytes = 4096;

    // serverPath: the socket's path; by default in the user's runtime folder.
    explicit SingleInstance(QString serverPath = defaultServerPath(), QObject *parent = nullptr);

    static QString defaultServerPath();
    // What a start hands over for its first argument: a link of the app's scheme as it is, a file as its file:
    // URL, nothing else (an empty message only brings the running app forward).
    static QString messageFor(const QStringList &arguments);
    // The message as the running app takes it: one line, UTF-8, at most kMaxMessageBytes, empty or a link of
    // the app's scheme or a file: URL; none otherwise.
    static std::optional<QString> acceptedMessage(const QByteArray &line);

    // Hands the message to a running app; false when none answers (then this start is the one to run).
    bool handOff(const QString &message);
    // Starts answering later starts; false when the socket cannot be made.
    bool listen();
    // Stops answering: a start from now on runs on its own.
    void stopListening();

signals:
    // A later start handed this over (already accepted).
    void received(const QString &message);

private:
    void takeConnection();

    QString m_serverPath;
    QLocalServer m_server;
};

} // namespace corvella
