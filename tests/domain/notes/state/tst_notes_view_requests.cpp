/*
 * Checks that requests for the notes screen are kept in providers until a NotesRequestInbox
 * attaches, and are then handed to its handlers and cleared. The providers and the inbox meet
 * through one ProviderScope, so a request made before the screen exists is still there when it
 * opens. Once attached, the inbox passes on new requests as they are made. A second test checks
 * that NotesViewNotifier signals only real changes of the view.
 */
#include "domain/notes/state/notes_view_requests.h"

#include <QTest>

using namespace corvella;

// Requests made before the notes screen exists reach it when it opens, once.
class TestNotesViewRequests : public QObject
{
    Q_OBJECT

private slots:
    // Makes three requests before any inbox exists, attaches one, sends more while it is attached,
    // and finally attaches another. The handlers write to one list, so the test sees both which of
    // them ran and in which order.
    void pendingRequestsReachANewScreenOnce()
    {
        ProviderScope scope;
        scope.read(todoSegmentRequestProvider).request();
        scope.read(selectNoteRequestProvider).request(QStringLiteral("n1"));
        scope.read(notesViewRequestProvider).request({QStringLiteral("f1"), false});

        // The handlers capture this list by reference, so it is declared before them and before
        // the inboxes that use them.
        QStringList handled;
        const NotesRequestInbox::Handlers handlers{
            .showView = [&](const NotesViewRecord &r) { handled.append(QStringLiteral("view:") + r.folderIdOrEmpty()); },
            .addTodo = [&] { handled.append(QStringLiteral("add")); },
            .openBeside = [&](const QString &id) { handled.append(QStringLiteral("beside:") + id); },
            .select = [&](const QString &id) { handled.append(QStringLiteral("select:") + id); },
            .showTodoSegment = [&] { handled.append(QStringLiteral("todo")); },
        };
        {
            // The inner block ends this screen's life before the second inbox is made, as closing
            // and reopening the screen would.
            NotesRequestInbox screen(scope, handlers);
            screen.attach();
            // The order is the inbox's own, not that of the requests: the view comes first
            // although it was requested last, and the note is selected at the end.
            QCOMPARE(handled, (QStringList{"view:f1", "todo", "select:n1"}));
            QVERIFY(!scope.read(notesViewRequestProvider).pending());
            QVERIFY(!scope.read(todoSegmentRequestProvider).pending());
            QVERIFY(!scope.read(selectNoteRequestProvider).pending());

            // While open, later requests are handled as they come; two quick-note commands open two entries.
            handled.clear();
            scope.read(openNoteBesideRequestProvider).request(QStringLiteral("n2"));
            // Requests to add a to-do are not merged: two bumps in a row must call the handler
            // twice.
            scope.read(addTodoRequestProvider).bump();
            scope.read(addTodoRequestProvider).bump();
            QCOMPARE(handled, (QStringList{"beside:n2", "add", "add"}));
            QVERIFY(!scope.read(openNoteBesideRequestProvider).pending());
        }
        // A screen opened again finds nothing left to do.
        handled.clear();
        // Uses the same scope and handlers, so anything left pending, the two bumps included,
        // would be handled a second time here.
        NotesRequestInbox again(scope, handlers);
        again.attach();
        QVERIFY(handled.isEmpty());
    }

    void currentViewIsPublishedOnChange()
    {
        NotesViewNotifier view;
        int changes = 0;
        connect(&view, &NotesViewNotifier::changed, this, [&] { ++changes; });
        view.set({std::nullopt, true});
        view.set({std::nullopt, true});
        view.set({QStringLiteral("__unfiled__"), true});
        // Three calls give two signals: the second sets the same value as the first and stays
        // silent, while the third changes the folder.
        QCOMPARE(changes, 2);
        QCOMPARE(view.folderId(), QStringLiteral("__unfiled__"));
    }
};

QTEST_GUILESS_MAIN(TestNotesViewRequests)
#include "tst_notes_view_requests.moc"
