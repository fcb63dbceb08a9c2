#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace corvella {

// Where the chat views send a tapped link (an answer's, a web source's, an image's page): through
// chatOpenLink to the desktop's browser. Tests record the links instead of opening them.
class ChatLinkOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList recordedForTesting READ recordedForTesting NOTIFY recordedForTestingChanged)
public:
    using QObject::QObject;

    // Opens an http or https address with a host; anything else does nothing. True when it was opened.
    Q_INVOKABLE bool open(const QString &target);

    // From now on, links that would open are kept in recordedForTesting instead; false opens them again.
    Q_INVOKABLE void recordForTesting(bool record);
    QStringList recordedForTesting() const { return m_recorded; }

    // The process's opener, for the C++ parts that open links without a view.
    static bool openLink(const QString &target);

signals:
    void recordedForTestingChanged();

private:
    QStringList m_recorded;
};

} // namespace corvella
