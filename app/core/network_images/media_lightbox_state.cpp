/*
 * Keeps the viewer's page, zoom and captions in step as views write to them. Pinches and double
 * taps both end in settle, which stores the transform under its page number and updates the zoomed
 * flag when that page is the current one. A new list of urls drops the stored transforms, since
 * the same numbers then mean other images.
 */
#include "core/network_images/media_lightbox_state.h"

#include <algorithm>

namespace corvella {

QVariantMap LightboxTransform::toMap() const
{
    return {{QStringLiteral("scale"), scale}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
}

int MediaLightboxState::clampIndex(int index, int count)
{
    if (count <= 0)
        return 0;
    return std::clamp(index, 0, count - 1);
}

LightboxTransform MediaLightboxState::toggledZoom(const LightboxTransform &from, qreal tapX, qreal tapY)
{
    if (!from.isIdentity())
        return {};
    // The tapped point p has to satisfy 2.5 × p + shift = p, so the shift is -1.5 × p: a tap at x
    // = 100 gives -150, and 2.5 × 100 - 150 is 100 again.
    const qreal shift = kDoubleTapScale - 1;
    return {kDoubleTapScale, -shift * tapX, -shift * tapY};
}

void MediaLightboxState::setUrls(const QStringList &urls)
{
    if (urls == m_urls)
        return;
    m_urls = urls;
    m_transforms.clear();
    // m_initialIndex is kept unclamped, so an initialIndex of 3 set before the urls, which gave
    // page 0 then, takes effect here.
    m_index = clampIndex(m_initialIndex, count());
    m_zoomed = false;
    emit contentChanged();
    emit pageChanged();
}

void MediaLightboxState::setCaptions(const QVariantList &captions)
{
    if (captions == m_captions)
        return;
    m_captions = captions;
    emit contentChanged();
    emit pageChanged();
}

void MediaLightboxState::setInitialIndex(int index)
{
    if (index == m_initialIndex)
        return;
    m_initialIndex = index;
    m_index = clampIndex(index, count());
    emit contentChanged();
    emit pageChanged();
}

void MediaLightboxState::setCurrentIndex(int index)
{
    const int page = clampIndex(index, count());
    if (page == m_index)
        return;
    m_index = page;
    m_zoomed = false;
    emit pageChanged();
}

QString MediaLightboxState::counterText() const
{
    if (count() < 2)
        return {};
    return QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(count());
}

QString MediaLightboxState::caption() const
{
    // Past the end of the list value() gives an invalid QVariant, so fewer captions than images is
    // fine.
    const QVariant value = m_captions.value(m_index);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QVariantMap MediaLightboxState::pageTransform(int page) const
{
    return m_transforms.value(page).toMap();
}

void MediaLightboxState::setPageTransform(int page, qreal scale, qreal x, qreal y)
{
    settle(page, {std::clamp(scale, kMinScale, kMaxScale), x, y});
}

void MediaLightboxState::doubleTap(int page, qreal x, qreal y)
{
    settle(page, toggledZoom(m_transforms.value(page), x, y));
}

void MediaLightboxState::settle(int page, LightboxTransform transform)
{
    if (page < 0 || page >= count())
        return;
    // Back at scale 1 there is nothing to pan over: the page goes back to the identity.
    if (qFuzzyCompare(transform.scale, 1.0))
        transform = {};
    m_transforms.insert(page, transform);
    emit transformChanged(page);
    // Only a flip of the flag is announced here; a further pan of a zoomed page sends
    // transformChanged alone.
    if (page == m_index && m_zoomed != !transform.isIdentity()) {
        m_zoomed = !transform.isIdentity();
        emit pageChanged();
    }
}

} // namespace corvella
