// Gives the photo screens pages made here and stand-ins for where they lead, and tells what their taps did.

#include "backend_client/backend_errors.h"
#include "features/imports/image_processing/qml/image_processing_controller.h"
#include "domain/imports/photo/captured_photo.h"
#include "features/imports/photo_preview/photo_preview_model.h"
#include "core/services/app_config_service.h"
#include "providers/provider_scope.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QQmlEngine>

#include <QCoroTimer>

using namespace corvella;

namespace {

// A QML singleton that puts callbacks into the two screen classes and turns each call into a
// counter or a stored value. All properties share one notify signal, so a test can wait on
// recorded whatever it is looking for.
class PhotoDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int closes MEMBER m_closes NOTIFY recorded)
    Q_PROPERTY(QVariantMap continued MEMBER m_continued NOTIFY recorded)
    Q_PROPERTY(QString leftTo MEMBER m_leftTo NOTIFY recorded)
    Q_PROPERTY(int leaves MEMBER m_leaves NOTIFY recorded)
    Q_PROPERTY(int edits MEMBER m_edits NOTIFY recorded)

public:
    // The callbacks are static to the screen classes and capture this driver, so it has to stay
    // alive while screens can call them. QML creates a singleton on first use, so a test must
    // touch the driver before it relies on them.
    explicit PhotoDriver(ProviderScope *scope)
    {
        // The screens read the photo limit from the configuration; these tests set it on the model.
        scope->overrideWith(appConfigServiceProvider, [](ProviderScope &) {
            // The configuration fetch answers with an empty JSON object, without a network.
            return std::make_unique<AppConfigService>([]() -> QCoro::Task<QByteArray> { co_return QByteArray("{}"); }, nullptr);
        });
        PhotoPreviewModel::setClose([this](ProviderScope *) { ++m_closes; emit recorded(); });
        PhotoPreviewModel::setContinue([this](ProviderScope *, const QVariantMap &arguments) {
            m_continued = arguments;
            emit recorded();
        });
        // Keeps both the place and a count, so leaving twice for the same location can be told
        // from leaving once.
        ImageProcessingController::setLeave([this](ProviderScope *, const QString &location) {
            m_leftTo = location;
            ++m_leaves;
            emit recorded();
        });
        ImageProcessingController::setEditPhotos([this](ProviderScope *, const QVariantMap &) { ++m_edits; emit recorded(); });
        // Runs when a controller asks for its services, and services() reads m_how at that moment;
        // runEnds() has to come before that.
        ImageProcessingController::setServicesFactory([this](ProviderScope *) { return services(); });
    }

    // n pages of distinct colours, 60 × 40.
    Q_INVOKABLE QVariant photos(int n) const
    {
        CapturedPhotos list;
        for (int i = 0; i < n; ++i) {
            QImage image(60, 40, QImage::Format_RGB32);
            // Hues step by 60 degrees: page 0 gets 0, page 1 gets 60, page 5 gets 300, and page 6
            // is back at 0. The ids go on counting, so pages stay distinguishable by id.
            image.fill(QColor::fromHsv(i * 60 % 360, 200, 200));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "png");
            list.append(CapturedPhoto{bytes, QStringLiteral("image/png"), 0, QStringLiteral("page-%1").arg(i)});
        }
        // QML only carries the list around as an opaque value; describe() unpacks it by the same
        // type. A variant of another kind would unpack to an empty list and give an empty string.
        return QVariant::fromValue(list);
    }
    // The ids and turns of pages, in order: "page-1:0,page-0:1".
    Q_INVOKABLE QString describe(const QVariant &photos) const
    {
        QStringList parts;
        for (const CapturedPhoto &photo : photos.value<CapturedPhotos>())
            parts.append(QStringLiteral("%1:%2").arg(photo.id).arg(photo.quarterTurns));
        return parts.join(QLatin1Char(','));
    }
    // How the next processing run ends: "hold" (never answers), "noText", "timeout" or "done".
    Q_INVOKABLE void runEnds(const QString &how) { m_how = how; }
    // Clears what was recorded but leaves m_how, so the chosen ending stays in force until the
    // next runEnds().
    Q_INVOKABLE void reset()
    {
        m_closes = 0;
        m_leaves = 0;
        m_edits = 0;
        m_continued.clear();
        m_leftTo.clear();
        emit recorded();
    }

signals:
    void recorded();

private:
    // Signed in; the pages' text as m_how says ("hold", "timeout", "noText", else some words), and every other
    // call answered at once.
    class ScriptedBackend : public PhotoNoteBackend
    {
    public:
        // The ending is copied in, so a later runEnds() affects the next backend and not one
        // already handed out.
        explicit ScriptedBackend(QString how)
            : m_how(std::move(how))
        {
        }
        std::optional<QString> userId() const override { return QStringLiteral("user-1"); }
        // No pages are prepared, which is enough because readText() ignores the pages it is given.
        QCoro::Task<QList<ImagePage>> preparePages(CapturedPhotos) override { co_return QList<ImagePage>{}; }
        QCoro::Task<ImageBatchResult> readText(QString, QString, QList<ImagePage>) override { return readAs(m_how); }
        QCoro::Task<RefineResult> refine(QString, std::optional<QString>, QString text) override
        {
            co_return RefineResult{text, {}, {}, {}};
        }
        QCoro::Task<QString> title(QString) override { co_return QStringLiteral("Title"); }
        QCoro::Task<Note> createNote(Note note) override
        {
            // Notes are changed through a copy of their fields: the given note comes back with the
            // id "n1", as if a store had assigned it.
            NoteFields fields = note.fields();
            fields.id = QStringLiteral("n1");
            co_return Note(fields);
        }

    private:
        // Static, with the text passed by value, so the suspended coroutine owns all it needs and
        // does not depend on the backend object during the long wait.
        static QCoro::Task<ImageBatchResult> readAs(QString how)
        {
            // An hour stands for never: the test is over long before the wait ends.
            if (how == QLatin1String("hold"))
                co_await QCoro::sleepFor(std::chrono::hours(1));
            // Thrown inside the coroutine, so the error reaches the caller when it awaits the
            // task, as a failed HTTP call with status 504.
            if (how == QLatin1String("timeout"))
                throw FunctionError(FunctionError::Kind::http, 504, {}, std::nullopt);
            // The textless case returns two spaces and not an empty string, so the screen has to
            // see that blank text is no text. Any ending not named above yields "words".
            co_return ImageBatchResult{how == QLatin1String("noText") ? QStringLiteral("  ") : QStringLiteral("words"), 0};
        }

        QString m_how;
    };

    ImageProcessingServices services() const { return {std::make_shared<ScriptedBackend>(m_how), nullptr}; }

    int m_closes = 0;
    int m_leaves = 0;
    int m_edits = 0;
    QVariantMap m_continued;
    QString m_leftTo;
    QString m_how = QStringLiteral("hold");
};

void registerPhotoDriver()
{
    // The callback runs once for each engine that uses the singleton, and the engine then owns the
    // driver. The driver works on that engine's own provider scope.
    qmlRegisterSingletonType<PhotoDriver>("PhotoTest", 1, 0, "PhotoDriver",
                                          [](QQmlEngine *engine, QJSEngine *) -> QObject * {
                                              return new PhotoDriver(ProviderScope::ofEngine(engine));
                                          });
}

} // namespace

// Runs while the application object is being constructed, so the type is registered before any
// test QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerPhotoDriver)

#include "quick_photo_driver.moc"
