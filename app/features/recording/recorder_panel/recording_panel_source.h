#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace corvella {

class RecordingPanelController;

// The app's one recorder panel logic, for the views that place the panel:
// `RecorderPanel { controller: RecordingPanelSource.controller }`. Made on first use, from the engine's scope.
class RecordingPanelSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject *controller READ controller CONSTANT)

public:
    explicit RecordingPanelSource(QQmlEngine *engine) : m_engine(engine) {}
    static RecordingPanelSource *create(QQmlEngine *engine, QJSEngine *) { return new RecordingPanelSource(engine); }

    QObject *controller();

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<RecordingPanelController> m_controller;
};

} // namespace corvella
