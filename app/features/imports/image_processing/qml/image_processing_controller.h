#pragma once

#include "features/imports/image_processing/image_processing_run.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <memory>

namespace corvella {

class ProviderScope;

// The processing screen's state for its view: the run's step, texts and counters, and what its buttons do.
// The screen gives it the pages and choices of the preview and an item to show notices over.
class ImageProcessingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant photos READ photos WRITE setPhotos NOTIFY inputChanged)
    Q_PROPERTY(QString language MEMBER m_language NOTIFY inputChanged)
    Q_PROPERTY(QString styleId MEMBER m_styleId NOTIFY inputChanged)
    Q_PROPERTY(QString source MEMBER m_source NOTIFY inputChanged)
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY inputChanged)
    Q_PROPERTY(QString step READ stepName NOTIFY changed)
    Q_PROPERTY(int stepNumber READ stepNumber NOTIFY changed)
    Q_PROPERTY(QString stepCounter READ stepCounter NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY ticked)
    Q_PROPERTY(QString tip READ tip NOTIFY ticked)
    Q_PROPERTY(int tipIndex READ tipIndex NOTIFY ticked)
    Q_PROPERTY(QString elapsed READ elapsed NOTIFY ticked)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorBody READ errorBody NOTIFY changed)
    Q_PROPERTY(bool noContent READ noContent NOTIFY changed)
    Q_PROPERTY(bool offersRetry READ offersRetry NOTIFY changed)

public:
    // How runs reach the app; the Qt Quick tests give their own.
    using ServicesFactory = std::function<ImageProcessingServices(ProviderScope *scope)>;
    using Leave = std::function<void(ProviderScope *scope, const QString &location)>;
    // Reopens the preview with the pages and choices ("Edit photos").
    using EditPhotos = std::function<void(ProviderScope *scope, const QVariantMap &arguments)>;
    static void setServicesFactory(ServicesFactory factory);
    static void setLeave(Leave leave);
    static void setEditPhotos(EditPhotos edit);

    explicit ImageProcessingController(QObject *parent = nullptr);
    ~ImageProcessingController() override;

    QVariant photos() const;
    void setPhotos(const QVariant &photos);

    QString stepName() const;
    int stepNumber() const;
    QString stepCounter() const;
    QString headline() const;
    QString message() const;
    QString tip() const;
    int tipIndex() const;
    QString elapsed() const;
    QString errorTitle() const;
    QString errorBody() const;
    bool noContent() const;
    bool offersRetry() const;

    Q_INVOKABLE void start();
    // After the user confirmed the cancel.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void editPhotos();
    Q_INVOKABLE void goBack();
    // The texts of the cancel confirmation: {title, message, confirmLabel, cancelLabel}.
    Q_INVOKABLE QVariantMap cancelPrompt() const;

signals:
    void inputChanged();
    void changed();
    void ticked();

private:
    void leave(const QString &location);
    ProviderScope *scope() const;

    CapturedPhotos m_photos;
    QString m_language;
    QString m_styleId;
    QString m_source;
    QPointer<QQuickItem> m_context;
    std::unique_ptr<ImageProcessingRun> m_run;
    bool m_left = false;
};

} // namespace corvella
