#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

class CameraPageModel;

// Puts a camera page into one of its states over a stand-in camera that films a printed page, for previews
// of the page.
class CameraPageSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // state: "starting", "live", "capturing", "review", "pictureFailed", "refused", "busy", "failed" or
    // "noCamera".
    Q_INVOKABLE void show(corvella::CameraPageModel *model, const QString &state) const;
};

} // namespace corvella
