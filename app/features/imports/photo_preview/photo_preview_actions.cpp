/*
 * Gives the photo preview's QML its style picker call, its snack bars and a set of drawn sample
 * pages. The picker is a replaceable hook shared by the process, while messages go to the
 * messenger found from the item passed in. The sample pages come as the same CapturedPhotos value
 * that the preview model takes.
 */
#include "features/imports/photo_preview/photo_preview_actions.h"

#include "core/widgets/snack_bar_messenger.h"
#include "features/imports/photo_preview/photo_capture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace corvella {
namespace {

PhotoPreviewActions::PickStyle &pickHook()
{
    static PhotoPreviewActions::PickStyle hook = [](QQuickItem *, PhotoPreviewModel *) {};
    return hook;
}

} // namespace

void PhotoPreviewActions::setPickStyle(PickStyle pick)
{
    pickHook() = std::move(pick);
}

void PhotoPreviewActions::pickStyle(QQuickItem *context, PhotoPreviewModel *model)
{
    // The hook may have been set to an empty function, and calling that would throw.
    if (pickHook())
        pickHook()(context, model);
}

void PhotoPreviewActions::showMessage(QQuickItem *context, const QString &text)
{
    SnackBarMessenger *messenger = context ? SnackBarMessenger::find(context) : nullptr;
    if (!messenger)
        return;
    messenger->hideCurrent();
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::blocked;
    entry.message = text;
    messenger->showToast(entry);
}

void PhotoPreviewActions::showPickError(QQuickItem *context, const QString &title, const QString &body)
{
    showCapturePickError(context, title, body);
}

QVariant PhotoPreviewActions::samplePhotos(int count) const
{
    CapturedPhotos photos;
    for (int i = 0; i < count; ++i) {
        QImage page(600, 800, QImage::Format_RGB32);
        page.fill(QColor(250, 248, 240));
        QPainter painter(&page);
        painter.setPen(QColor(40, 40, 40));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(26);
        painter.setFont(font);
        painter.drawText(QRect(40, 40, 520, 60), Qt::AlignLeft, QStringLiteral("Page %1").arg(i + 1));
        // The bars differ in length to look like text: the first is 420 wide, the second 457 and
        // the fourth 431.
        for (int line = 0; line < 14; ++line)
            painter.fillRect(40, 130 + line * 44, 420 + (line * 37 % 100), 10, QColor(120, 120, 120));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "png");
        // The second page alone carries a quarter turn, so a sample of two or more shows rotation
        // as well.
        photos.append(CapturedPhoto{bytes, QStringLiteral("image/png"), i == 1 ? 1 : 0, newPhotoId(bytes.size())});
    }
    return QVariant::fromValue(photos);
}

} // namespace corvella
