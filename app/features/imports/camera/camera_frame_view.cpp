/*
 * A change of the model's image only schedules a repaint; the paint step then builds a new texture
 * from whatever shownImage() gives at that moment.
 */
#include "features/imports/camera/camera_frame_view.h"

#include "features/imports/camera/camera_page_model.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace corvella {

CameraFrameView::CameraFrameView(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents, true);
}

CameraPageModel *CameraFrameView::model() const
{
    return m_model;
}

void CameraFrameView::setModel(CameraPageModel *model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &CameraPageModel::imageChanged, this, &QQuickItem::update);
    emit modelChanged();
    update();
}

QSGNode *CameraFrameView::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const QImage image = m_model ? m_model->shownImage() : QImage();
    if (image.isNull() || width() <= 0 || height() <= 0 || !window()) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        // The node owns its texture, so setting the next frame's texture deletes the one before.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(window()->createTextureFromImage(image));
    // A 1920x1080 picture in an 800x800 item becomes 800x450, placed at y = 175.
    const QSizeF fitted = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
    node->setRect(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
    return node;
}

} // namespace corvella
