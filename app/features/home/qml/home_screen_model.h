#pragma once

#include "features/home/home_sources.h"
#include "domain/notes/models/note.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace corvella {

class AppConfigNotifier;
class AppConfigService;
class IsOnlineNotifier;
class NotesListRows;
class NotesNotifier;
class ProviderScope;

// The home screen as its views read it: the greeting and the line under it, the quick actions, the empty
// state, the newest notes in day sections, the layout in one or two columns and the side column's cards.
// Every value is computed again from the providers and the clock on each change; views call the intents
// below and carry out the signals.
class HomeScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Set by the view.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth WRITE setSidebarWidth NOTIFY changed)

    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    // "placeholder", "subtitle", "tour" or "count": which line stands under the greeting.
    Q_PROPERTY(QString lineKind READ lineKind NOTIFY changed)
    Q_PROPERTY(QString lineText READ lineText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY changed)
    Q_PROPERTY(bool hasSections READ hasSections NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QObject *rows READ rows CONSTANT)
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY changed)
    Q_PROPERTY(bool narrow READ narrow NOTIFY changed)
    // The widest the content may be: 1120 with two columns, 760 from 600 wide, else unbounded (0).
    Q_PROPERTY(double maxContentWidth READ maxContentWidth NOTIFY changed)
    // {kind, label}, kind "quickNote", "audio", "youtube" or "document".
    Q_PROPERTY(QVariantList quickActions READ quickActions NOTIFY quickActionsChanged)
    Q_PROPERTY(int todoPreviewCount READ todoPreviewCount NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool showWeekCard READ showWeekCard NOTIFY changed)
    Q_PROPERTY(QString weekLine READ weekLine NOTIFY changed)
    Q_PROPERTY(QString askHeading READ askHeading NOTIFY changed)
    Q_PROPERTY(QVariantList askPrompts READ askPrompts NOTIFY changed)
    Q_PROPERTY(QString askHint READ askHint NOTIFY changed)
    Q_PROPERTY(bool sampled READ sampled NOTIFY changed)
    // Counts every change, for bindings that call the invokables below.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit HomeScreenModel(QObject *parent = nullptr);
    ~HomeScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    double sidebarWidth() const { return m_sidebarWidth; }
    void setSidebarWidth(double width);

    QString greeting() const;
    QString lineKind() const;
    QString lineText() const;
    bool loading() const;
    bool failed() const;
    bool empty() const;
    bool hasNotes() const { return !m_notesShown.isEmpty(); }
    bool hasSections() const { return !m_recent.isEmpty(); }
    QString emptyTitle() const;
    QObject *rows() const;
    bool twoColumns() const;
    bool narrow() const { return m_windowWidth < 600; }
    double maxContentWidth() const;
    QVariantList quickActions() const { return m_quickActions; }
    int todoPreviewCount() const;
    QString displayName() const;
    QString avatarUrl() const;
    bool showWeekCard() const { return !m_real.isEmpty(); }
    QString weekLine() const;
    QString askHeading() const;
    QVariantList askPrompts() const;
    QString askHint() const;
    bool sampled() const { return m_sample != nullptr; }
    int revision() const { return m_revision; }

    // The side column's width for the width the two columns are given.
    Q_INVOKABLE static double sideColumnWidth(double columnsWidth);
    // The title and today flag of a day section: {label, today}.
    Q_INVOKABLE QVariantMap sectionInfo(const QString &key) const;

    // Pull to refresh and "Retry"; refreshFinished follows.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void openNote(const QString &noteId);
    // The card's "Select notes": the notes branch selects the note.
    Q_INVOKABLE void selectNote(const QString &noteId);
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openAccount();
    Q_INVOKABLE void openTour();
    // The route pushed by openTour returned.
    Q_INVOKABLE void tourClosed();
    Q_INVOKABLE void quickAction(const QString &kind);
    Q_INVOKABLE void ask(int promptIndex);
    Q_INVOKABLE void openComposer();

    // For previews and view tests: the model shows the given sample instead of the providers'.
    Q_INVOKABLE void showSample(const QVariantMap &sample);
    // A sample note as the backend's row, for its card.
    Q_INVOKABLE QVariantMap sampleRow(const QString &noteId) const;
    // The sample's clock, for tests: local "yyyy-MM-ddTHH:mm:ss".
    Q_INVOKABLE void setNow(const QString &localTime);

signals:
    void changed();
    // Only when the actions differ, so that their cards are not built again on every change.
    void quickActionsChanged();
    // kind: "error".
    void toast(const QString &kind, const QString &message);
    void navigate(const QString &route);
    // A route that is pushed and waited for: tourClosed follows when it returns.
    void navigateAndWait(const QString &route);
    // A location that replaces what is shown (a branch of the shell).
    void goTo(const QString &route);
    void refreshFinished();

private:
    struct Snapshot;
    void attachTo(ProviderScope &scope);
    void update();
    QVariantList buildQuickActions() const;
    QCoro::Task<> runRefresh();
    QDateTime now() const;
    QList<Note> loadedNotes() const;
    bool morePages() const;
    bool online() const;
    std::optional<HomeProfile> profile() const;
    const HomeSources &sources() const;
    void openChat(const AskStep &step);

    QPointer<ProviderScope> m_scope;
    QPointer<NotesNotifier> m_notes;
    QPointer<AppConfigNotifier> m_config;
    QPointer<AppConfigService> m_configService;
    QPointer<IsOnlineNotifier> m_online;
    QPointer<HomeSources> m_sources;
    HomeSources m_idleSources;
    NotesListRows *m_rows = nullptr;
    std::unique_ptr<Snapshot> m_sample;
    QList<Note> m_notesShown;
    QList<Note> m_real;
    QList<Note> m_recent;
    QVariantList m_quickActions;
    double m_windowWidth = 0;
    double m_sidebarWidth = 0;
    int m_revision = 0;
};

} // namespace corvella
