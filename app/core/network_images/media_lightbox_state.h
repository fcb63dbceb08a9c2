#pragma once

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

// A page's zoom and pan: a point p of the fitted image is shown at scale × p + (x, y).
struct LightboxTransform
{
    qreal scale = 1;
    qreal x = 0;
    qreal y = 0;

    bool isIdentity() const { return qFuzzyCompare(scale, 1.0) && qFuzzyIsNull(x) && qFuzzyIsNull(y); }
    QVariantMap toMap() const;
};

// The full-screen image viewer's state: which image shows, each page's zoom kept while the viewer is open,
// whether the current one is zoomed (no paging, no closing by a tap then), the counter and the caption.
class MediaLightboxState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList urls READ urls WRITE setUrls NOTIFY contentChanged)
    Q_PROPERTY(QVariantList captions READ captions WRITE setCaptions NOTIFY contentChanged)
    Q_PROPERTY(int initialIndex READ initialIndex WRITE setInitialIndex NOTIFY contentChanged)
    Q_PROPERTY(int count READ count NOTIFY contentChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY pageChanged)
    Q_PROPERTY(bool zoomed READ zoomed NOTIFY pageChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY pageChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY pageChanged)
public:
    static constexpr qreal kMinScale = 1;
    static constexpr qreal kMaxScale = 5;
    static constexpr qreal kDoubleTapScale = 2.5;

    using QObject::QObject;

    // The page to open on: initialIndex kept within 0 ... count - 1 (0 when there are no images).
    static int clampIndex(int index, int count);
    // The double tap: from the identity, a scale of 2.5 about the tapped point (it stays where it is);
    // from any zoom, the identity.
    static LightboxTransform toggledZoom(const LightboxTransform &from, qreal tapX, qreal tapY);

    QStringList urls() const { return m_urls; }
    void setUrls(const QStringList &urls);
    QVariantList captions() const { return m_captions; }
    void setCaptions(const QVariantList &captions);
    int initialIndex() const { return m_initialIndex; }
    void setInitialIndex(int index);
    int count() const { return int(m_urls.size()); }
    int currentIndex() const { return m_index; }
    // Turning the page ends the zoom state; the pages keep their own transforms.
    void setCurrentIndex(int index);
    bool zoomed() const { return m_zoomed; }
    // "2 / 5"; empty with fewer than two images.
    QString counterText() const;
    // The current image's caption; empty when it has none.
    QString caption() const;

    Q_INVOKABLE QVariantMap pageTransform(int page) const;
    // A pinch or pan ended with this transform (the scale kept within 1 ... 5).
    Q_INVOKABLE void setPageTransform(int page, qreal scale, qreal x, qreal y);
    Q_INVOKABLE void doubleTap(int page, qreal x, qreal y);
    // A single tap closes the viewer, unless the image is zoomed.
    Q_INVOKABLE bool tapCloses() const { return !m_zoomed; }

signals:
    void contentChanged();
    void pageChanged();
    void transformChanged(int page);

private:
    void settle(int page, LightboxTransform transform);

    QStringList m_urls;
    QVariantList m_captions;
    int m_initialIndex = 0;
    int m_index = 0;
    bool m_zoomed = false;
    QHash<int, LightboxTransform> m_transforms;
};

} // namespace corvella
