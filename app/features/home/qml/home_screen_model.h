#pragma once

#include "features/home/home_sources.h"
#include "core/network/is_online_notifier.h"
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
// Every value is computed again from the providers and the clock on each change, and each group of properties
// that changes together announces itself only when one of its values differs; views call the intents below and
// carry out the signals.
class HomeScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Set by the view.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth WRITE setSidebarWidth NOTIFY layoutChanged)

    Q_PROPERTY(QString greeting READ greeting NOTIFY headerChanged)
    // "placeholder", "subtitle", "tour" or "count": which line stands under the greeting.
    Q_PROPERTY(QString lineKind READ lineKind NOTIFY headerChanged)
    Q_PROPERTY(QString lineText READ lineText NOTIFY headerChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listStateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY listStateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY listStateChanged)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY listStateChanged)
    Q_PROPERTY(bool hasSections READ hasSections NOTIFY listStateChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY listStateChanged)
    Q_PROPERTY(QObject *rows READ rows CONSTANT)
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY layoutChanged)
    Q_PROPERTY(bool narrow READ narrow NOTIFY layoutChanged)
    // The widest the content may be: 1120 with two columns, 760 from 600 wide, else unbounded (0).
    Q_PROPERTY(double maxContentWidth READ maxContentWidth NOTIFY layoutChanged)
    // {kind, label}, kind "quickNote", "audio", "youtube" or "document".
    Q_PROPERTY(QVariantList quickActions READ quickActions NOTIFY quickActionsChanged)
    Q_PROPERTY(int todoPreviewCount READ todoPreviewCount NOTIFY todoPreviewCountChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY headerChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY headerChanged)
    Q_PROPERTY(bool showWeekCard READ showWeekCard NOTIFY sideColumnChanged)
    Q_PROPERTY(QString weekLine READ weekLine NOTIFY sideColumnChanged)
    Q_PROPERTY(QString askHeading READ askHeading NOTIFY sideColumnChanged)
    Q_PROPERTY(QVariantList askPrompts READ askPrompts NOTIFY sideColumnChanged)
    Q_PROPERTY(QString askHint READ askHint NOTIFY sideColumnChanged)
    Q_PROPERTY(bool sampled READ sampled NOTIFY sampledChanged)
    // Counts the changes of what sectionInfo answers, for bindings that call it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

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
    bool hasNotes() const { return m_hasNotes; }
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
    bool showWeekCard() const { return m_realCount > 0; }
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
    void layoutChanged();
    void headerChanged();
    void listStateChanged();
    // Only when the actions differ, so that their cards are not built again on every change.
    void quickActionsChanged();
    void todoPreviewCountChanged();
    void sideColumnChanged();
    void sampledChanged();
    void revisionChanged();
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
    struct Layout
    {
        double windowWidth = 0;
        double sidebarWidth = 0;
        bool twoColumns = false;
        double maxContentWidth = 0;
        bool operator==(const Layout &) const = default;
    };
    struct Header
    {
        QString greeting;
        QString lineKind;
        QString lineText;
        QString displayName;
        QString avatarUrl;
        bool operator==(const Header &) const = default;
    };
    struct ListState
    {
        bool loading = false;
        bool failed = false;
        bool empty = false;
        bool hasNotes = false;
        bool hasSections = false;
        QString emptyTitle;
        bool operator==(const ListState &) const = default;
    };
    struct SideColumn
    {
        bool showWeekCard = false;
        QString weekLine;
        QString askHeading;
        QVariantList askPrompts;
        QString askHint;
        bool operator==(const SideColumn &) const = default;
    };

    void attachTo(ProviderScope &scope);
    void update();
    // Announces each group whose values differ from what was last announced.
    void publish();
    template <typename Group>
    void publishGroup(Group &held, Group next, void (HomeScreenModel::*announce)());
    // Each day section's key and title, which sectionInfo answers.
    QStringList sectionLabels() const;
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
    // Whether any note is loaded; the list itself is not kept, so that the loaded list is changed in place
    // rather than copied at its next change.
    bool m_hasNotes = false;
    qsizetype m_realCount = 0;
    QList<Note> m_realRecent;
    QList<Note> m_recent;
    QVariantList m_quickActions;
    double m_windowWidth = 0;
    double m_sidebarWidth = 0;
    Layout m_layout;
    Header m_header;
    ListState m_listState;
    int m_todoPreviewCount = 0;
    SideColumn m_sideColumn;
    bool m_sampled = false;
    QStringList m_sectionLabels;
    int m_revision = 0;
};

} // namespace corvella
