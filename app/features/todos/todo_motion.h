#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

class MotionPreference;

// Whether the to-do views may animate (the ticked row's exit, the placeholder's pulse): the app's
// reduced-motion preference in the engine's scope.
class TodoMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)

public:
    explicit TodoMotion(MotionPreference *preference, QObject *parent = nullptr);
    static TodoMotion *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool reduced() const;

signals:
    void reducedChanged();

private:
    QPointer<MotionPreference> m_preference;
};

} // namespace corvella
