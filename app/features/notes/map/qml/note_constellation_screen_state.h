#pragma once

#include "domain/note_maps/constellation_data.h"
#include "domain/note_maps/constellation_layout.h"
#include "domain/note_maps/map_view.h"
#include "features/notes/map/constellation_world.h"
#include "features/notes/map/map_key_target.h"
#include "features/notes/map/note_map_keys.h"
#include "features/notes/map/qml/map_card_sizes.h"
#include "features/notes/map/qml/map_chrome_switches.h"
#include "features/notes/map/qml/map_commands_registration.h"

#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QThreadPool>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class ProviderScope;

// The map of all notes: the data's four bodies (loading, error, the map, too few notes), the model built once
// per loaded record, the layout computed on a worker from copies of its inputs (the newest request wins and the
// previous layout stays drawn), the view, find, hover and selection with the note panel, and the keys.
class NoteConstellationScreenState : public QObject, public QQmlParserStatus, public MapKeyTarget
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "loading", "error", "map" or "tooFew".
    Q_PROPERTY(QString body READ body NOTIFY modelChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY modelChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY modelChanged)
    Q_PROPERTY(bool noLinks READ noLinks NOTIFY modelChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY viewChanged)
    // The top bar's bottom edge on screen: the fitted view keeps clear of it.
    Q_PROPERTY(double topBarBottom READ topBarBottom WRITE setTopBarBottom NOTIFY viewChanged)
    // A group label's measured height over the lines the name room counts on (taller in Burmese).
    Q_PROPERTY(double nameLineRatio READ nameLineRatio WRITE setNameLineRatio NOTIFY viewChanged)
    Q_PROPERTY(bool narrow READ narrow NOTIFY viewChanged)
    Q_PROPERTY(double viewScale READ viewScale NOTIFY viewChanged)
    Q_PROPERTY(QPointF viewOffset READ viewOffset NOTIFY viewChanged)
    Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY viewChanged)
    Q_PROPERTY(double nameSize READ nameSize NOTIFY viewChanged)
    Q_PROPERTY(double countSize READ countSize NOTIFY viewChanged)
    // The sizes at a zoom of 1, at which a group's name and count are laid out once and then scaled.
    Q_PROPERTY(double nameBaseSize READ nameBaseSize CONSTANT)
    Q_PROPERTY(double countBaseSize READ countBaseSize CONSTANT)
    // Each card: {id, title, degree, degreeText}; each group: {name, count, x, y, width}; each link: {x1, y1, x2, y2, strength, a, b}.
    // The cards change with the model only, so they are never made again for a new layout; their places are
    // read through cardPlace, which changes with layoutRevision.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY modelChanged)
    Q_PROPERTY(int layoutRevision READ layoutRevision NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList links READ links NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF worldSize READ worldSize NOTIFY layoutChanged)
    Q_PROPERTY(bool allMeasured READ allMeasured NOTIFY layoutChanged)
    Q_PROPERTY(QString findText READ findText WRITE setFindText NOTIFY findChanged)
    Q_PROPERTY(QStringList hits READ hits NOTIFY findChanged)
    Q_PROPERTY(QString hitText READ hitText NOTIFY findChanged)
    Q_PROPERTY(QString selected READ selected NOTIFY focusChanged)
    Q_PROPERTY(QString hovered READ hovered WRITE setHovered NOTIFY focusChanged)
    // The hovered note, else the selected one, with its neighbours; empty for none.
    Q_PROPERTY(QStringList focusSet READ focusSet NOTIFY focusChanged)
    // The selected note's panel: empty with nothing selected, else {id, title, group, degreeText, neighbours}.
    Q_PROPERTY(QVariantMap panel READ panel NOTIFY panelChanged)
    // The card boxes for the overview, and those of the hits and the selected note.
    Q_PROPERTY(QVariantList overviewBoxes READ overviewBoxes NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList overviewMarked READ overviewMarked NOTIFY focusChanged)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY chromeChanged)
    Q_PROPERTY(bool overviewShown READ overviewShown NOTIFY chromeChanged)
    Q_PROPERTY(bool controlsOpen READ controlsOpen NOTIFY chromeChanged)
    Q_PROPERTY(QString wheel READ wheel WRITE setWheel NOTIFY chromeChanged)
    // Space is held on the map: a drag anywhere moves it.
    Q_PROPERTY(bool spaceHeld READ spaceHeld NOTIFY chromeChanged)
    Q_PROPERTY(bool escArmed READ escArmed NOTIFY chromeChanged)
    // A made-up library shown instead of the user's (previews and view tests; see constellation_samples.h).
    Q_PROPERTY(QString sample READ sample WRITE setSample NOTIFY modelChanged)
public:
    explicit NoteConstellationScreenState(QObject *parent = nullptr);
    ~NoteConstellationScreenState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests.
    void attachTo(ProviderScope &scope);
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Shows a loaded record as the data source would (tests and previews).
    void setData(const ConstellationData &data);
    // How many of these screens are alive: opening the map again goes back to the one there is.
    static int aliveCount();

    QString body() const;
    QString summary() const { return constellationSummary(m_model); }
    QString accessibleName() const { return constellationAccessibleName(m_model); }
    bool noLinks() const { return m_model.drawable() && m_model.edges.isEmpty(); }
    QSizeF screenSize() const { return m_screen; }
    void setScreenSize(QSizeF size);
    double topBarBottom() const { return m_topBarBottom; }
    void setTopBarBottom(double bottom);
    double nameLineRatio() const { return m_nameLineRatio; }
    void setNameLineRatio(double ratio);
    // The lines a group label takes at the current zoom, which nameLineRatio is measured against.
    Q_INVOKABLE double nameLines() const { return constellationNameLines(viewScale()); }
    bool narrow() const { return m_screen.width() < 600; }
    double viewScale() const { return current().scale(); }
    QPointF viewOffset() const { return current().offset(); }
    QString zoomLabel() const;
    double nameSize() const { return constellationNameSize(viewScale()); }
    double countSize() const { return constellationCountSize(viewScale()); }
    static double nameBaseSize() { return constellationNameSize(1); }
    static double countBaseSize() { return constellationCountSize(1); }
    QVariantList cards() const;
    int layoutRevision() const { return m_layoutRevision; }
    // A card's top-left in the world; the origin for a note not laid out yet.
    Q_INVOKABLE QPointF cardPlace(const QString &id) const { return m_layout.positions.value(id); }
    // The note whose card lies under a point of the screen at the current view (the last drawn where cards
    // overlap), else empty; none while no map is shown. The screen's pointer finds the cards by it rather than by
    // their items, which the world may hold out of its reach.
    Q_INVOKABLE QString cardAt(QPointF point) const;
    QVariantList groups() const;
    QVariantList links() const;
    QSizeF worldSize() const { return m_layout.size; }
    bool allMeasured() const { return m_allMeasured; }
    QString findText() const { return m_findText; }
    void setFindText(const QString &text);
    QStringList hits() const { return m_hits; }
    QString hitText() const;
    QString selected() const { return m_selected; }
    int hitIndex() const { return m_hitIndex; }
    QString hovered() const { return m_hovered; }
    void setHovered(const QString &id);
    QStringList focusSet() const;
    // For each card, without handing it the lists: its bindings read the notifying properties beside them.
    Q_INVOKABLE bool outOfFocus(const QString &id) const
    {
        return constellationOutOfFocus(m_world, m_hovered.isEmpty() ? m_selected : m_hovered, id);
    }
    Q_INVOKABLE bool isHit(const QString &id) const { return m_hits.contains(id); }
    QVariantMap panel() const;
    QVariantList overviewBoxes() const;
    QVariantList overviewMarked() const;
    bool hintShown() const { return m_switches.hintShown(); }
    bool overviewShown() const { return m_switches.overviewShown(); }
    bool controlsOpen() const { return m_switches.controlsOpen(); }
    QString wheel() const { return m_switches.wheelName(); }
    bool spaceHeld() const { return m_switches.spaceHeld(); }
    void setWheel(const QString &name);
    bool escArmed() const { return m_armedAt.has_value(); }
    QString sample() const { return m_sample; }
    void setSample(const QString &kind);

    const ConstellationModel &model() const { return m_model; }
    int layoutRuns() const { return m_layoutRuns; }
    int modelBuilds() const { return m_modelBuilds; }
    // From a layout's start until its result is drawn (the worker ends before its result reaches this thread).
    bool layoutPending() const { return m_layoutPending; }
    const ConstellationWorld &world() const { return m_world; }
    QRectF worldBounds() const { return m_bounds; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void reportSize(const QString &id, double width, double height);
    Q_INVOKABLE void tapNote(const QString &id);
    Q_INVOKABLE void select(const QString &id);
    Q_INVOKABLE void deselect();
    Q_INVOKABLE void openNote(const QString &id);
    Q_INVOKABLE void openSelected() override;
    Q_INVOKABLE bool key(int key, const QString &text, int modifiers, bool findFocused);
    // A key let go; true when the map took it.
    Q_INVOKABLE bool keyUp(int key, bool autoRepeat);
    Q_INVOKABLE void dragBy(QPointF delta) override { emit viewMovedByUser(); setView(current().pan(delta)); }
    Q_INVOKABLE void zoomAt(QPointF point, double factor) { emit viewMovedByUser(); setView(current().zoomAround(point, factor)); }
    Q_INVOKABLE void zoomCentre(double factor) override;
    Q_INVOKABLE void zoom100() override;
    Q_INVOKABLE void fit() override;
    Q_INVOKABLE void doubleTapAt(QPointF point);
    Q_INVOKABLE void stepHit(int step) override;
    Q_INVOKABLE void stepBack() override;
    void focusFind() override { emit focusFindRequested(); }
    Q_INVOKABLE void dismissHint();
    Q_INVOKABLE void toggleOverview() override;
    Q_INVOKABLE void openControls() override { m_switches.setControlsOpen(true); emit chromeChanged(); }
    Q_INVOKABLE void closeControls() override { m_switches.setControlsOpen(false); emit chromeChanged(); }
    Q_INVOKABLE void toggleFullScreen() override;
    // Keeps the zoom and puts the world point at the centre of the screen (the overview's jump).
    Q_INVOKABLE void goTo(QPointF world);
    // Frames the group of that index in groups, its name included.
    Q_INVOKABLE void frameGroup(int index);
    // A command of the window menu or keys, acted on only while this map is the page on top.
    void onCommand(const QString &command);
    Q_INVOKABLE void close();

signals:
    void modelChanged();
    void viewChanged();
    // A drag, zoom or pinch of the person's is about to move the view (before its viewChanged), as against the
    // fits and jumps the map makes itself.
    void viewMovedByUser();
    void layoutChanged();
    void findChanged();
    void focusChanged();
    void panelChanged();
    void chromeChanged();
    void focusFindRequested();
    void focusMapRequested();
    // The map leaves: its page is popped.
    void closing();

private:
    MapView current() const { return m_moved ? m_user : m_fitted; }
    MapInsets insets() const;
    void setView(const MapView &view);
    void frame(const QRectF &rect);
    void reveal(const QString &id);
    void relayout();
    void countMeasured();
    void layoutDone();
    void rebuildWorld();
    void refit();
    void refreshHits();
    void arm();
    void stepBackFrom(bool findFocused);
    bool onTop() const;

    QPointer<ProviderScope> m_scope;
    std::function<qint64()> m_clock;
    bool m_loading = true;
    bool m_failed = false;
    int m_loadGeneration = 0;
    ConstellationModel m_model;
    ConstellationLayout m_layout;
    ConstellationWorld m_world;
    MapCardSizes m_sizes;
    // Every card reads it, so it is kept rather than counted on each read.
    bool m_allMeasured = true;
    // The layouts' own thread: Qt's image scaling and conversions split their work over the global pool and
    // wait for it, so a layout holding the only thread of a small machine there would hold up every frame. Its one
    // thread does nothing but layouts, which is what lets each of them lower that thread's share for good.
    QThreadPool m_layoutPool;
    QFutureWatcher<ConstellationLayout> m_layoutWatcher;
    bool m_layoutPending = false;
    bool m_layoutAgain = false;
    int m_layoutRuns = 0;
    int m_layoutRevision = 0;
    int m_modelBuilds = 0;
    QSizeF m_screen{1280, 800};
    MapView m_user;
    MapView m_fitted;
    bool m_moved = false;
    double m_topBarBottom = 0;
    double m_nameLineRatio = 1;
    QRectF m_bounds;
    QString m_findText;
    QStringList m_hits;
    int m_hitIndex = -1;
    QString m_selected;
    QString m_hovered;
    MapChromeSwitches m_switches;
    std::unique_ptr<MapCommandsRegistration> m_registration;
    std::optional<qint64> m_armedAt;
    QString m_sample;
};

} // namespace corvella
