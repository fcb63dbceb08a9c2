#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

// Creates the note sync when the root view starts and asks it to catch up at start, when the network verdict
// turns online and when the app comes to the front again; tells it when the signed-in user changes.
class NoteSyncListenerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    explicit NoteSyncListenerModel(QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override;
};

} // namespace corvella
