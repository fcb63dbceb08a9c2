#pragma once

#include "domain/note_maps/map_input.h"
#include "domain/note_maps/note_map_layout.h"
#include "features/notes/map/map_key_target.h"
#include "features/notes/map/map_tap_tracker.h"
#include "features/notes/map/note_map_keys.h"
#include "features/notes/map/note_map_viewport.h"
#include "features/notes/map/qml/map_card_sizes.h"
#include "features/notes/map/qml/map_chrome_switches.h"
#include "features/notes/map/qml/note_map_nodes.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class MapCommands;
class NoteMapSession;
class ProviderScope;
class NoteMapScreenLinks;

// The one-note mind map's screen: the note's model as shown, its layout from the measured cards, the view
// (pan and zoom as one transform), find, folding, hidden kinds, the selected item with its actions, the
// chrome's switches and preferences, and every input the screen takes (keys, pointer, wheel, pinch, the map
// commands of the window menu).
class NoteMapScreenState : public QObject, public QQmlParserStatus, public MapKeyTarget
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY modelChanged)
    Q_PROPERTY(QObject *session READ session WRITE setSession NOTIFY modelChanged)
    // The item toasts are shown from.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY modelChanged)
    Q_PROPERTY(QString rootTitle READ rootTitle NOTIFY modelChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY modelChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY modelChanged)
    Q_PROPERTY(bool hasHubs READ hasHubs NOTIFY modelChanged)
    Q_PROPERTY(QVariantList legend READ legend NOTIFY legendChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY viewChanged)
    // The top bar's bottom edge on screen: the fitted view keeps clear of it.
    Q_PROPERTY(double topBarBottom READ topBarBottom WRITE setTopBarBottom NOTIFY viewChanged)
    Q_PROPERTY(bool narrow READ narrow NOTIFY viewChanged)
    Q_PROPERTY(double viewScale READ viewScale NOTIFY viewChanged)
    Q_PROPERTY(QPointF viewOffset READ viewOffset NOTIFY viewChanged)
    Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY viewChanged)
    Q_PROPERTY(NoteMapNodes *nodes READ nodes CONSTANT)
    Q_PROPERTY(QSizeF worldSize READ worldSize NOTIFY layoutChanged)
    Q_PROPERTY(bool allMeasured READ allMeasured NOTIFY layoutChanged)
    Q_PROPERTY(QString rootEdges READ rootEdges NOTIFY layoutChanged)
    Q_PROPERTY(QString leafEdges READ leafEdges NOTIFY layoutChanged)
    // The same links one by one, {x1, y1, x2, y2, root}, for the software scene graph's painter.
    Q_PROPERTY(QVariantList edges READ edges NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList overviewBoxes READ overviewBoxes NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList overviewMarked READ overviewMarked NOTIFY layoutChanged)
    Q_PROPERTY(bool canFold READ canFold NOTIFY layoutChanged)
    Q_PROPERTY(bool anyFolded READ anyFolded NOTIFY layoutChanged)
    Q_PROPERTY(QString findText READ findText WRITE setFindText NOTIFY findChanged)
    Q_PROPERTY(bool findFocused READ findFocused WRITE setFindFocused NOTIFY findChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY findChanged)
    Q_PROPERTY(QString hitText READ hitText NOTIFY findChanged)
    Q_PROPERTY(bool overviewShown READ overviewShown NOTIFY chromeChanged)
    Q_PROPERTY(bool controlsOpen READ controlsOpen NOTIFY chromeChanged)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY chromeChanged)
    Q_PROPERTY(bool escArmed READ escArmed NOTIFY chromeChanged)
    Q_PROPERTY(QString wheel READ wheel WRITE setWheel NOTIFY chromeChanged)
    // Space is held on the map: a drag anywhere moves it.
    Q_PROPERTY(bool spaceHeld READ spaceHeld NOTIFY chromeChanged)
    // The selected item's panel: empty with nothing selected, else {kindName, kindWord, text, detail, context,
    // canPlay, playLabel, canAdd, alreadyTodo}.
    Q_PROPERTY(QVariantMap panel READ panel NOTIFY panelChanged)
public:
    explicit NoteMapScreenState(QObject *parent = nullptr);
    ~NoteMapScreenState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests.
    void attachTo(ProviderScope &scope);
    // The clock Escape's arming reads (tests set their own).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    QVariant noteValue() const;
    void setNoteValue(const QVariant &note);
    void setNote(const Note &note);
    QObject *session() const;
    void setSession(QObject *session);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    QString rootTitle() const { return m_model.rootTitle; }
    QString subtitle() const;
    QString accessibleName() const;
    bool hasHubs() const { return !m_model.isEmpty(); }
    QVariantList legend() const;
    QSizeF screenSize() const { return m_viewport.screen(); }
    void setScreenSize(QSizeF size);
    double topBarBottom() const { return m_viewport.topBarBottom(); }
    void setTopBarBottom(double bottom);
    bool narrow() const { return m_viewport.narrow(); }
    double viewScale() const { return m_viewport.current().scale(); }
    QPointF viewOffset() const { return m_viewport.current().offset(); }
    QString zoomLabel() const;
    NoteMapNodes *nodes() const { return m_nodes.get(); }
    QSizeF worldSize() const;
    bool allMeasured() const { return m_allMeasured; }
    QString rootEdges() const { return m_rootEdges; }
    QString leafEdges() const { return m_leafEdges; }
    QVariantList edges() const;
    QVariantList overviewBoxes() const;
    QVariantList overviewMarked() const;
    bool canFold() const;
    bool anyFolded() const { return !m_folded.isEmpty(); }
    QString findText() const { return m_findText; }
    void setFindText(const QString &text);
    bool findFocused() const { return m_findFocused; }
    void setFindFocused(bool focused);
    bool searching() const { return !m_findText.trimmed().isEmpty(); }
    QString hitText() const;
    bool overviewShown() const { return m_switches.overviewShown(); }
    bool controlsOpen() const { return m_switches.controlsOpen(); }
    bool hintShown() const { return m_switches.hintShown(); }
    bool escArmed() const { return m_armedAt.has_value(); }
    QString wheel() const { return m_switches.wheelName(); }
    bool spaceHeld() const { return m_switches.spaceHeld(); }
    void setWheel(const QString &name);
    QVariantMap panel() const;

    const NoteMapModel &model() const { return m_model; }
    const NoteMapLayout &layout() const { return m_layout; }
    QStringList hits() const { return m_hits; }
    int hitIndex() const { return m_hitIndex; }
    QString selected() const { return m_selected; }
    const QSet<QString> &folded() const { return m_folded; }

    // A card's measured size; stored after the current frame when it differs, never during a layout.
    Q_INVOKABLE void reportSize(const QString &id, double width, double height);
    Q_INVOKABLE void tapHub(const QString &id);
    Q_INVOKABLE void tapLeaf(const QString &id);
    Q_INVOKABLE void toggleKind(const QString &kindName);
    // A key press or repeat; true when the map took it.
    Q_INVOKABLE bool key(int key, const QString &text, int modifiers);
    // A key let go; true when the map took it.
    Q_INVOKABLE bool keyUp(int key, bool autoRepeat);
    Q_INVOKABLE void pointerDown() { m_taps.down(); }
    Q_INVOKABLE void pointerMoved(QPointF delta) { m_taps.moved(delta); }
    Q_INVOKABLE void pointerUp(QPointF point);
    Q_INVOKABLE void dragBy(QPointF delta) override { emit viewMovedByUser(); m_viewport.pan(delta); emit viewChanged(); }
    // A pinch step: the focal point's movement, then a zoom by ratio about it.
    Q_INVOKABLE void pinchBy(QPointF focal, QPointF movement, double ratio);
    Q_INVOKABLE void zoomAt(QPointF point, double factor) { emit viewMovedByUser(); m_viewport.zoomAt(point, factor); emit viewChanged(); }
    Q_INVOKABLE void zoomCentre(double factor) override { emit viewMovedByUser(); m_viewport.zoomCentre(factor); emit viewChanged(); }
    Q_INVOKABLE void fit() override { m_viewport.fit(); emit viewChanged(); }
    Q_INVOKABLE void zoom100() override { m_viewport.zoom100(); emit viewChanged(); }
    Q_INVOKABLE void goTo(QPointF world) { m_viewport.centreOn(world); emit viewChanged(); }
    Q_INVOKABLE void toggleAll() override;
    Q_INVOKABLE void toggleOverview() override;
    Q_INVOKABLE void stepHit(int step) override;
    Q_INVOKABLE void stepBack() override;
    void focusFind() override { emit focusFindRequested(); }
    Q_INVOKABLE void openControls() override { m_switches.setControlsOpen(true); emit chromeChanged(); }
    Q_INVOKABLE void closeControls() override { m_switches.setControlsOpen(false); emit chromeChanged(); }
    Q_INVOKABLE void dismissHint();
    Q_INVOKABLE void deselect();
    Q_INVOKABLE void playSelected() override;
    Q_INVOKABLE void addTodo();
    Q_INVOKABLE void ask();
    Q_INVOKABLE void close();
    Q_INVOKABLE void openAllNotes() override;
    Q_INVOKABLE void toggleFullScreen() override;
    // A command of the window menu or keys, acted on only while this map is the page on top.
    void onCommand(const QString &command);

signals:
    void modelChanged();
    void legendChanged();
    void viewChanged();
    // A drag, zoom or pinch of the person's is about to move the view (before its viewChanged), as against the
    // fits and jumps the map makes itself.
    void viewMovedByUser();
    void layoutChanged();
    void findChanged();
    void chromeChanged();
    void panelChanged();
    void focusFindRequested();
    void focusMapRequested();
    // The map leaves: its page is popped.
    void closing();

private:
    void rebuildModel();
    void relayout();
    void refreshNodes();
    void revealFirstHitLater();
    void refreshHits();
    void arm();
    QSizeF sizeOf(const QString &id) const;
    bool hasAudio() const;
    bool onTop() const;

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    QPointer<NoteMapSession> m_session;
    std::unique_ptr<NoteMapScreenLinks> m_links;
    std::optional<Note> m_note;
    NoteMapModel m_model;
    NoteMapModel m_shown;
    NoteMapLayout m_layout;
    NoteMapViewport m_viewport;
    MapTapTracker m_taps;
    std::unique_ptr<NoteMapNodes> m_nodes;
    MapCardSizes m_sizes;
    bool m_allMeasured = false;
    QString m_rootEdges;
    QString m_leafEdges;
    QSet<QString> m_folded;
    QSet<MapLeafKind> m_hidden;
    QString m_selected;
    QString m_findText;
    bool m_findFocused = false;
    QStringList m_hits;
    int m_hitIndex = -1;
    MapChromeSwitches m_switches;
    std::optional<qint64> m_armedAt;
    QTimer m_escTimer;
    std::function<qint64()> m_clock;
    std::optional<QString> m_askText;
};

} // namespace corvella
