#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace corvella {

// Opens the audio diagnostics of a note in a sheet. Offers nothing until the audio diagnostics install theirs
// in the provider scope.
class AudioDiagnosticsOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioDiagnosticsOpener() override;
    virtual void show(QPointer<QQuickItem> context, QString noteId);
};
extern const Provider<AudioDiagnosticsOpener> audioDiagnosticsOpenerProvider;

} // namespace corvella
