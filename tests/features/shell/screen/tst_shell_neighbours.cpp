// The stand-ins the shell reads of areas that are not built yet: the audio import's state keeps the shell busy
// and is polled.
#include "core/app_listeners/upload_services.h"
#include "features/shell/screen/shell_seams.h"
#include "providers/provider_scope.h"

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

};

QTEST_GUILESS_MAIN(TestShellNeighbours)
#include "tst_shell_neighbours.moc"
