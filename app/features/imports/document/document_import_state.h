#pragma once

#include "core/api/api_records.h"
#include "core/errors/capture_error.h"
#include "core/providers/scope_attached_object.h"
#include "features/imports/import_screen_targets.h"
#include "features/imports/import_wait.h"
#include "domain/imports/intake/file_picker.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <optional>

namespace corvella {

// The document import screen: the picked document, the run against "import-document" and what the user sees of
// it. Stopping the wait never cancels the request: a run whose wait generation changed (Cancel, or a new run)
// or whose screen is gone announces its note instead of opening it.
class DocumentImportScreenState : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    // A file handed over by an in-app caller, loaded on opening; never taken from a link.
    Q_PROPERTY(QString filePath MEMBER m_filePath)
    Q_PROPERTY(QString fileName MEMBER m_fileName)
    // The screen's item, whose window's snack-bar messenger announces late results.
    Q_PROPERTY(QQuickItem *screen MEMBER m_screen)
    Q_PROPERTY(bool hasPicked READ hasPicked NOTIFY changed)
    Q_PROPERTY(QString pickedName READ pickedName NOTIFY changed)
    Q_PROPERTY(QString pickedSize READ pickedSize NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool inFlight READ inFlight NOTIFY changed)
    Q_PROPERTY(bool stoppedWaiting READ stoppedWaiting NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool canImport READ canImport NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorBody READ errorBody NOTIFY changed)

public:
    struct PickedDoc
    {
        QString name;
        qint64 size = 0;
        QString path;
    };

    struct Deps
    {
        // Asks the user for a document; none when they cancelled.
        std::function<QCoro::Task<std::optional<PickedFile>>()> pick;
        // "import-document" with the Base64, the name and the MIME type.
        std::function<QCoro::Task<DocumentImportResult>(QString base64, QString name, QString mimeType)> importDocument;
        std::function<ImportScreenTargets()> targets;
        std::function<void(const QString &name, const QVariantMap &parameters)> track;
        std::function<void()> close;
    };

    explicit DocumentImportScreenState(QObject *parent = nullptr);
    ~DocumentImportScreenState() override;

    void attach(Deps deps);

    bool hasPicked() const { return m_picked.has_value(); }
    QString pickedName() const { return m_picked ? m_picked->name : QString(); }
    QString pickedSize() const;
    bool busy() const { return m_wait.waiting; }
    bool inFlight() const { return m_wait.inFlight; }
    bool stoppedWaiting() const { return m_wait.stoppedWaiting; }
    bool locked() const { return m_wait.locked(); }
    bool canImport() const { return m_picked && !locked(); }
    bool hasError() const { return m_error.has_value(); }
    QString errorTitle() const { return m_error ? m_error->title : QString(); }
    QString errorBody() const { return m_error ? m_error->body : QString(); }
    const std::optional<CaptureError> &error() const { return m_error; }

    // Makes a file on disk the picked document; a missing file leaves the screen empty and quiet.
    Q_INVOKABLE void loadSharedFile(const QString &path, const QString &name = QString());
    Q_INVOKABLE void pickFile();
    Q_INVOKABLE void importDocument();
    Q_INVOKABLE void cancelWait();
    Q_INVOKABLE void close();

    // The running pick or import, for tests that wait for it.
    QCoro::Task<> pickNow();
    QCoro::Task<> importNow();

signals:
    void changed();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void setError(std::optional<CaptureError> error);

    Deps m_deps;
    QString m_filePath;
    QString m_fileName;
    QPointer<QQuickItem> m_screen;
    std::optional<PickedDoc> m_picked;
    ImportWait m_wait;
    std::optional<CaptureError> m_error;
};

} // namespace corvella
