#include "dictation_fixture.h"
#include "scripted_microphone.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

using PhaseKind = DictationPhase::Kind;

// An overlay that keeps what it was asked to do.
class RecordingOverlaySink final : public DictationOverlaySink
{
public:
    void show(const std::optional<QRect> &anchor, bool card) override { shown.append({anchor, card}); }
    void hide() override { ++hidden; }

    QList<QPair<std::optional<QRect>, bool>> shown;
    int hidden = 0;
};

struct CopyAgainWorld
{
    CopyAgainWorld()
        : world([] { return std::make_unique<ScriptedMicrophone>(speechLike(), false); }, QGuiApplication::clipboard(), true)
    {
        world.nowMs = 1000000;
        world.tree.isAvailable = false;
        world.dictation.setOverlay(&overlay);
        world.dictation.startWatching();
    }
    ~CopyAgainWorld() { world.dictation.setOverlay(nullptr); }

    // A whole take whose text came back and was copied.
    bool takeCopied(const QString &text)
    {
        Q_EMIT world.hotKeys.pressed(GlobalHotKeys::dictationShortcut);
        QTest::qWait(50);
        world.nowMs += 2000;
        Q_EMIT world.hotKeys.pressed(GlobalHotKeys::dictationShortcut);
        if (!QTest::qWaitFor([&] { return !world.shell.methods().filter(QStringLiteral("dictationAudio")).isEmpty(); }, 5000))
            return false;
        world.dictation.received(text, world.dictation.take());
        return world.dictation.phase().is(PhaseKind::copied);
    }

    RecordingOverlaySink overlay;
    DictationFixture world;
};

} // namespace

// The Copy buttons of the overlay: the last text on the clipboard again, shown as copied for a moment.
class TestDictationCopyAgain : public QObject
{
    Q_OBJECT

private slots:
    void withoutALastTextNothingHappens()
    {
        CopyAgainWorld at;
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's own"));
        at.world.dictation.copyLastText();
        QVERIFY(at.world.dictation.phase().is(PhaseKind::idle));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own"));
        QVERIFY(at.overlay.shown.isEmpty());
    }

    void theLastTextIsCopiedAgainAndShownForAMoment()
    {
        // GIVEN a take whose text was copied, and the user copied something else since
        CopyAgainWorld at;
        QVERIFY(at.takeCopied(QStringLiteral("Dictated words")));
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        at.overlay.shown.clear();
        const int hiddenBefore = at.overlay.hidden;
        // WHEN Copy is clicked
        at.world.dictation.copyLastText();
        // THEN the text is on the clipboard again and the pill shows "Copied" (not the card)
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Dictated words"));
        QVERIFY(at.world.dictation.phase().is(PhaseKind::copied));
        QCOMPARE(at.overlay.shown.size(), 1);
        QVERIFY(!at.overlay.shown.constFirst().second);
        // AND it goes after a moment, and the controller is idle again
        QVERIFY(QTest::qWaitFor([&] { return at.overlay.hidden > hiddenBefore; }, 5000));
        QVERIFY(at.world.dictation.phase().is(PhaseKind::idle));
    }
};

QTEST_MAIN(TestDictationCopyAgain)
#include "tst_dictation_copy_again.moc"
