// What the shell reads of neighbouring areas: the audio import's state keeps the shell busy and is polled, and
// the open maps switch the window menu's map items.
#include "core/app_listeners/upload_services.h"
#include "domain/note_maps/map_commands.h"
#include "features/shell/commands/shell_shortcuts.h"
#include "features/shell/screen/shell_seams.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// An import whose step the test sets, counting what the shell asks of it.
class StepImport : public IdleAudioImportNotifier
{
public:
    using IdleAudioImportNotifier::IdleAudioImportNotifier;
    void setStep(AudioImportStep step)
    {
        AudioImportState next = state();
        next.step = step;
        setState(next);
    }
    QCoro::Task<void> pollActiveJob() override
    {
        ++polls;
        co_return;
    }
    QCoro::Task<bool> attachIfOrphanJobExists() override
    {
        ++attaches;
        co_return true;
    }
    int polls = 0;
    int attaches = 0;
};

} // namespace

class TestShellNeighbours : public QObject
{
    Q_OBJECT

private slots:
    void anImportKeepsTheShellBusyAndIsPolled()
    {
        ProviderScope scope;
        StepImport *import = nullptr;
        scope.overrideWith(audioImportProvider, [&import](ProviderScope &) -> std::unique_ptr<AudioImportNotifier> {
            auto made = std::make_unique<StepImport>();
            import = made.get();
            return made;
        });
        ShellNeighbours &neighbours = scope.read(shellNeighboursProvider);
        QSignalSpy changed(&neighbours, &ShellNeighbours::changed);
        QVERIFY(!neighbours.importBusy());
        import->setStep(AudioImportStep::uploading);
        QVERIFY(neighbours.importBusy());
        QVERIFY(changed.count() >= 1);
        import->setStep(AudioImportStep::idle);
        QVERIFY(!neighbours.importBusy());
        neighbours.pollImport();
        neighbours.attachOrphanImport();
        QTRY_COMPARE(import->polls, 1);
        QTRY_COMPARE(import->attaches, 1);
    }

    void theOpenMapsSwitchTheMapItems()
    {
        ProviderScope scope;
        ShellNeighbours &neighbours = scope.read(shellNeighboursProvider);
        MapCommands &maps = scope.read(mapCommandsProvider);
        QSignalSpy changed(&neighbours, &ShellNeighbours::changed);
        const auto commands = [&neighbours] {
            QStringList ids;
            for (const ShellShortcut &shortcut : activeShellShortcuts(neighbours.mapOpen(), neighbours.mapFold()))
                ids << shortcut.command;
            return ids;
        };
        QVERIFY(!commands().contains(QStringLiteral("map.zoomIn")));

        // GIVEN a note map registered (there is no host program here, which is no failure)
        QObject noteMap;
        QObject constellation;
        QCoro::waitFor(maps.opened(&noteMap));
        QVERIFY(changed.count() >= 1);
        QVERIFY(commands().contains(QStringLiteral("map.zoomIn")));
        QVERIFY(commands().contains(QStringLiteral("map.fold")));
        // WHEN the constellation, which does not fold, opens above it
        QCoro::waitFor(maps.opened(&constellation, false));
        // THEN the fold item goes while the other map items stay
        QVERIFY(commands().contains(QStringLiteral("map.fit")));
        QVERIFY(!commands().contains(QStringLiteral("map.fold")));

        // A chosen item reaches the listening map.
        QSignalSpy heard(&maps, &MapCommands::command);
        neighbours.sendMapCommand(QStringLiteral("map.fit"));
        QTRY_COMPARE(heard.count(), 1);
        QCOMPARE(heard.first().first().toString(), QStringLiteral("map.fit"));

        // Closing the last map takes the map items away again.
        QCoro::waitFor(maps.closed(&constellation));
        QVERIFY(commands().contains(QStringLiteral("map.fold")));
        QCoro::waitFor(maps.closed(&noteMap));
        QVERIFY(!neighbours.mapOpen());
        QVERIFY(!commands().contains(QStringLiteral("map.zoomIn")));
        QVERIFY(commands().contains(QStringLiteral("map.allNotes")));
    }

};

QTEST_GUILESS_MAIN(TestShellNeighbours)
#include "tst_shell_neighbours.moc"
