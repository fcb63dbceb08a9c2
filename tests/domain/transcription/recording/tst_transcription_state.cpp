/*
 * Exercises four separate pieces of recording transcription: the state record, the texts for
 * saving and retrying, and the check on part files. Most tests are table-driven: a slot ending in
 * _data fills rows, and Qt Test runs the slot of the same base name once per row, where QFETCH
 * reads the columns by name. The expected results stand in the rows, so a new case usually needs
 * only a new row. The tests use no backend, but the part file test works on real files in a
 * temporary folder.
 */
#include "core/l10n/current_app_locale.h"
#include "domain/transcription/recording/chunk_file_check.h"
#include "domain/transcription/recording/transcription_state.h"
#include "domain/transcription/recording/transcription_texts.h"
#include "optional_value_metatypes.h"

#include <QDir>
#include <QMetaProperty>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

using OptionalInt = std::optional<int>;

// The state record's progress and changes, the status texts that depend on counts, and which part files a
// retry may read.
class TestTranscriptionState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row. The app locale is global to
    // the process, so without the reset a row run in Burmese would leave its language to the tests
    // after it.
    void cleanup() { setCurrentAppLocale(std::nullopt); }

    void chunkProgress_data()
    {
        QTest::addColumn<OptionalInt>("completed");
        QTest::addColumn<OptionalInt>("total");
        QTest::addColumn<bool>("hasProgress");
        QTest::addColumn<double>("progress");
        // Without a total, or with a total of zero, there is no fraction to give, so the result
        // must be empty and not 0.0. The last column is not compared in these rows.
        QTest::newRow("no total") << OptionalInt(2) << OptionalInt() << false << 0.0;
        QTest::newRow("zero total") << OptionalInt(0) << OptionalInt(0) << false << 0.0;
        QTest::newRow("no part done yet") << OptionalInt() << OptionalInt(4) << true << 0.0;
        // The finished share is scaled to 0.95: 1 / 4 = 0.25, and 0.25 * 0.95 = 0.2375. Even 4 of
        // 4 gives only 0.95.
        QTest::newRow("1 of 4") << OptionalInt(1) << OptionalInt(4) << true << 0.2375;
        QTest::newRow("4 of 4 stops short of the end") << OptionalInt(4) << OptionalInt(4) << true << 0.95;
        // Counts outside the range are clamped: 7 of 4 reads like 4 of 4, and -2 of 4 reads like
        // none done.
        QTest::newRow("done above total") << OptionalInt(7) << OptionalInt(4) << true << 0.95;
        QTest::newRow("done below zero") << OptionalInt(-2) << OptionalInt(4) << true << 0.0;
    }
    void chunkProgress()
    {
        QFETCH(OptionalInt, completed);
        QFETCH(OptionalInt, total);
        QFETCH(bool, hasProgress);
        QFETCH(double, progress);
        TranscriptionState state;
        state.completedChunks = completed;
        state.totalChunks = total;
        // An empty result and a progress of 0.0 are different answers, so presence is compared
        // first and the value is read only if there is one. The tolerance absorbs floating-point
        // rounding.
        const std::optional<double> got = state.chunkProgress();
        QCOMPARE(got.has_value(), hasProgress);
        if (got)
            QVERIFY(qAbs(*got - progress) < 1e-9);
    }

    // A producer sets a nullable field, also back to none; an absent change keeps the field.
    void copyWithKeepsWhatItIsNotGiven()
    {
        TranscriptionState state;
        // Designated initialisers must follow the order in which the fields are declared, so
        // reordering the change struct breaks these calls.
        state = state.copyWith({.step = TranscriptionStep::error,
                                .errorMessage = setTo<QString>(QStringLiteral("Failed")),
                                .completedChunks = setTo<int>(2),
                                .totalChunks = setTo<int>(3)});
        // Nullable fields have three cases: left out keeps the old value, setTo with a value
        // replaces it, and setTo with nullopt clears it. Here the error goes from "Failed" to
        // none, while the step and the counts 2 and 3 carry over.
        const TranscriptionState next = state.copyWith({.errorMessage = setTo<QString>(std::nullopt),
                                                        .statusMessage = QStringLiteral("Saving...")});
        QCOMPARE(next.step, TranscriptionStep::error);
        QVERIFY(!next.errorMessage);
        QCOMPARE(next.statusMessage, QStringLiteral("Saving..."));
        QCOMPARE(next.completedChunks, OptionalInt(2));
        QCOMPARE(next.totalChunks, OptionalInt(3));
        QCOMPARE(next.copyWith({}), next);
    }

    // Views read the record through its properties: every one of them must be readable, the step as its enum.
    void viewsReadEveryField()
    {
        TranscriptionState state;
        state.step = TranscriptionStep::refining;
        state.errorMessage = QStringLiteral("Failed");
        // The loop below fails on any property that reads as invalid, noteId excepted, so the
        // nullable fields need a value here. The counts also feed the computed chunkProgress
        // property.
        state.completedChunks = 1;
        state.totalChunks = 4;
        const QMetaObject &meta = TranscriptionState::staticMetaObject;
        QVariantMap read;
        // Walking the meta-object picks up newly added properties without a change here. A failure
        // prints the name of the property that could not be read.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            read.insert(QString::fromLatin1(meta.property(i).name()), meta.property(i).readOnGadget(&state));
        QCOMPARE(read.value(QStringLiteral("step")).toInt(), int(TranscriptionStep::refining));
        QCOMPARE(read.value(QStringLiteral("errorMessage")).toString(), QStringLiteral("Failed"));
        QVERIFY(!read.value(QStringLiteral("noteId")).isValid());
        QVERIFY(qAbs(read.value(QStringLiteral("chunkProgress")).toDouble() - 0.2375) < 1e-9);
        for (auto it = read.begin(); it != read.end(); ++it)
            QVERIFY2(it.key() == QLatin1String("noteId") || it.value().isValid(), qPrintable(it.key()));
    }

    void savingStatus_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("text");
        QTest::newRow("none skipped") << "en" << 0 << "Saving...";
        // With nothing skipped, the Burmese locale is expected to give the same English text.
        QTest::newRow("none skipped, Burmese") << "my" << 0 << "Saving...";
        QTest::newRow("one skipped") << "en" << 1 << "Saving with 1 skipped segment...";
        QTest::newRow("two skipped") << "en" << 2 << "Saving with 2 skipped segments...";
        QTest::newRow("two skipped, Burmese") << "my" << 2 << "ကျော်ထားသော အပိုင်း 2 ခုဖြင့် သိမ်းနေသည်...";
    }
    void savingStatus()
    {
        QFETCH(QString, language);
        QFETCH(int, skipped);
        QFETCH(QString, text);
        setCurrentAppLocale(language);
        QCOMPARE(transcription_texts::savingStatus(skipped), text);
    }

    void retryTexts_data()
    {
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("starting");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("1 failed, still failed")
            << 1 << 1 << "Retrying 1 failed segment..." << "Retry didn't help. You can skip those segments and save the rest.";
        // The recovered count is the difference of the two: 3 failed - 1 remaining = 2 of 3
        // recovered. When the numbers are equal nothing was recovered, and the outcome is the
        // "didn't help" text.
        QTest::newRow("3 failed, 1 left")
            << 3 << 1 << "Retrying 3 failed segments..." << "2 of 3 recovered. You can retry the rest or skip them.";
        QTest::newRow("3 failed, all left")
            << 3 << 3 << "Retrying 3 failed segments..." << "Retry didn't help. You can skip those segments and save the rest.";
    }
    void retryTexts()
    {
        QFETCH(int, failed);
        QFETCH(int, remaining);
        QFETCH(QString, starting);
        QFETCH(QString, outcome);
        setCurrentAppLocale(QStringLiteral("en"));
        QCOMPARE(transcription_texts::retryingStatus(failed), starting);
        QCOMPARE(transcription_texts::retryOutcome(failed, remaining), outcome);
    }

    void chunkFileOfSession_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("readable");
        QTest::newRow("part in the folder") << "session/chunk_000.m4a" << true;
        QTest::newRow("missing part") << "session/chunk_009.m4a" << false;
        // The link lies in the session folder and its target exists, so it must be refused for
        // where it leads.
        QTest::newRow("link to a file outside") << "session/chunk_001.m4a" << false;
        QTest::newRow("file outside the folder") << "elsewhere.m4a" << false;
        // As plain text this path starts with the session folder, so comparing prefixes without
        // resolving ".." would accept it.
        QTest::newRow("path leaving the folder") << "session/../elsewhere.m4a" << false;
        QTest::newRow("folder in the folder") << "session/inner" << false;
    }
    void chunkFileOfSession()
    {
        QFETCH(QString, entry);
        QFETCH(bool, readable);
        // GIVEN a session folder with one part, a link out of it, a folder, and a file beside the folder
        QTemporaryDir root;
        // Each row builds its own tree, which QTemporaryDir removes when the row ends.
        QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("session/inner")));
        for (const QString &name : {QStringLiteral("session/chunk_000.m4a"), QStringLiteral("elsewhere.m4a")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("audio");
        }
        // The first argument is the target and the second the link. The target is absolute, so the
        // link resolves whatever the working directory is.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere.m4a")), dir.filePath(QStringLiteral("session/chunk_001.m4a"))));
        // THEN only the part itself may be read
        QCOMPARE(isChunkFileOfSession(dir.filePath(QStringLiteral("session")), dir.filePath(entry)), readable);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTranscriptionState)
#include "tst_transcription_state.moc"
