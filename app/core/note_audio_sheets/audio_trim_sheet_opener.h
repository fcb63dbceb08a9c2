#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>

namespace corvella {

// Opens the trim sheet for a note's recording kept on this device, over the context's window. beforeShowing
// runs once the sheet is about to show (the note page pauses its player then); nothing runs when the sheet
// cannot show. Offers nothing until the audio's trim sheet installs itself in the provider scope.
class AudioTrimSheetOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioTrimSheetOpener() override;
    virtual void open(QPointer<QQuickItem> context, QString noteId, bool hasText, std::function<void()> beforeShowing);
};
extern const Provider<AudioTrimSheetOpener> audioTrimSheetOpenerProvider;

} // namespace corvella
