#pragma once

#include "domain/imports/photo/captured_photo.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

class ProviderScope;

// A photo note from the quick-note chooser: the guest note limit first, then the camera page or the picker
// (several files from the photo files when the limit allows), the pages taken or picked, and the preview over
// them. A cancelled picker or a camera page closed without a photo ends it quietly; a failure is shown over the
// window.
QCoro::Task<void> captureImageForNote(ProviderScope *scope, QPointer<QQuickItem> rootNavigator, PhotoSource source);

// Shows why a pick failed, over the window of the item; nothing when it has none.
void showCapturePickError(QQuickItem *context, const QString &title, const QString &body);

// Plugs the photo notes into the quick-note chooser; the photo pages route themselves.
void installPhotoNotes(ProviderScope &scope);

} // namespace corvella
