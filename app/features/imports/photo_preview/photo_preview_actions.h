#pragma once

#include "features/imports/photo_preview/photo_preview_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>

namespace corvella {

// The preview's bars, and the style picker seam.
class PhotoPreviewActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Opens the style picker for the model's style in use and sets what it returns with model->setStyle; a
    // do-nothing default until writing styles are built.
    using PickStyle = std::function<void(QQuickItem *context, PhotoPreviewModel *model)>;
    static void setPickStyle(PickStyle pick);

    using QObject::QObject;

    Q_INVOKABLE void pickStyle(QQuickItem *context, PhotoPreviewModel *model);
    // Hides the bar on show and shows this one.
    Q_INVOKABLE void showMessage(QQuickItem *context, const QString &text);
    Q_INVOKABLE void showPickError(QQuickItem *context, const QString &title, const QString &body);
    // Pages of printed-looking lines for previews of the photo screens.
    Q_INVOKABLE QVariant samplePhotos(int count) const;
};

} // namespace corvella
