#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

// Opens the recording tips over an item: the note page's "Recording tips" on a quiet recording. Offers
// nothing until the recorder's tips install theirs in the provider scope.
class RecordingTipsOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecordingTipsOpener() override;
    virtual void show(QPointer<QQuickItem> context);
};
extern const Provider<RecordingTipsOpener> recordingTipsOpenerProvider;

} // namespace corvella
