#include "main/loaded_documents_recorder.h"
#include "main/startup_fonts.h"
#include "main/startup_record.h"

#include <QFile>
#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace corvella;

// What a start keeps of the screen after the splash for the next start: the fonts its text used and the QML
// documents the GUI thread had to load.
class TestStartupRecord : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // Each case and kind keeps its own list from one start to the next.
    void keepsAListPerCaseAndKind()
    {
        const QString path = m_dir.filePath(QStringLiteral("lists.json"));
        const StartupRecord record(path, QStringLiteral("1.0+1"));
        QVERIFY(record.load(QStringLiteral("signed-out"), QStringLiteral("fonts")).isEmpty());
        QVERIFY(record.save(QStringLiteral("signed-out"), QStringLiteral("fonts"), {QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(record.save(QStringLiteral("signed-out"), QStringLiteral("documents"), {QStringLiteral("qrc:/x.qml")}));
        QVERIFY(record.save(QStringLiteral("signed-in"), QStringLiteral("fonts"), {QStringLiteral("c")}));

        const StartupRecord again(path, QStringLiteral("1.0+1"));
        QCOMPARE(again.load(QStringLiteral("signed-out"), QStringLiteral("fonts")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(again.load(QStringLiteral("signed-out"), QStringLiteral("documents")), QStringList{QStringLiteral("qrc:/x.qml")});
        QCOMPARE(again.load(QStringLiteral("signed-in"), QStringLiteral("fonts")), QStringList{QStringLiteral("c")});
        QVERIFY(again.load(QStringLiteral("signed-in"), QStringLiteral("documents")).isEmpty());
    }

    // Another version of the app may have other screens: its record is not used, and the next save replaces it.
    void anotherVersionsRecordIsNotUsed()
    {
        const QString path = m_dir.filePath(QStringLiteral("versions.json"));
        QVERIFY(StartupRecord(path, QStringLiteral("1.0+1")).save(QStringLiteral("signed-in"), QStringLiteral("fonts"), {QStringLiteral("old")}));

        const StartupRecord newer(path, QStringLiteral("1.1+2"));
        QVERIFY(newer.load(QStringLiteral("signed-in"), QStringLiteral("fonts")).isEmpty());
        QVERIFY(newer.save(QStringLiteral("signed-out"), QStringLiteral("fonts"), {QStringLiteral("new")}));
        QVERIFY(newer.load(QStringLiteral("signed-in"), QStringLiteral("fonts")).isEmpty());
        QCOMPARE(newer.load(QStringLiteral("signed-out"), QStringLiteral("fonts")), QStringList{QStringLiteral("new")});
    }

    // A damaged or foreign file gives nothing and is replaced by the next save; a list never grows past the cap.
    void aBadFileOrALongListIsKeptWithinBounds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("\x00\xff{[", 4);
        QTest::newRow("an array") << QByteArray(R"(["a"])");
        QTest::newRow("not strings") << QByteArray(R"({"version": "1.0+1", "signed-out": {"fonts": [1, {"a": 2}, null]}})");
        QTest::newRow("too large") << (QByteArray(R"({"version": "1.0+1", "signed-out": {"fonts": [")") + QByteArray(300 * 1024, 'x')
                                       + QByteArray(R"("]}})"));
    }
    void aBadFileOrALongListIsKeptWithinBounds()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        const StartupRecord record(path, QStringLiteral("1.0+1"));

        QVERIFY(record.load(QStringLiteral("signed-out"), QStringLiteral("fonts")).isEmpty());

        QStringList many;
        for (int i = 0; i < StartupRecord::kMaxEntries + 10; ++i)
            many << QString::number(i);
        QVERIFY(record.save(QStringLiteral("signed-out"), QStringLiteral("fonts"), many));
        QCOMPARE(record.load(QStringLiteral("signed-out"), QStringLiteral("fonts")), many.mid(0, StartupRecord::kMaxEntries));
    }

    // A record that cannot be written is reported, not thrown.
    void aFolderThatCannotBeWrittenFailsToSave()
    {
        const StartupRecord record(m_dir.filePath(QStringLiteral("missing/lists.json")), QStringLiteral("1.0+1"));
        QVERIFY(!record.save(QStringLiteral("signed-out"), QStringLiteral("fonts"), {QStringLiteral("a")}));
    }

    // What a screen's text is laid out with is found once per font, in the order met; an item that lays out no
    // text of its own (a control, whose text items carry its font) adds nothing.
    void collectsEachTextFontOnce()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            Item {
                Text { text: "a"; font.family: "Sans"; font.pixelSize: 13 }
                Column {
                    Text { text: "b"; font.family: "Sans"; font.pixelSize: 13 }
                    TextInput { text: "c"; font.family: "Sans"; font.pixelSize: 15; font.weight: 700 }
                    TextEdit { font.family: "Sans"; font.pixelSize: 15; font.italic: true }
                }
                Item { property font font: Qt.font({family: "Sans", pixelSize: 30}) }
            })", QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        const QStringList fonts = fontsUnder(qobject_cast<QQuickItem *>(root.get()), StartupRecord::kMaxEntries);

        QCOMPARE(fonts.size(), 3);
        QFont first, second, third;
        QVERIFY(first.fromString(fonts.at(0)) && second.fromString(fonts.at(1)) && third.fromString(fonts.at(2)));
        QCOMPARE(first.pixelSize(), 13);
        QCOMPARE(second.pixelSize(), 15);
        QCOMPARE(second.weight(), QFont::Bold);
        QVERIFY(!second.italic());
        QVERIFY(third.italic());
        QCOMPARE(fontsUnder(qobject_cast<QQuickItem *>(root.get()), 2).size(), 2);
    }

    // The engine asks its interceptors for every document it loads for the GUI thread; the recorder notes the
    // app's own, once each, and leaves every address as it is.
    void notesTheAppsDocumentsTheGuiThreadLoads()
    {
        QQmlEngine engine;
        LoadedDocumentsRecorder recorder(QThread::currentThread(), StartupRecord::kMaxEntries);
        engine.addUrlInterceptor(&recorder);
        recorder.setRecording(true);
        const QUrl document(QStringLiteral("qrc:/qt/qml/Corvella/Main/GateLayer.qml"));
        QVERIFY(QFile::exists(QStringLiteral(":/qt/qml/Corvella/Main/GateLayer.qml")));

        QQmlComponent component(&engine, document);
        QQmlComponent again(&engine, document);

        const QStringList noted = recorder.documents();
        QVERIFY(!noted.isEmpty());
        QCOMPARE(noted.first(), document.toString());
        QCOMPARE(noted.count(document.toString()), 1);
        engine.removeUrlInterceptor(&recorder);
    }

    // Only the app's own documents that the GUI thread waits for are noted, while recording, up to the limit.
    void notesOnlyWhatTheGuiThreadWaitsFor()
    {
        LoadedDocumentsRecorder recorder(QThread::currentThread(), 2);
        recorder.intercept(QUrl(QStringLiteral("qrc:/Before.qml")), QQmlAbstractUrlInterceptor::QmlFile);
        recorder.setRecording(true);
        const QUrl image(QStringLiteral("qrc:/icons/a.svg"));
        QCOMPARE(recorder.intercept(image, QQmlAbstractUrlInterceptor::UrlString), image);
        recorder.intercept(QUrl(QStringLiteral("file:///tmp/Elsewhere.qml")), QQmlAbstractUrlInterceptor::QmlFile);
        std::unique_ptr<QThread> other(QThread::create([&recorder] {
            recorder.intercept(QUrl(QStringLiteral("qrc:/Other.qml")), QQmlAbstractUrlInterceptor::QmlFile);
        }));
        other->start();
        QVERIFY(other->wait(10000));
        for (const char *name : {"qrc:/A.qml", "qrc:/B.qml", "qrc:/A.qml", "qrc:/C.qml"})
            recorder.intercept(QUrl(QString::fromLatin1(name)), QQmlAbstractUrlInterceptor::QmlFile);
        recorder.setRecording(false);
        recorder.intercept(QUrl(QStringLiteral("qrc:/After.qml")), QQmlAbstractUrlInterceptor::QmlFile);

        QCOMPARE(recorder.documents(), (QStringList{QStringLiteral("qrc:/A.qml"), QStringLiteral("qrc:/B.qml")}));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestStartupRecord)
#include "tst_startup_record.moc"
