#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/search/palette/palette_entries.h"
#include "features/search/palette/palette_entries_model.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace corvella {

class DeviceMatchesNotifier;

// The command palette's state: the field, its entries rebuilt per keystroke, the selected entry, and what running
// an entry does. Running closes the palette first, then acts.
class CommandPaletteState : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fieldText READ fieldText WRITE setFieldText NOTIFY fieldTextChanged)
    Q_PROPERTY(int selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(corvella::PaletteEntriesModel *entries READ entries CONSTANT)

public:
    struct Deps
    {
        // The sources of the entries, read again on every rebuild; each none while it loads.
        std::function<std::optional<QList<Folder>>()> folders;
        std::function<std::optional<QList<Note>>()> notes;
        std::function<QList<ImportSource>()> imports;
        std::function<QDateTime()> now;
        // The word matches of a query, kept while the returned watch lives.
        std::function<ProviderWatch<DeviceMatchesNotifier>(const QString &query)> watchMatches;
        // Fires when a source of the entries changes.
        std::function<void(std::function<void()> changed)> followSources;

        std::function<void(const QString &location)> push;
        std::function<void(const QString &folderId)> requestFolder;
        std::function<void(const QString &noteId)> requestOpenBeside;
        std::function<void()> openAudioImport;
        std::function<void(const QString &query)> setSearchQuery;
    };

    explicit CommandPaletteState(QObject *parent = nullptr);
    ~CommandPaletteState() override;

    void attach(Deps deps);

    QString fieldText() const { return m_fieldText; }
    // Any change selects the first entry.
    void setFieldText(const QString &text);
    int selected() const { return m_selected; }
    PaletteEntriesModel *entries() { return &m_entries; }

    Q_INVOKABLE void move(int step);
    // Pointer over a row.
    Q_INVOKABLE void hover(int index);
    // Runs the entry at index; beside asks for a note beside the notes list (Ctrl+Enter).
    Q_INVOKABLE void run(int index, bool beside, double windowWidth);
    Q_INVOKABLE static double listMaxHeight(double windowHeight) { return paletteListMaxHeight(windowHeight); }

signals:
    void fieldTextChanged();
    void selectedChanged();
    // The view scrolls the row into view: at the top edge after an upward step, else at the bottom edge.
    void scrollRequested(int index, bool upward);
    // The palette closes; emitted before an entry's action runs.
    void closeRequested();
    // A command word for the shell: "record", "quickNote", "translate" or "notes".
    void command(const QString &word);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void rebuild();
    void setSelected(int index);

    std::unique_ptr<Deps> m_deps;
    QString m_fieldText;
    int m_selected = 0;
    ProviderWatch<DeviceMatchesNotifier> m_matches;
    PaletteEntriesModel m_entries;
};

} // namespace corvella
