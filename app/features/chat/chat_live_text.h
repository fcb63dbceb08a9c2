#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The text of an answer while it streams, as its host (the conversation screen, a note's chat) shows it, given
// on in C++: a blocks model that follows it (`ChatStreamingBlocks.liveText`) reads each new text here, so no
// binding or script makes a string of the whole answer at every redraw. Views read `hasText`, never `text`:
// each script read of it would copy the answer so far into the script heap, and those copies set off the
// garbage collector, which marks the whole scene.
class ChatLiveText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Writable for tests; the hosts set it from C++.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY hasTextChanged)
public:
    using QObject::QObject;

    const QString &text() const { return m_text; }
    bool hasText() const { return !m_text.isEmpty(); }
    // Announces the text first and the flag after it, so that a view acting on the flag finds the text in the
    // models that follow it.
    void setText(const QString &text);

    // A live text owned by `host` that takes what `read` gives each time the host sends `changed`.
    template <typename Host, typename Changed, typename Read>
    static ChatLiveText *following(Host *host, Changed changed, Read read)
    {
        auto *live = new ChatLiveText(host);
        QObject::connect(host, changed, live, [live, read] { live->setText(read()); });
        return live;
    }

signals:
    void textChanged();
    void hasTextChanged();

private:
    QString m_text;
};

} // namespace corvella
