#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/tour/tour_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantList>

#include <memory>

namespace corvella {

class ProviderScope;

// The tour page's view state: the controller over the app's providers and router, and what the page shows of
// the current story in the app language. Whether stories move by themselves is decided once, when the page
// is made, before its first frame; the stored story is read right after that frame.
class TourScreenState : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The entry point the route was opened from ("home" or "more").
    Q_PROPERTY(QString origin READ origin WRITE setOrigin NOTIFY originChanged)
    // The window the page is drawn in: what follows a frame waits for it.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(int storyCount READ storyCount CONSTANT)
    Q_PROPERTY(bool autoPlay READ autoPlay NOTIFY readyChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool onLastStory READ onLastStory NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString text READ text NOTIFY textsChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY textsChanged)
    Q_PROPERTY(QString actionIcon READ actionIcon NOTIFY textsChanged)
    // One {label, icon} per story, in order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY textsChanged)
    // A preview shows this story at once and reads, stores, sends and navigates nothing; -1 for the page.
    Q_PROPERTY(int previewStory READ previewStory WRITE setPreviewStory NOTIFY previewStoryChanged)

public:
    explicit TourScreenState(QObject *parent = nullptr);
    ~TourScreenState() override;

    QString origin() const { return m_origin; }
    void setOrigin(const QString &origin);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    int current() const { return m_controller ? m_controller->current() : 0; }
    int storyCount() const { return kTourStoryCount; }
    bool autoPlay() const { return m_controller && m_controller->autoPlay(); }
    double progress() const { return m_controller ? m_controller->progress() : 0.0; }
    bool onLastStory() const { return current() == kTourStoryCount - 1; }
    QString title() const;
    QString text() const;
    QString actionLabel() const;
    QString actionIcon() const;
    QVariantList chips() const;
    int previewStory() const { return m_previewStory; }
    void setPreviewStory(int story);

    Q_INVOKABLE void goTo(int index);
    Q_INVOKABLE void next();
    Q_INVOKABLE void close();
    Q_INVOKABLE void tryIt();
    Q_INVOKABLE void hold();
    Q_INVOKABLE void release();

    // The controller over these dependencies, for previews and view tests; the stored story is read after
    // the page's first frame as in the app.
    void attach(TourDeps deps, bool autoPlay);

signals:
    void originChanged();
    void windowChanged();
    void currentChanged();
    void progressChanged();
    void readyChanged();
    void textsChanged();
    void previewStoryChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    TourDeps depsFrom(ProviderScope &scope);
    void take(std::unique_ptr<TourController> controller);
    TourStoryTexts texts() const;

    QString m_origin = QStringLiteral("more");
    QPointer<QQuickWindow> m_window;
    int m_previewStory = -1;
    std::unique_ptr<TourController> m_controller;
};

} // namespace corvella
