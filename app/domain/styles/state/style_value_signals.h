#pragma once

#include <QObject>

namespace corvella {

// The change signal of a loaded style value (LoadedStyleValue), which is a template and so cannot declare one.
class StyleValueSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void stateChanged();
};

} // namespace corvella
