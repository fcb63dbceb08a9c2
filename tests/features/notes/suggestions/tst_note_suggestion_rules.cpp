/*
 * Checks the rules that turn a note's suggestions into what is shown and opened, using values
 * built in memory, with no server and no QML. The rules form a chain: the note and the surface
 * decide the lead tiles, these affect which suggestions remain, and a tapped one is matched to an
 * existing chat or turned into a request for a document. Small builders make the inputs, and data
 * tables pair them with the expected results. Many rules turn on whether an optional text is
 * missing or merely empty, so the rows keep the two apart.
 */
#include "domain/notes/data/note_prompts.h"
#include "features/notes/suggestions/note_suggestion_rules.h"
#include "optional_text_metatype.h"
#include "chat_session_metatype.h"

#include <QTest>

using namespace corvella;

// QVariant must know these types before the addColumn and QFETCH calls below can be compiled with
// them, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(corvella::NoteSuggestion)
Q_DECLARE_METATYPE(std::optional<corvella::ChatDocumentArgs>)
Q_DECLARE_METATYPE(std::optional<corvella::ChatSession>)

namespace {

// The result holds a value even for "", which makes text("") an empty text and {} a missing one.
std::optional<QString> text(const char *value)
{
    return QString::fromUtf8(value);
}

// The other fields stay unset, so a row sets just those its rule depends on.
NoteSuggestion suggestion(const QString &kind, const QString &key)
{
    NoteSuggestion made;
    made.kind = kind;
    made.key = key;
    return made;
}

// The prompt comes before the label. Both have the same type, so swapping them compiles and
// quietly tests something else.
NoteSuggestion ask(const QString &key, std::optional<QString> prompt, std::optional<QString> label)
{
    NoteSuggestion made = suggestion(QStringLiteral("ask"), key);
    made.prompt = std::move(prompt);
    made.label = std::move(label);
    return made;
}

NoteSuggestion rewrite(const QString &key, std::optional<QString> styleId, std::optional<QString> styleName = {})
{
    NoteSuggestion made = suggestion(QStringLiteral("rewrite"), key);
    made.styleId = std::move(styleId);
    made.styleName = std::move(styleName);
    return made;
}

// The kind and the document fields keep their defaults, which is what sets a chat apart from a
// document here.
ChatSession chat(const QString &id, std::optional<QString> title)
{
    ChatSession made;
    made.id = id;
    made.title = std::move(title);
    return made;
}

// An action's document has an action key and a rewrite's has a style id: document("d2", {},
// text("style-9")) is one of the second sort.
ChatSession document(const QString &id, std::optional<QString> actionKey, std::optional<QString> styleId,
                     std::optional<QString> styleName = {}, std::optional<QString> title = {})
{
    ChatSession made;
    made.id = id;
    made.kind = QStringLiteral("document");
    made.actionKey = std::move(actionKey);
    made.styleId = std::move(styleId);
    made.styleName = std::move(styleName);
    made.title = std::move(title);
    return made;
}

// The id "n1" is the one the expected document requests carry as their noteId. Without arguments
// the note has neither a category nor a speaker analysis.
Note note(std::optional<QString> category = {}, std::optional<QJsonObject> whoSpoke = {})
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.title = QStringLiteral("Weekly sync");
    fields.category = std::move(category);
    fields.whoSpoke = std::move(whoSpoke);
    return Note(std::move(fields));
}

// Keeps order and repeats, so comparing keys also checks that filtering doesn't rearrange the
// suggestions.
QStringList keysOf(const QList<NoteSuggestion> &items)
{
    QStringList keys;
    for (const NoteSuggestion &item : items)
        keys.append(item.key);
    return keys;
}

} // namespace

class TestNoteSuggestionRules : public QObject
{
    Q_OBJECT

private slots:
    void whatEachSurfaceShows_data()
    {
        QTest::addColumn<std::optional<QString>>("category");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("hideAsk");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("study");

        QTest::newRow("note page: everything") << std::optional<QString>() << "simple" << false
                                               << QStringList{"q1", "summary-doc", "quiz-me", "formal"} << false;
        // With the study tiles leading, quiz-me is dropped from the list, and the question q1
        // stays because hideAsk is false.
        QTest::newRow("lecture on the note page: no quiz-me, study tiles lead")
            << text("lecture") << "simple" << false << QStringList{"q1", "summary-doc", "formal"} << true;
        QTest::newRow("lecture in the summary view") << text("lecture") << "summary" << false
                                                     << QStringList{"q1", "summary-doc", "formal"} << true;
        // The same category gives no study tiles on this surface, so quiz-me has to stay. The
        // question goes because of hideAsk, not because of the surface.
        QTest::newRow("lecture on the chat sheet keeps quiz-me, drops questions")
            << text("lecture") << "chat_sheet" << true << QStringList{"summary-doc", "quiz-me", "formal"} << false;
        // Run on the note page with a category other than lecture, to show that hideAsk takes out
        // questions and nothing else.
        QTest::newRow("hideAsk alone") << text("meeting") << "simple" << true << QStringList{"summary-doc", "quiz-me", "formal"} << false;
    }
    void whatEachSurfaceShows()
    {
        QFETCH(std::optional<QString>, category);
        QFETCH(QString, surface);
        QFETCH(bool, hideAsk);
        // One list serves every row, so the rows differ just in category, surface and hideAsk. It
        // has a question, an ordinary action, quiz-me and a rewrite.
        const QList<NoteSuggestion> items{ask("q1", text("What was decided?"), {}), suggestion("action", "summary-doc"),
                                          suggestion("action", "quiz-me"), rewrite("formal", text("style-1"))};
        // The study result is passed on to the filter, so a row tests the two rules together: a
        // wrong lead tile would also give a wrong list.
        const SuggestionLeadTiles leads = suggestionLeadTiles(note(category), surface);
        QTEST(leads.study, "study");
        QTEST(keysOf(filterSuggestions(items, hideAsk, leads.study)), "shown");
    }

    void onlyQuestionsOnTheChatSheetLeaveNothing()
    {
        // The second question has a label and no prompt, and is still hidden, since the kind
        // decides and not the texts.
        const QList<NoteSuggestion> items{ask("q1", text("Who?"), {}), ask("q2", {}, text("When?"))};
        QVERIFY(filterSuggestions(items, true, false).isEmpty());
    }

    // A queued or running analysis already gives the tile on the note's own views, while a failed
    // or missing one doesn't. The finished one is asked about on the chat sheet, where the tile
    // isn't shown.
    void theWhoSpokeTileLeadsWhileItsAnalysisExists_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("who");
        QTest::newRow("queued") << "queued" << "simple" << true;
        QTest::newRow("running, summary") << "running" << "summary" << true;
        QTest::newRow("done, chat sheet") << "done" << "chat_sheet" << false;
        QTest::newRow("failed") << "failed" << "simple" << false;
        QTest::newRow("none") << "" << "simple" << false;
    }
    void theWhoSpokeTileLeadsWhileItsAnalysisExists()
    {
        QFETCH(QString, status);
        QFETCH(QString, surface);
        std::optional<QJsonObject> whoSpoke;
        // An empty status leaves the analysis unset, so the last row tests a note without one and
        // not an analysis with an empty status.
        if (!status.isEmpty())
            whoSpoke = QJsonObject{{QStringLiteral("status"), status}};
        QTEST(suggestionLeadTiles(note({}, whoSpoke), surface).who, "who");
    }

    // An empty sessionId means that no chat may be found. The sessions are the same for every row
    // and are listed in the test function.
    void theExistingChatOfASuggestion_data()
    {
        QTest::addColumn<NoteSuggestion>("item");
        QTest::addColumn<QString>("sessionId");

        // The title of c2 has spaces around it and still matches. The label would have led to c3,
        // so this also shows that the prompt is tried first.
        QTest::newRow("question by prompt, trimmed") << ask("q", text("What was decided?"), text("Decisions")) << "c2";
        QTest::newRow("question by label when there is no prompt") << ask("q", {}, text("Decisions")) << "c3";
        // The prompt is present though empty, so the label isn't tried. Falling back to it would
        // find c3.
        QTest::newRow("an empty prompt still wins over the label") << ask("q", text(""), text("Decisions")) << "";
        // The document d0 has exactly this title, but questions are looked up among chats and not
        // documents.
        QTest::newRow("question never matches a document's title") << ask("q", text("Minutes"), {}) << "";
        QTest::newRow("action by its key") << suggestion("action", "minutes") << "d1";
        QTest::newRow("rewrite by its style id") << rewrite("formal", text("style-9")) << "d2";
        // Documents d0 and d1 have no style id either. Comparing two missing ids as equal would
        // wrongly return d0.
        QTest::newRow("rewrite without a style id") << rewrite("formal", {}) << "";
        // Document d1 has the action key "minutes", so the unknown kind is the one thing that
        // prevents a match.
        QTest::newRow("another kind never matches") << suggestion("translate", "minutes") << "";
        QTest::newRow("action without a document") << suggestion("action", "email") << "";
    }
    void theExistingChatOfASuggestion()
    {
        QFETCH(NoteSuggestion, item);
        // The untitled c1 comes first, so the search has to get past a chat with no title to
        // compare.
        const QList<ChatSession> sessions{chat("c1", {}),
                                          chat("c2", text("  What was decided? ")),
                                          chat("c3", text("Decisions")),
                                          document("d0", {}, {}, {}, text("Minutes")),
                                          document("d1", text("minutes"), {}),
                                          document("d2", {}, text("style-9"))};
        const std::optional<ChatSession> found = cachedFor(item, sessions);
        QTEST(found ? found->id : QString(), "sessionId");
    }

    void labelsAndIcons_data()
    {
        QTest::addColumn<NoteSuggestion>("item");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");

        NoteSuggestion labelled = suggestion("action", "unknown-key");
        // The tags must come through unchanged, neither removed nor escaped.
        labelled.label = QStringLiteral("<b>Plain</b> label");
        QTest::newRow("the server's label, as it came") << labelled << "<b>Plain</b> label" << "sparkle";
        NoteSuggestion styled = rewrite("formal", text("s1"), text("Formal"));
        // The label is present but empty, and the style name takes its place. An empty label
        // therefore counts as none, unlike an empty prompt in the search for a chat.
        styled.label = QString();
        QTest::newRow("rewrite without a label: the style name") << styled << "Formal" << "magic-wand";
        QTest::newRow("unknown key without a label or style: the key") << suggestion("action", "odd-key") << "odd-key" << "sparkle";
        NoteSuggestion translated = suggestion("action", "odd-key");
        // The language changes the icon from "sparkle" to "translate" and leaves the label as the
        // key.
        translated.language = QStringLiteral("my");
        QTest::newRow("a suggestion with a language") << translated << "odd-key" << "translate";
        QTest::newRow("question") << ask("q", text("Why?"), text("Why")) << "Why" << "question";
    }
    void labelsAndIcons()
    {
        QFETCH(NoteSuggestion, item);
        QTEST(suggestionLabel(item, std::nullopt), "label");
        QTEST(suggestionIcon(item, std::nullopt), "icon");
    }

    // The expected label and icon are looked up and not written out, so rewording the action
    // doesn't break the test. What is checked is that both functions use the known action's entry
    // when the suggestion brings no label.
    void aKnownActionGivesItsLabelAndIcon()
    {
        const NoteSuggestion item = suggestion("action", "quiz-me");
        const std::optional<NoteAction> action = noteActionForKey(std::nullopt, item.key);
        QVERIFY(action);
        QCOMPARE(suggestionLabel(item, std::nullopt), action->label);
        QCOMPARE(suggestionIcon(item, std::nullopt), action->icon);
    }

    void eachDistinctDisplayIsLoggedOncePerRun()
    {
        const QString first = suggestionDisplayKey("n-log", "simple", {"a", "b"});
        QCOMPARE(first, QStringLiteral("n-log|simple|a,b"));
        // Asking is also what records the key, so the same question gives true once and false
        // afterwards. The record outlasts a test function, which is why the note ids here are used
        // nowhere else in these tests.
        QVERIFY(firstShowingOf(first));
        // The key is built anew, so it is recognised by its content: the note, the surface and the
        // suggestion keys in order.
        QVERIFY(!firstShowingOf(suggestionDisplayKey("n-log", "simple", {"a", "b"})));
        // Another order, another surface or another note is another display.
        QVERIFY(firstShowingOf(suggestionDisplayKey("n-log", "simple", {"b", "a"})));
        QVERIFY(firstShowingOf(suggestionDisplayKey("n-log", "summary", {"a", "b"})));
        QVERIFY(firstShowingOf(suggestionDisplayKey("n-log-2", "simple", {"a", "b"})));
    }

    // The columns are the tapped suggestion, the document it may already have, and the request to
    // expect. An empty expected value means that the tap asks for nothing.
    void theDocumentATapAsksFor_data()
    {
        QTest::addColumn<NoteSuggestion>("item");
        QTest::addColumn<std::optional<ChatSession>>("session");
        QTest::addColumn<std::optional<ChatDocumentArgs>>("expected");

        // Named so that it has the column's exact type. A bare std::nullopt has a type of its own
        // and wouldn't fit the column.
        const std::optional<ChatSession> none;
        {
            // A new rewrite passes on the output language, and its style name becomes the title as
            // well.
            NoteSuggestion item = rewrite("formal", text("style-1"), text("Formal"));
            item.outputLanguage = QStringLiteral("my");
            ChatDocumentArgs args;
            args.noteId = "n1";
            args.styleId = "style-1";
            args.styleName = "Formal";
            args.title = "Formal";
            args.outputLanguage = "my";
            QTest::newRow("rewrite, new") << item << none << std::optional(args);
        }
        {
            NoteSuggestion item = rewrite("formal", text("style-1"));
            // The label fills both the style name and the title. No output language is set on the
            // suggestion, so the request has none either.
            item.label = QStringLiteral("Make it formal");
            ChatDocumentArgs args;
            args.noteId = "n1";
            args.styleId = "style-1";
            args.styleName = "Make it formal";
            args.title = "Make it formal";
            QTest::newRow("rewrite without a style name: the label, ORIGINAL") << item << none << std::optional(args);
        }
        // Without a style id there is nothing to tell which rewrite is wanted, so the style name
        // or label can't make up for it.
        QTest::newRow("rewrite without a style id: nothing") << rewrite("formal", {}) << none << std::optional<ChatDocumentArgs>();
        {
            NoteSuggestion item = suggestion("action", "email");
            item.label = QStringLiteral("Follow-up email");
            item.prompt = QStringLiteral("Write the email.");
            // Both languages are set and differ, so the row shows which one wins: the request gets
            // "en" and not "my".
            item.language = QStringLiteral("en");
            item.outputLanguage = QStringLiteral("my");
            ChatDocumentArgs args;
            args.noteId = "n1";
            args.actionKey = "email";
            args.actionPrompt = "Write the email.";
            args.actionLabel = "Follow-up email";
            args.title = "Follow-up email";
            args.outputLanguage = "en";
            QTest::newRow("action, new: its language before the output language") << item << none << std::optional(args);
        }
        {
            const NoteSuggestion item = suggestion("action", "quiz-me");
            // The prompt, the label and the title are all taken from the known action, since the
            // suggestion has just its key. The lookup is dereferenced unchecked, so "quiz-me" must
            // remain a known key.
            const NoteAction action = *noteActionForKey(std::nullopt, QStringLiteral("quiz-me"));
            ChatDocumentArgs args;
            args.noteId = "n1";
            args.actionKey = "quiz-me";
            args.actionPrompt = action.prompt;
            args.actionLabel = action.label;
            args.title = action.label;
            QTest::newRow("action without a prompt: the known action's") << item << none << std::optional(args);
        }
        // The key isn't a known action and the suggestion has no prompt, so there is nothing to
        // send.
        QTest::newRow("action with no prompt anywhere: nothing") << suggestion("action", "odd") << none << std::optional<ChatDocumentArgs>();
        {
            // The saved document's style name wins over both "Formal" and "Formal version", and
            // also fills the action label, which a new rewrite leaves unset. The output language
            // "my" is dropped when the document is reopened.
            NoteSuggestion item = rewrite("formal", text("style-1"), text("Formal"));
            item.outputLanguage = QStringLiteral("my");
            item.label = QStringLiteral("Formal version");
            ChatDocumentArgs args;
            args.noteId = "n1";
            args.sessionId = "d2";
            args.styleId = "style-1";
            args.styleName = "Formal (saved)";
            args.actionLabel = "Formal (saved)";
            args.title = "Formal (saved)";
            QTest::newRow("rewrite with its document: reopened in ORIGINAL")
                << item << std::optional(document("d2", {}, text("style-1"), text("Formal (saved)"))) << std::optional(args);
        }
        {
            // The three texts have different sources: the prompt comes from the known action, the
            // label from the suggestion and the title from the saved document.
            NoteSuggestion item = suggestion("action", "next-steps");
            item.label = QStringLiteral("Next steps");
            ChatDocumentArgs args;
            args.noteId = "n1";
            args.sessionId = "d1";
            args.actionKey = "next-steps";
            args.actionPrompt = noteActionForKey(std::nullopt, QStringLiteral("next-steps"))->prompt;
            args.actionLabel = "Next steps";
            args.title = "Steps draft";
            QTest::newRow("action with its document: the known prompt, the document's title")
                << item << std::optional(document("d1", text("next-steps"), {}, {}, text("Steps draft"))) << std::optional(args);
        }
    }
    void theDocumentATapAsksFor()
    {
        QFETCH(NoteSuggestion, item);
        QFETCH(std::optional<ChatSession>, session);
        QFETCH(std::optional<ChatDocumentArgs>, expected);
        const std::optional<ChatDocumentArgs> request = suggestionDocumentRequest(item, session, note());
        // Compared first because a failed QCOMPARE leaves the function. Past this line a request
        // means an expected value too, so dereferencing both is sound.
        QCOMPARE(request.has_value(), expected.has_value());
        if (request)
            QCOMPARE(request->toVariantMap(), expected->toVariantMap());
    }

    void theQuestionsForTheChatsOwnList()
    {
        // No suggestions loaded gives an empty list, the same as having none to offer.
        QVERIFY(suggestionAskPrompts(std::nullopt).isEmpty());
        NoteSuggestions suggestions;
        // Five suggestions leave three prompts. The action is left out, q2 uses its label as the
        // prompt, q3 stays because its empty prompt is present, and q4 is dropped for having
        // neither text.
        suggestions.items = {ask("q1", text("What was decided?"), text("Decisions")), suggestion("action", "email"),
                             ask("q2", {}, text("Who spoke most?")), ask("q3", text(""), {}), ask("q4", {}, {})};
        const QList<SuggestedPrompt> prompts = suggestionAskPrompts(suggestions);
        // After the kind come the label and then the text to send. For q1 they differ, while q2
        // has its label in both places.
        const QList<SuggestedPrompt> expected{{"question", "Decisions", "What was decided?"},
                                              {"question", "Who spoke most?", "Who spoke most?"},
                                              {"question", "", ""}};
        QCOMPARE(prompts, expected);
    }
};

// Supplies the main function, which runs the private slots above and pairs each one with the _data
// slot of the same name where there is one.
QTEST_MAIN(TestNoteSuggestionRules)
#include "tst_note_suggestion_rules.moc"
