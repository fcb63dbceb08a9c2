/*
 * Exercises the folder edit sheet's state object without a backend. FakeFolderWrites supplies the
 * create, rename and network callbacks; it records each write, can hold it open and can make it
 * fail. A test sets the name, colour and icon, starts a save with submit(), which it awaits, or
 * with save(), which returns while the write is still waiting, and then reads the recorded calls,
 * the properties and the finished signal. The signal carries an optional folder: a value after a
 * write, none when a rename changed nothing. The fake is declared before the state in each test
 * because the callbacks point into it.
 */
#include "await_task.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/current_app_locale.h"
#include "coro/next_emission.h"
#include "features/notes/folder_sheets/folder_edit_sheet_state.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// The fixed id "f1" and sort order 3 are what the rename tests look for afterwards. Colour and
// icon are JSON values instead of strings so that a caller can pass null for a folder with no
// stored style.
Folder storedFolder(const QString &name, const QJsonValue &color, const QJsonValue &icon)
{
    return Folder::fromJson(QJsonObject{{"id", "f1"}, {"name", name}, {"color", color}, {"icon", icon},
                                        {"sort_order", 3}, {"created_at", "2024-01-01T00:00:00Z"}});
}

// Carries the signal for FakeFolderWrites, which is a plain struct and so cannot declare one
// itself.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

// Folder writes the test controls: each call is recorded and waits until the test lets it finish.
struct FakeFolderWrites
{
    // The id stays empty for a create, since a new folder has none until the write returns.
    struct Call
    {
        QString op, id, name, color, icon;
    };
    // In the order the writes started. Held and failing writes are listed too, because each is
    // added before it waits or throws.
    QList<Call> calls;
    // Null lets writes succeed. It is read after the gate, so a test may set or clear it while a
    // write is held.
    std::exception_ptr failWith;
    // Read afresh on every networkStatus() call, so changing it also affects a state that already
    // has its actions.
    NetworkStatus network = NetworkStatus::online;
    Gate gate;
    // Must be set before the save starts; a write that finds it false passes the gate without
    // waiting.
    bool held = false;

    // Suspends the calling write until release(). The flag is checked again after each signal, so
    // an emission that comes while held is still true does not let the write through.
    QCoro::Task<> waitForGate()
    {
        while (held) {
            auto opened = nextEmission(&gate, &Gate::opened);
            co_await opened;
        }
    }
    void release()
    {
        // The flag has to drop before the signal: a write woken with held still true would go back
        // to waiting for a second signal.
        held = false;
        emit gate.opened();
    }

    // The create and rename lambdas are coroutines that reach the fake through their captured
    // pointer, so both the fake and the returned actions must stay alive until a held write has
    // ended.
    FolderEditActions actions()
    {
        FolderEditActions actions;
        actions.create = [this](QString name, QString color, QString icon) -> QCoro::Task<Folder> {
            // Recorded ahead of the gate so that a test can count a write that is still waiting.
            calls.append({QStringLiteral("create"), QString(), name, color, icon});
            co_await waitForGate();
            // Thrown inside the coroutine, so the error reaches whoever awaits the task, as a
            // failed write would.
            if (failWith)
                std::rethrow_exception(failWith);
            // Echoes the name and style it was given, so the folder in finished shows which values
            // the save really sent.
            co_return Folder::fromJson(QJsonObject{{"id", "new"}, {"name", name}, {"color", color}, {"icon", icon},
                                                   {"sort_order", 1}, {"created_at", "2024-01-01T00:00:00Z"}});
        };
        // Returns no folder, unlike create: whatever finished carries after a rename was put
        // together by the state itself.
        actions.rename = [this](QString id, QString name, QString color, QString icon) -> QCoro::Task<> {
            calls.append({QStringLiteral("rename"), id, name, color, icon});
            co_await waitForGate();
            if (failWith)
                std::rethrow_exception(failWith);
        };
        actions.networkStatus = [this] { return network; };
        return actions;
    }
};

// Takes a whole string, so a syllable of two UTF-16 units is repeated intact: 40 of them give a
// text of size 80.
QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// The edit sheet's rules: what the name field accepts, when the name is valid, when the counter shows, and
// how a save runs (one at a time, nothing written for a rename without a change, errors kept on the sheet).
class TestFolderEditSheetState : public QObject
{
    Q_OBJECT

private slots:
    // The counter, preview and error tests compare with English text, so the locale is set before
    // every test.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    // Two rules meet here: the name must not be blank once trimmed, and it may take at most 80
    // UTF-16 units. The Burmese syllable takes two units, so 50 of them make 100 and are refused,
    // while 40 make exactly 80 and pass.
    void validity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("only spaces") << QStringLiteral("   ") << false;
        QTest::newRow("one letter") << QStringLiteral("W") << true;
        QTest::newRow("80 letters") << repeated(QStringLiteral("a"), 80) << true;
        QTest::newRow("78 letters inside spaces") << QStringLiteral(" ") + repeated(QStringLiteral("a"), 78) + QStringLiteral(" ")
                                                  << true;
        // Each syllable is one character on screen but two UTF-16 units.
        QTest::newRow("50 Burmese characters over 80 units") << repeated(QStringLiteral("ကိ"), 50) << false;
        QTest::newRow("40 Burmese characters at 80 units") << repeated(QStringLiteral("ကိ"), 40) << true;
    }
    // setName() returns the text the field keeps, so the first comparison shows that nothing was
    // cut before validity is judged.
    void validity()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        FakeFolderWrites writes;
        FolderEditSheetState state(std::nullopt, writes.actions());
        // The field takes the whole name: only the save is refused.
        QCOMPARE(state.setName(name), name);
        QCOMPARE(state.valid(), valid);
    }

    // The field's limit counts characters on screen, not units: 81 Burmese syllables are cut to
    // 80, which is still 160 units. Line breaks are removed without a space in their place, so
    // "Team" and "notes" join up.
    void fieldAcceptsName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("pasted lines") << QStringLiteral("Team\nnotes\r\n2024") << QStringLiteral("Teamnotes2024");
        QTest::newRow("unicode line separators") << QStringLiteral("A\u2028B\u2029C") << QStringLiteral("ABC");
        QTest::newRow("81st character dropped") << repeated(QStringLiteral("b"), 81) << repeated(QStringLiteral("b"), 80);
        QTest::newRow("Burmese counted by character") << repeated(QStringLiteral("ကိ"), 81) << repeated(QStringLiteral("ကိ"), 80);
    }
    void fieldAcceptsName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, accepted);
        QCOMPARE(FolderEditSheetState::acceptName(typed), accepted);
    }

    // The counter is empty up to 59 characters and appears from 60. Typing 81 shows "80/80"
    // because setName() has already dropped the last one.
    void counter_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("counter");
        QTest::newRow("59") << 59 << QString();
        QTest::newRow("60") << 60 << QStringLiteral("60/80");
        QTest::newRow("80") << 80 << QStringLiteral("80/80");
        QTest::newRow("81 typed") << 81 << QStringLiteral("80/80");
    }
    void counter()
    {
        QFETCH(int, length);
        QFETCH(QString, counter);
        FakeFolderWrites writes;
        FolderEditSheetState state(std::nullopt, writes.actions());
        state.setName(repeated(QStringLiteral("c"), length));
        QCOMPARE(state.counterText(), counter);
    }

    // A blank name falls back to the localized placeholder; any other is shown trimmed, as it
    // would be saved.
    void previewNamesTheFolder()
    {
        FakeFolderWrites writes;
        FolderEditSheetState state(std::nullopt, writes.actions());
        state.setName(QStringLiteral("   "));
        QCOMPARE(state.previewName(), QStringLiteral("New folder"));
        state.setName(QStringLiteral("  Work "));
        QCOMPARE(state.previewName(), QStringLiteral("Work"));
    }

    // A folder stored without a style opens with "slate" and "folder" chosen, so the sheet has a
    // selection to show.
    void startsFromTheExistingFolder_data()
    {
        QTest::addColumn<QJsonValue>("color");
        QTest::addColumn<QJsonValue>("icon");
        QTest::addColumn<QString>("expectedColor");
        QTest::addColumn<QString>("expectedIcon");
        QTest::newRow("stored style") << QJsonValue("amber") << QJsonValue("briefcase") << "amber" << "briefcase";
        QTest::newRow("no style stored") << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null) << "slate" << "folder";
    }
    void startsFromTheExistingFolder()
    {
        QFETCH(QJsonValue, color);
        QFETCH(QJsonValue, icon);
        QFETCH(QString, expectedColor);
        QFETCH(QString, expectedIcon);
        FakeFolderWrites writes;
        FolderEditSheetState state(storedFolder(QStringLiteral("Work"), color, icon), writes.actions());
        QCOMPARE(state.color(), expectedColor);
        QCOMPARE(state.icon(), expectedIcon);
        // Saving what was there writes nothing and closes with no result.
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        awaitTask(state.submit());
        // In the row without a style this also means that the defaults on show count as unchanged.
        // Compared directly with the stored nulls, "slate" and "folder" would look like an edit
        // and cause a write.
        QCOMPARE(writes.calls.size(), 0);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!finished.first().first().value<std::optional<Folder>>().has_value());
    }

    // "Work " trims to the stored "Work", so the comparison must use the trimmed name for this to
    // count as no change.
    void renameWithOnlyTrailingSpaceWritesNothing()
    {
        FakeFolderWrites writes;
        FolderEditSheetState state(storedFolder(QStringLiteral("Work"), "amber", "briefcase"), writes.actions());
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        state.setName(QStringLiteral("Work "));
        awaitTask(state.submit());
        QCOMPARE(writes.calls.size(), 0);
        QCOMPARE(finished.count(), 1);
    }

    // The name goes out trimmed, " Office " as "Office", and the same values come back in the
    // folder that finished carries.
    void renameCarriesTheNewStyle()
    {
        FakeFolderWrites writes;
        FolderEditSheetState state(storedFolder(QStringLiteral("Work"), "amber", "briefcase"), writes.actions());
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        state.setName(QStringLiteral(" Office "));
        state.chooseColor(QStringLiteral("sky"));
        state.chooseIcon(QStringLiteral("star"));
        awaitTask(state.submit());
        QCOMPARE(writes.calls.size(), 1);
        QCOMPARE(writes.calls.first().op, QStringLiteral("rename"));
        QCOMPARE(writes.calls.first().id, QStringLiteral("f1"));
        QCOMPARE(writes.calls.first().name, QStringLiteral("Office"));
        const std::optional<Folder> result = finished.first().first().value<std::optional<Folder>>();
        QVERIFY(result.has_value());
        QCOMPARE(result->id(), QStringLiteral("f1"));
        QCOMPARE(result->name(), QStringLiteral("Office"));
        QCOMPARE(result->color(), std::optional<QString>(QStringLiteral("sky")));
        QCOMPARE(result->icon(), std::optional<QString>(QStringLiteral("star")));
        // The fake's rename supplies no sort order, so the 3 can only come from the folder the
        // sheet was opened with.
        QCOMPARE(result->sortOrder(), 3);
    }

    // Return in the name field can ask for a save even when the name is blank, so save() has to
    // check validity itself. No finished signal means the sheet stays open.
    void returnWithEmptyNameDoesNothing()
    {
        FakeFolderWrites writes;
        FolderEditSheetState state(std::nullopt, writes.actions());
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        state.setName(QStringLiteral("  "));
        state.save();
        QCOMPARE(writes.calls.size(), 0);
        QCOMPARE(finished.count(), 0);
        QVERIFY(!state.saving());
    }

    // While a save runs, the state ignores further saves, edits and cancel, so the write and the
    // sheet cannot drift apart.
    void secondPressDuringSaveDoesNothing()
    {
        FakeFolderWrites writes;
        writes.held = true;
        FolderEditSheetState state(std::nullopt, writes.actions());
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        state.setName(QStringLiteral("Work"));
        state.chooseColor(QStringLiteral("amber"));
        // GIVEN a save waiting for the backend
        state.save();
        QVERIFY(state.saving());
        // WHEN the button is pressed again and the style and name are touched
        state.save();
        state.chooseColor(QStringLiteral("rose"));
        state.chooseIcon(QStringLiteral("flag"));
        state.setName(QStringLiteral("Other"));
        state.cancel();
        // THEN one write runs with what was there when saving began, and the sheet stays open until it ends
        QCOMPARE(writes.calls.size(), 1);
        QCOMPARE(state.color(), QStringLiteral("amber"));
        QCOMPARE(state.name(), QStringLiteral("Work"));
        QCOMPARE(finished.count(), 0);
        writes.release();
        // The save may resume through the event loop after the gate opens; QTRY_COMPARE keeps the
        // loop running until the signal arrives.
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!state.saving());
        const std::optional<Folder> created = finished.first().first().value<std::optional<Folder>>();
        QVERIFY(created.has_value());
        QCOMPARE(created->name(), QStringLiteral("Work"));
    }

    // Both rows fail with the same exception, so the differing messages come from the network
    // status alone.
    void failureStaysOnTheSheetUntilTheNameChanges_data()
    {
        QTest::addColumn<NetworkStatus>("network");
        QTest::addColumn<QString>("error");
        QTest::newRow("offline") << NetworkStatus::offline
                                 << QStringLiteral("This needs the internet. Try again once you're connected.");
        QTest::newRow("blocked") << NetworkStatus::blocked
                                 << QStringLiteral("This network isn't letting Corvella through. Turn on a VPN, then try again.");
    }
    void failureStaysOnTheSheetUntilTheNameChanges()
    {
        QFETCH(NetworkStatus, network);
        QFETCH(QString, error);
        FakeFolderWrites writes;
        writes.network = network;
        // This text appears in neither expected message: the sheet shows its own wording in place
        // of the exception's.
        writes.failWith = std::make_exception_ptr(std::runtime_error("Cannot create a folder while signed out"));
        FolderEditSheetState state(std::nullopt, writes.actions());
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        state.setName(QStringLiteral("Work"));
        state.chooseIcon(QStringLiteral("briefcase"));
        awaitTask(state.submit());
        // The sheet stays open with the error and what the user chose, so that saving again retries.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(state.errorText(), error);
        QVERIFY(!state.saving());
        QCOMPARE(state.icon(), QStringLiteral("briefcase"));
        // Editing the name is what clears the error; the retry below then starts from a clean
        // sheet.
        state.setName(QStringLiteral("Work!"));
        QCOMPARE(state.errorText(), QString());
        writes.failWith = nullptr;
        awaitTask(state.submit());
        // The failed attempt was recorded as well, so the retry is the second call, yet only the
        // retry emits finished.
        QCOMPARE(writes.calls.size(), 2);
        QCOMPARE(finished.count(), 1);
    }

    // After dispose() a write may still end, but the state must stay silent, as its sheet is no
    // longer there to react.
    void saveEndingAfterTheSheetWentClosesNothing()
    {
        FakeFolderWrites writes;
        writes.held = true;
        FolderEditSheetState state(std::nullopt, writes.actions());
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        QSignalSpy nameChanged(&state, &FolderEditSheetState::nameChanged);
        QSignalSpy colorChanged(&state, &FolderEditSheetState::colorChanged);
        QSignalSpy iconChanged(&state, &FolderEditSheetState::iconChanged);
        QSignalSpy saveStateChanged(&state, &FolderEditSheetState::saveStateChanged);
        QSignalSpy saveLabelChanged(&state, &FolderEditSheetState::saveLabelChanged);
        state.setName(QStringLiteral("Work"));
        state.save();
        // Naming the folder and starting the save have already emitted signals. Clearing the spies
        // leaves only what comes after dispose() to be counted.
        for (QSignalSpy *spy : {&nameChanged, &colorChanged, &iconChanged, &saveStateChanged, &saveLabelChanged})
            spy->clear();
        state.dispose();
        writes.release();
        // An absent signal cannot be waited for, so the event loop runs for a fixed 10 ms to let
        // the released write finish first.
        QTest::qWait(10);
        QCOMPARE(finished.count(), 0);
        for (QSignalSpy *spy : {&nameChanged, &colorChanged, &iconChanged, &saveStateChanged, &saveLabelChanged})
            QCOMPARE(spy->count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFolderEditSheetState)
#include "tst_folder_edit_sheet_state.moc"
