/*
 * Builds fixed sample notes chosen by a kind string. whoSpokeSample sends meeting, named and
 * listening to meetingSample, which makes a note with a recording path, transcript segments and a
 * card; other kinds get a smaller note without a recording path. Ids and times are constants, so a
 * kind gives the same note on each call. An unknown kind is not rejected: it gets six people and a
 * two-voice card.
 */
#include "features/who_spoke/qml/who_spoke_samples.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

namespace {

// A meeting of three voices: Aye named by the note, Voice 2 guessed as Mya, Voice 3 short and unnamed.
Note meetingSample(const QString &kind)
{
    NoteFields fields;
    fields.id = QStringLiteral("6f1c2a52-0000-4000-8000-00000000005b");
    fields.userId = QStringLiteral("sample-user");
    fields.title = QStringLiteral("Weekly planning");
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'780'000'000'000'000);
    fields.updatedAt = fields.createdAt;
    fields.audioStoragePath = QStringLiteral("sample-user/planning.m4a");
    fields.speakers.append(NoteSpeaker{QStringLiteral("Aye Chan"), QStringLiteral("Chair"), QStringLiteral("Voice 1")});
    // Binds Voice 2 to Mya as a speaker, while the card below still carries the guess for that
    // voice.
    if (kind == QStringLiteral("named"))
        fields.speakers.append(NoteSpeaker{QStringLiteral("Mya"), std::nullopt, QStringLiteral("Voice 2")});
    // What each voice said, for the people editor's quotes.
    fields.segments = {
        NoteSegment{4000, 9000, QStringLiteral("Voice 1"), std::nullopt, QStringLiteral("Let's start with the budget for the next quarter, then the hiring plan.")},
        NoteSegment{62000, 67000, QStringLiteral("Voice 2"), std::nullopt, QStringLiteral("Thanks, Aye. The numbers look fine.")},
        NoteSegment{300000, 300400, QStringLiteral("Voice 3"), std::nullopt, QStringLiteral("Sorry, can you repeat that?")},
    };
    const QJsonObject guess{{"name", "Mya"}, {"confidence", "high"}, {"evidence", ""}};
    const bool listening = kind == QStringLiteral("listening");
    // The figures agree: 694000 + 517000 + 51000 ms is total_ms, and 694000 / 1262000 gives the
    // 0.55 share. Voice 3 falls under PeopleEditorModel's 60000 ms kLongVoiceMs, and its 400 ms
    // sample under the 1000 ms kShortestSampleMs. While listening, voices is empty but total_ms
    // and timeline stay filled.
    fields.whoSpoke = QJsonObject{
        {"status", listening ? "running" : "done"},
        {"total_ms", 1'262'000},
        {"voices", listening ? QJsonArray{} : QJsonArray{
            QJsonObject{{"label", "Voice 1"}, {"share", 0.55}, {"ms", 694'000}, {"turns", 31},
                        {"sample", QJsonObject{{"start_ms", 4000}, {"end_ms", 9000}}}},
            QJsonObject{{"label", "Voice 2"}, {"share", 0.41}, {"ms", 517'000}, {"turns", 24}, {"guess", guess},
                        {"sample", QJsonObject{{"start_ms", 62000}, {"end_ms", 67000}}}},
            QJsonObject{{"label", "Voice 3"}, {"share", 0.04}, {"ms", 51'000}, {"turns", 3},
                        {"sample", QJsonObject{{"start_ms", 300000}, {"end_ms", 300400}}}}}},
        {"timeline", QJsonArray{QJsonArray{0, 240000, 0}, QJsonArray{240000, 420000, 1}, QJsonArray{420000, 450000, 2},
                                QJsonArray{450000, 900000, 0}, QJsonArray{900000, 1240000, 1},
                                QJsonArray{1240000, 1262000, 2}}},
    };
    return Note(std::move(fields));
}

} // namespace

Note whoSpokeSample(const QString &kind)
{
    if (kind == QStringLiteral("meeting") || kind == QStringLiteral("named") || kind == QStringLiteral("listening"))
        return meetingSample(kind);
    NoteFields fields;
    fields.id = QStringLiteral("6f1c2a52-0000-4000-8000-00000000005a");
    fields.userId = QStringLiteral("sample-user");
    fields.title = QStringLiteral("Weekly planning");
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'780'000'000'000'000);
    fields.updatedAt = fields.createdAt;
    // Returns before people or a card are added, so the note has only its id, user, title and
    // times.
    if (kind == QStringLiteral("empty"))
        return Note(std::move(fields));
    // fewPeople skips the six names but still gets the card below. None of the names is bound to a
    // voice, and Mya is both a listed person and the guess.
    if (kind != QStringLiteral("fewPeople")) {
        for (const char *name : {"Aye Chan", "Mya", "Bo Bo", "Cho Zin", "Daw Khin", "Ei Phyu"})
            fields.speakers.append(NoteSpeaker{QString::fromUtf8(name), std::nullopt, std::nullopt});
    }
    const QJsonObject guess{{"name", "Mya"}, {"confidence", "high"}, {"evidence", ""}};
    // The labels go from Voice 1 to Voice 3, so a label's number is not its position in the list.
    fields.whoSpoke = QJsonObject{
        {"status", "done"},
        {"total_ms", 420000},
        {"voices", QJsonArray{QJsonObject{{"label", "Voice 1"}, {"share", 0.5}, {"ms", 210000}, {"turns", 12}},
                              QJsonObject{{"label", "Voice 3"}, {"share", 0.5}, {"ms", 210000}, {"turns", 9},
                                          {"guess", guess}}}},
    };
    return Note(std::move(fields));
}

} // namespace corvella
