#include "features/who_spoke/qml/who_spoke_samples.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

Note whoSpokeSample(const QString &kind)
{
    NoteFields fields;
    fields.id = QStringLiteral("6f1c2a52-0000-4000-8000-00000000005a");
    fields.userId = QStringLiteral("sample-user");
    fields.title = QStringLiteral("Weekly planning");
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'780'000'000'000'000);
    fields.updatedAt = fields.createdAt;
    if (kind != QStringLiteral("fewPeople")) {
        for (const char *name : {"Aye Chan", "Mya", "Bo Bo", "Cho Zin", "Daw Khin", "Ei Phyu"})
            fields.speakers.append(NoteSpeaker{QString::fromUtf8(name), std::nullopt, std::nullopt});
    }
    const QJsonObject guess{{"name", "Mya"}, {"confidence", "high"}, {"evidence", ""}};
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
