#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>

namespace corvella {

class AppConfigService;
class FlagNotifier;
class ProviderScope;

// What the import entry and the quick-note chooser do: the decision over the switched-on sources, the chooser's
// rows, and the actions of a tap. Views call it; decisions and texts live here.
class ImportEntryController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Where a photo note starts ("camera" or "gallery"); the photo capture installs it. Until then a tap only
    // closes the chooser.
    using CaptureImage = std::function<void(QObject *rootNavigator, const QString &source)>;
    static void setCaptureImageForNote(CaptureImage capture);

    explicit ImportEntryController(ProviderScope *scope, QObject *parent = nullptr);
    static ImportEntryController *create(QQmlEngine *engine, QJSEngine *);

    // {kind: "nothing" | "audio" | "route" | "chooser", route, rows: [{source, title, subtitle, icon}]}, from the
    // switches of the remote configuration as they are now.
    Q_INVOKABLE QVariantMap entryStep() const;
    // What a chooser row opens: the same map for one source ("audio", "youtube" or "document").
    Q_INVOKABLE QVariantMap sourceStep(const QString &source) const;
    // The chooser's rows of these sources ("audio", "youtube", "document"), in the order given.
    Q_INVOKABLE QVariantList sourceRows(const QStringList &sources) const;
    // The quick-note chooser's rows: [{action, title, subtitle, icon}], action "text", "camera" or "gallery".
    Q_INVOKABLE QVariantList quickNoteRows() const;

    // Asks the shell to open the recording panel in import mode.
    Q_INVOKABLE void openAudioImport();
    Q_INVOKABLE void pushRoute(const QString &location);
    Q_INVOKABLE void captureImage(QObject *rootNavigator, const QString &source);

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
