#pragma once

#include "features/imports/camera/camera_page_model.h"

#include <QPointer>
#include <QQuickItem>

namespace corvella {

// Draws what the camera page shows, the live picture or the still under review, scaled to fit and centred.
// The newest image is read when the scene is drawn, so a frame that arrives before the last was drawn
// replaces it.
class CameraFrameView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvella::CameraPageModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit CameraFrameView(QQuickItem *parent = nullptr);

    CameraPageModel *model() const;
    void setModel(CameraPageModel *model);

signals:
    void modelChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QPointer<CameraPageModel> m_model;
};

} // namespace corvella
