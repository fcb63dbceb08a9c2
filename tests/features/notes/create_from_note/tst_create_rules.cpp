/*
 * Checks the rules for creating a document from a note: how styles are ranked and cut to a short
 * list, which earlier documents are opened again, what request a pick turns into, and which chips,
 * translation target and analytics properties go with it. Inputs are plain values made by the
 * helpers at the top, and nothing is kept between tests. The request ties the parts together: the
 * args and pick functions build a ChatDocumentArgs, which goes to a map and back, and the
 * analytics properties are read from it.
 */
#include "core/l10n/app_localizations.h"
#include "features/notes/create_from_note/create_rules.h"
#include "features/notes/create_from_note/create_sections_model.h"

#include <QTest>

using namespace corvella;
using namespace corvella::create_from_note;

using Usage = QHash<QString, int>;

namespace {

// An empty name falls back to the id. Tests that don't care about names thus get distinct ones
// that sort in the same order as the ids.
StyleItem style(const QString &id, bool custom, int sortOrder = 0, const QString &name = QString(),
                const std::optional<QString> &category = std::nullopt)
{
    StyleItem item;
    item.id = id;
    item.source = custom ? StyleSource::custom : StyleSource::styleTemplate;
    item.name = name.isEmpty() ? id : name;
    item.sortOrder = sortOrder;
    item.categoryId = category;
    return item;
}

// Keeps the order of the styles, so one comparison checks both which styles are there and how they
// are ranked.
QStringList idsOf(const QList<StyleItem> &styles)
{
    QStringList ids;
    for (const StyleItem &item : styles)
        ids.append(item.id);
    return ids;
}

// A document belongs to an action through actionKey or to a style through styleId; the tests fill
// in one of the two at most.
ChatSession session(const QString &id, const QString &kind, const std::optional<QString> &actionKey,
                    const std::optional<QString> &styleId = std::nullopt, const std::optional<QString> &title = std::nullopt,
                    const std::optional<QString> &styleName = std::nullopt)
{
    ChatSession made;
    made.id = id;
    made.kind = kind;
    made.actionKey = actionKey;
    made.styleId = styleId;
    made.title = title;
    made.styleName = styleName;
    return made;
}

// The default language NONE stands for Burmese in these tests, not for a missing language: such a
// note is translated into ENGLISH, and NONE as a target means into Burmese.
Note note(const std::optional<QString> &category, const QString &language = QStringLiteral("NONE"),
          const std::optional<QString> &dominant = std::nullopt, const std::optional<QString> &summary = std::nullopt)
{
    NoteFields fields;
    fields.id = QStringLiteral("note-1");
    fields.title = QStringLiteral("Weekly");
    fields.category = category;
    fields.language = language;
    fields.dominantLanguage = dominant;
    fields.summary = summary;
    return Note(fields);
}

const AppLocalizations &en()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

} // namespace

class TestCreateRules : public QObject
{
    Q_OBJECT

private slots:
    // Case and outer blanks don't matter, but the whole name has to match. "original" alone or
    // another name beginning with "Keep" is an ordinary style.
    void passthroughName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("passthrough");
        QTest::newRow("exact") << "keep original" << true;
        QTest::newRow("title case with blanks") << "  Keep Original " << true;
        QTest::newRow("original alone") << "original" << false;
        QTest::newRow("another style") << "Keep it short" << false;
    }
    void passthroughName()
    {
        QFETCH(QString, name);
        QFETCH(bool, passthrough);
        QCOMPARE(isPassthroughStyleName(name), passthrough);
    }

    // Each place is settled by a different key. The style used leads with 3 uses in spite of its
    // order 9. Of the others, z has order 1, and y, a and b share order 2, where Alpha comes
    // before Same. The names of a and b are equal too, so the id decides; without that last key
    // their order would hang on the input.
    void rankingByUseThenOrderThenNameThenId()
    {
        const QList<StyleItem> styles{style("b", false, 2, "Same"), style("a", false, 2, "Same"), style("z", false, 1, "Zed"),
                                      style("y", false, 2, "Alpha"), style("used", false, 9)};
        // A style that is missing from the map counts as used zero times.
        const QHash<QString, int> usage{{"used", 3}};
        QCOMPARE(idsOf(rankedStyles(styles, usage)), (QStringList{"used", "z", "y", "a", "b"}));
    }

    void sectionStyles_data()
    {
        QTest::addColumn<QList<StyleItem>>("library");
        QTest::addColumn<Usage>("usage");
        QTest::addColumn<bool>("hasOverview");
        QTest::addColumn<QStringList>("shown");
        const QList<StyleItem> sixTemplates{style("t1", false, 1), style("t2", false, 2), style("t3", false, 3),
                                            style("t4", false, 4), style("t5", false, 5), style("t6", false, 6)};
        // Five places in all: the three custom styles take theirs first and leave 5 - 3 = 2 for
        // templates, which go to t5 with 4 uses and t3 with 1. The custom ones keep their library
        // order, c2 before c1, although c1 has the lower sort order.
        QTest::newRow("three custom and six templates: custom first, then the two most used")
            << (sixTemplates + QList<StyleItem>{style("c2", true, 2), style("c1", true, 1), style("c3", true, 3)})
            << Usage{{"t5", 4}, {"t3", 1}} << true << QStringList{"c2", "c1", "c3", "t5", "t3"};
        // One custom style leaves four places, so t5 and t6 drop out. With no uses at all the
        // templates go by sort order.
        QTest::newRow("equal use falls back to sort order")
            << (sixTemplates + QList<StyleItem>{style("c1", true)}) << Usage{} << true
            << QStringList{"c1", "t1", "t2", "t3", "t4"};
        // The limit holds for custom styles as well, so c6 is cut, and the 9 uses of t1 can't win
        // a place from them.
        QTest::newRow("five custom styles leave no room for templates")
            << (sixTemplates
                + QList<StyleItem>{style("c1", true), style("c2", true), style("c3", true), style("c4", true), style("c5", true),
                                   style("c6", true)})
            << Usage{{"t1", 9}} << true << QStringList{"c1", "c2", "c3", "c4", "c5"};
        // The name is written with blanks and capitals, so the template is dropped only if it goes
        // through the same loose match as isPassthroughStyleName(). Its order 0 puts it first when
        // it is offered.
        const QList<StyleItem> withPassthrough{style("keep", false, 0, " Keep Original "), style("t1", false, 1)};
        QTest::newRow("the pass-through template is dropped for a note with an overview")
            << withPassthrough << Usage{} << true << QStringList{"t1"};
        QTest::newRow("and offered for a note without one")
            << withPassthrough << Usage{} << false << QStringList{"keep", "t1"};
        QTest::newRow("no styles") << QList<StyleItem>{} << Usage{} << false << QStringList{};
    }
    void sectionStyles()
    {
        QFETCH(QList<StyleItem>, library);
        // The Usage alias is needed for this macro: the comma in QHash<QString, int> would be
        // taken as the end of an argument.
        QFETCH(Usage, usage);
        QFETCH(bool, hasOverview);
        QFETCH(QStringList, shown);
        // Qualified because inside the class the bare name means this slot. languageChips() and
        // filterChips() need the same.
        QCOMPARE(idsOf(create_from_note::sectionStyles(library, usage, hasOverview)), shown);
    }

    void catalogueKeepsACustomPassthroughStyleAndRanksAllTogether()
    {
        const QList<StyleItem> templates{style("keep", false, 0, "keep original"), style("t1", false, 1), style("t2", false, 2)};
        const QList<StyleItem> customs{style("mine", true, 0, "Keep original"), style("c1", true, 5)};
        // The note has an overview, so the template keep goes, while the custom style mine stays
        // under the same name. Unlike in the short list, custom styles get no head start here: c1
        // leads through its 2 uses, and the rest follow by order 0, 1 and 2.
        QCOMPARE(idsOf(catalogStyles(templates, customs, {{"c1", 2}}, true)), (QStringList{"c1", "mine", "t1", "t2"}));
        // With no uses c1 falls to the end with order 5. keep and mine share order 0, and their
        // names differ only in the case of the first letter. keep is expected in front, which a
        // comparison by character code would turn round, as capitals come first there.
        QCOMPARE(idsOf(catalogStyles(templates, customs, {}, false)), (QStringList{"keep", "mine", "t1", "t2", "c1"}));
    }

    void cachedDocumentsTheMostRecentWins()
    {
        // Newest first, as the note's sessions come.
        const QList<ChatSession> sessions{session("chat", "chat", "detailed-summary"),
                                          session("newer", "document", "detailed-summary"),
                                          session("older", "document", "detailed-summary"),
                                          session("styled", "document", std::nullopt, "s1"),
                                          session("blank", "document", QString())};
        // The first document seen for a key is kept, so the order of the input decides: newer is
        // taken and older passed over. The session chat stands before both with the same key, but
        // its kind rules it out, and the empty key of blank must not make an entry.
        const QHash<QString, ChatSession> actions = cachedActions(sessions);
        QCOMPARE(actions.keys(), QStringList{"detailed-summary"});
        QCOMPARE(actions.value("detailed-summary").id, QStringLiteral("newer"));
        QCOMPARE(cachedStyles(sessions).value("s1").id, QStringLiteral("styled"));
        // Documents made from an action have no style id and must not be gathered here under an
        // empty one.
        QCOMPARE(cachedStyles(sessions).size(), 1);
    }

    void catalogueMarks_data()
    {
        QTest::addColumn<QString>("outputLanguage");
        QTest::addColumn<QString>("actionKey");
        QTest::addColumn<QString>("styleId");
        QTest::addColumn<QString>("found");
        QTest::newRow("the most recent document of the action") << "ORIGINAL" << "detailed-summary" << "" << "newer";
        QTest::newRow("by style") << "ORIGINAL" << "" << "s1" << "styled";
        // The same key finds newer when the output is ORIGINAL. With another language a match
        // would open the existing document in place of the translation that was asked for.
        QTest::newRow("none while translating") << "THAI" << "detailed-summary" << "" << "";
        QTest::newRow("no document of the action") << "ORIGINAL" << "next-steps" << "" << "";
    }
    void catalogueMarks()
    {
        QFETCH(QString, outputLanguage);
        QFETCH(QString, actionKey);
        QFETCH(QString, styleId);
        QFETCH(QString, found);
        const QList<ChatSession> documents{session("newer", "document", "detailed-summary"),
                                           session("older", "document", "detailed-summary"),
                                           session("styled", "document", std::nullopt, "s1")};
        // The columns hold plain strings, so an empty one stands for a key or style id that was
        // not given.
        const auto optional = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
        const std::optional<ChatSession> cached = cachedFor(documents, outputLanguage, optional(actionKey), optional(styleId));
        QCOMPARE(cached ? cached->id : QString(), found);
    }

    void requestBuilders_data()
    {
        QTest::addColumn<QString>("builder");
        // The whole map is compared, so absent keys count as well: a row without sessionId or
        // styleId requires that toVariantMap() leaves the key out and doesn't write an empty
        // value.
        QTest::addColumn<QVariantMap>("request");
        // The prompt is taken from the action, so the rows stay right when its wording changes,
        // while the labels are written out and checked. The dereference relies on the meeting
        // category having this action.
        const NoteAction detailed = *noteActionForKey(QStringLiteral("meeting"), QStringLiteral("detailed-summary"));
        QTest::newRow("action")
            << "action"
            << QVariantMap{{"noteId", "note-1"}, {"actionKey", "detailed-summary"}, {"actionPrompt", detailed.prompt},
                           {"actionLabel", "Detailed summary"}, {"outputLanguage", "ORIGINAL"}, {"title", "Detailed summary"}};
        QTest::newRow("style") << "style"
                               << QVariantMap{{"noteId", "note-1"}, {"styleId", "s1"}, {"styleName", "Crisp"},
                                              {"outputLanguage", "ORIGINAL"}, {"title", "Crisp"}};
        // The document's stored title takes the place of the action's own label, both as
        // actionLabel and as title. The key and the prompt still come from the action.
        QTest::newRow("cached action document")
            << "cached action"
            << QVariantMap{{"noteId", "note-1"}, {"sessionId", "doc"}, {"actionKey", "detailed-summary"},
                           {"actionPrompt", detailed.prompt}, {"actionLabel", "My summary"}, {"outputLanguage", "ORIGINAL"},
                           {"title", "My summary"}};
        // This session is titled "Rewrite", yet its style name wins. Together with the rows around
        // it this gives the order for the title: style name, stored title, the action's label,
        // then "Untitled". A cached style also carries an actionLabel, which a fresh style request
        // does not.
        QTest::newRow("cached style document: its style name labels it")
            << "cached style"
            << QVariantMap{{"noteId", "note-1"}, {"sessionId", "doc"}, {"actionLabel", "Crisp"}, {"styleId", "s1"},
                           {"styleName", "Crisp"}, {"outputLanguage", "ORIGINAL"}, {"title", "Crisp"}};
        QTest::newRow("cached action without a title: the action's label")
            << "cached untitled action"
            << QVariantMap{{"noteId", "note-1"}, {"sessionId", "doc"}, {"actionKey", "detailed-summary"},
                           {"actionPrompt", detailed.prompt}, {"actionLabel", "Detailed summary"}, {"outputLanguage", "ORIGINAL"},
                           {"title", "Detailed summary"}};
        // No action matches "gone", so there is no prompt or label to add. The key itself is still
        // passed on.
        QTest::newRow("cached document of an unknown action, untitled")
            << "cached unknown"
            << QVariantMap{{"noteId", "note-1"}, {"sessionId", "doc"}, {"actionKey", "gone"}, {"outputLanguage", "ORIGINAL"},
                           {"title", "Untitled"}};
    }
    void requestBuilders()
    {
        QFETCH(QString, builder);
        QFETCH(QVariantMap, request);
        const Note meeting = note(QStringLiteral("meeting"));
        StyleItem crisp = style("s1", false, 0, "Crisp");
        ChatDocumentArgs made;
        if (builder == "action")
            made = argsForAction(meeting, *noteActionForKey(QStringLiteral("meeting"), QStringLiteral("detailed-summary")));
        else if (builder == "style")
            made = argsForStyle(meeting, crisp);
        else if (builder == "cached action")
            made = argsForCachedDoc(en(), meeting, session("doc", "document", "detailed-summary", std::nullopt, "My summary"));
        else if (builder == "cached style")
            made = argsForCachedDoc(en(), meeting, session("doc", "document", std::nullopt, "s1", "Rewrite", "Crisp"));
        else if (builder == "cached untitled action")
            made = argsForCachedDoc(en(), meeting, session("doc", "document", "detailed-summary"));
        else
            made = argsForCachedDoc(en(), meeting, session("doc", "document", "gone"));
        // Compared in both directions: the request must write exactly the expected map, and
        // reading that map back must give an equal request, so a field that only one side knows
        // about is noticed.
        QCOMPARE(made.toVariantMap(), request);
        QCOMPARE(documentRequestFromMap(request), made);
    }

    // The fallback title comes from the localizations passed in, so the request carries it already
    // translated.
    void untitledInBurmese()
    {
        const ChatDocumentArgs made =
            argsForCachedDoc(lookupAppLocalizations(QStringLiteral("my")), note(std::nullopt), session("doc", "document", "gone"));
        QCOMPARE(made.title, std::optional<QString>(QStringLiteral("ခေါင်းစဉ်မဲ့")));
    }

    void cataloguePicksCarryTheOutputLanguageAndTheCachedSession()
    {
        const Note meeting = note(QStringLiteral("meeting"));
        const NoteAction detailed = *noteActionForKey(QStringLiteral("meeting"), QStringLiteral("detailed-summary"));
        const QList<ChatSession> documents{session("doc", "document", "detailed-summary"), session("styled", "document", std::nullopt, "s1")};
        const ChatDocumentArgs kept = pickAction(meeting, detailed, documents, QStringLiteral("ORIGINAL"));
        QCOMPARE(kept.sessionId, std::optional<QString>(QStringLiteral("doc")));
        QCOMPARE(kept.outputLanguage, QStringLiteral("ORIGINAL"));
        // NONE asks for a translation into Burmese here, so the existing document must not be
        // reused: the session id stays empty and a new document is requested, titled with the
        // action's label.
        const ChatDocumentArgs translated = pickAction(meeting, detailed, documents, QStringLiteral("NONE"));
        QCOMPARE(translated.sessionId, std::nullopt);
        QCOMPARE(translated.outputLanguage, QStringLiteral("NONE"));
        QCOMPARE(translated.title, std::optional<QString>(detailed.label));
        const ChatDocumentArgs styled = pickStyle(meeting, style("s1", false, 0, "Crisp"), documents, QStringLiteral("ORIGINAL"));
        QCOMPARE(styled.sessionId, std::optional<QString>(QStringLiteral("styled")));
        // The cached session has neither a title nor a style name, so "Crisp" can only come from
        // the style that was picked.
        QCOMPARE(styled.title, std::optional<QString>(QStringLiteral("Crisp")));
    }

    // A Burmese note goes to ENGLISH and the other notes here go to Burmese, written NONE. The
    // language code alone can't decide: the second and third rows both have ENGLISH, and only the
    // dominant language shows that the second was spoken in Burmese.
    void translateTarget_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dominant");
        QTest::addColumn<QString>("target");
        QTest::newRow("a Burmese note") << "NONE" << "" << "ENGLISH";
        QTest::newRow("spoken in Burmese with English") << "ENGLISH" << "Burmese (with English)" << "ENGLISH";
        QTest::newRow("an English note") << "ENGLISH" << "English" << "NONE";
        QTest::newRow("kept in its own language") << "ORIGINAL" << "" << "NONE";
    }
    void translateTarget()
    {
        QFETCH(QString, language);
        QFETCH(QString, dominant);
        QFETCH(QString, target);
        const std::optional<QString> spoken = dominant.isEmpty() ? std::nullopt : std::optional<QString>(dominant);
        QCOMPARE(translateTargetFor(note(std::nullopt, language, spoken)), target);
    }

    void languageChips_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("pickerChipInFront");
        // These seven chips are expected in this order in every row, whatever is picked. THAI is
        // therefore selected in its own place and is not moved to the front.
        const QStringList featured{"NONE", "ENGLISH", "JAPANESE", "KOREAN", "THAI", "CHINESE", "VIETNAMESE"};
        QTest::newRow("THAI picked: the featured chip, no new one") << "THAI" << "THAI" << featured << "THAI" << false;
        // ARABIC is not among the featured codes, so it gets a chip of its own in front, eight in
        // all. Without that chip nothing in the row would show as selected.
        QTest::newRow("ARABIC picked: a selected chip in front")
            << "ARABIC" << "ARABIC" << (QStringList{"ARABIC"} + featured) << "ARABIC" << true;
        QTest::newRow("Burmese target") << "NONE" << "NONE" << featured << "NONE" << false;
    }
    void languageChips()
    {
        QFETCH(QString, target);
        QFETCH(QString, output);
        QFETCH(QStringList, codes);
        QFETCH(QString, selected);
        QFETCH(bool, pickerChipInFront);
        const QList<LanguageChip> chips = create_from_note::languageChips(target, output);
        QStringList made;
        QStringList madeSelected;
        for (const LanguageChip &chip : chips) {
            made.append(chip.code);
            if (chip.selected)
                madeSelected.append(chip.code);
        }
        QCOMPARE(made, codes);
        // Comparing with a list of one also rules out a second selected chip.
        QCOMPARE(madeSelected, QStringList{selected});
        // Only an added chip opens the picker; a featured one in first place must not. first()
        // needs a list that isn't empty, which the comparison of the codes above has already made
        // sure of.
        QCOMPARE(chips.first().opensPicker, pickerChipInFront);
    }

    void filterChips_data()
    {
        QTest::addColumn<QList<StyleItem>>("styles");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("shown");
        const QList<StyleItem> templates{style("t1", false, 0, "", "work"), style("t2", false, 0, "", "school")};
        // The empty id is the chip for all styles, and it is the selected one when no filter is
        // set.
        QTest::newRow("templates only: no My styles; categories that hold a style, by sort order")
            << templates << "" << QStringList{"", "school", "work"} << QStringList{"All", "School", "Work"} << ""
            << QStringList{"t1", "t2"};
        // The custom style has no category, so it adds the "MINE" chip and no category chip. With
        // that filter on, both templates are hidden.
        QTest::newRow("a custom style brings My styles")
            << (templates + QList<StyleItem>{style("c1", true)}) << "MINE" << QStringList{"", "MINE", "school", "work"}
            << QStringList{"All", "My styles", "School", "Work"} << "MINE" << QStringList{"c1"};
        QTest::newRow("a category keeps its templates") << templates << "work" << QStringList{"", "school", "work"}
                                                        << QStringList{"All", "School", "Work"} << "work" << QStringList{"t1"};
    }
    void filterChips()
    {
        QFETCH(QList<StyleItem>, styles);
        QFETCH(QString, filter);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, labels);
        QFETCH(QString, selected);
        QFETCH(QStringList, shown);
        // The order of this list is not the order of the chips: School with 1 comes before Work
        // with 5. Empty has the lowest number and would stand ahead of both if categories without
        // a style were not left out.
        const QList<StyleCategory> categories{{"empty", "Empty", 0}, {"work", "Work", 5}, {"school", "School", 1}};
        QStringList madeIds;
        QStringList madeLabels;
        QStringList madeSelected;
        for (const FilterChip &chip : create_from_note::filterChips(en(), styles, categories, filter)) {
            madeIds.append(chip.id);
            madeLabels.append(chip.label);
            if (chip.selected)
                madeSelected.append(chip.id);
        }
        QCOMPARE(madeIds, ids);
        QCOMPARE(madeLabels, labels);
        QCOMPARE(madeSelected, QStringList{selected});
        // The chip ids double as filter values, so the chips and the filtered list are checked
        // with the same string and have to agree on its meaning.
        QCOMPARE(idsOf(filteredStyles(styles, filter)), shown);
    }

    // A session id is what makes a request count as cached. The key is the action key or the style
    // id, with kind telling which, so the two can share one property. The surface is passed
    // through from the caller.
    void analytics_data()
    {
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QVariantMap>("properties");
        QTest::newRow("a cached action under the summary")
            << QVariantMap{{"noteId", "n"}, {"sessionId", "doc"}, {"actionKey", "detailed-summary"}, {"outputLanguage", "ORIGINAL"}}
            << QVariantMap{{"kind", "action"}, {"key", "detailed-summary"}, {"cached", true}, {"surface", "summary"}};
        QTest::newRow("an uncached style")
            << QVariantMap{{"noteId", "n"}, {"styleId", "s1"}, {"styleName", "Crisp"}, {"outputLanguage", "ORIGINAL"}}
            << QVariantMap{{"kind", "style"}, {"key", "s1"}, {"cached", false}, {"surface", "summary"}};
        // With neither key the event still has all four properties: the kind falls back to
        // "action" and the key is an empty string instead of being absent.
        QTest::newRow("neither key") << QVariantMap{{"noteId", "n"}, {"outputLanguage", "ORIGINAL"}}
                                     << QVariantMap{{"kind", "action"}, {"key", ""}, {"cached", false}, {"surface", "summary"}};
    }
    void analytics()
    {
        QFETCH(QVariantMap, request);
        QFETCH(QVariantMap, properties);
        QCOMPARE(quickActionEventProperties(documentRequestFromMap(request), QStringLiteral("summary")), properties);
    }
};

QTEST_MAIN(TestCreateRules)
#include "tst_create_rules.moc"
