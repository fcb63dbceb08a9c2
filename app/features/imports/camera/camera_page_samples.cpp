/*
 * Puts a camera page model into a named preview state by giving it a fake camera prepared for that
 * state. The fake's settings go in before attach, because attach starts the camera; the drawn page
 * follows as a frame, and the shutter and the failed still come last.
 */
#include "features/imports/camera/camera_page_samples.h"

#include "audio/fake_camera_source.h"
#include "features/imports/camera/camera_page_model.h"

#include <QPainter>

namespace corvella {
namespace {

QImage printedPage()
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(70, 66, 60));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(640, 360);
    painter.rotate(-3);
    painter.fillRect(QRect(-300, -330, 600, 660), QColor(246, 244, 236));
    for (int line = 0; line < 13; ++line)
        painter.fillRect(-250, -270 + line * 44, 380 + (line * 37 % 110), 12, QColor(60, 60, 60));
    return frame;
}

CameraStatus startingStatus(const QString &state)
{
    if (state == QLatin1String("starting"))
        return CameraStatus::starting;
    if (state == QLatin1String("refused"))
        return CameraStatus::refused;
    if (state == QLatin1String("busy"))
        return CameraStatus::busy;
    if (state == QLatin1String("failed"))
        return CameraStatus::failed;
    if (state == QLatin1String("noCamera"))
        return CameraStatus::noCamera;
    // The capturing, review and pictureFailed states start from a live camera too, and an unknown
    // name also ends here.
    return CameraStatus::live;
}

} // namespace

void CameraPageSamples::show(CameraPageModel *model, const QString &state) const
{
    if (!model)
        return;
    auto camera = std::make_unique<FakeCameraSource>();
    camera->startsAs = startingStatus(state);
    camera->holdPictures = state == QLatin1String("capturing") || state == QLatin1String("pictureFailed");
    // Kept because the unique_ptr is moved into the model, while the fake must still be fed
    // afterwards.
    FakeCameraSource *source = camera.get();
    model->attach(std::move(camera));
    source->feedFrame(printedPage());
    if (state == QLatin1String("capturing") || state == QLatin1String("review") || state == QLatin1String("pictureFailed"))
        model->shutter();
    if (state == QLatin1String("pictureFailed"))
        source->failPicture(QStringLiteral("sample"));
}

} // namespace corvella
