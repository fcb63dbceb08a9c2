/*
 * Formats sixteen bytes as a UUID, keeping the random source apart so that given bytes give a
 * repeatable text.
 */
#include "domain/study/models/study_request_id.h"

#include "random/secure_random.h"

namespace corvella {

QString studyRequestIdFromBytes(QByteArray bytes)
{
    if (bytes.size() != 16)
        return {};
    // Keeps the low four bits and forces the high four to 0100, so 0xFF becomes 0x4F.
    bytes[6] = char((quint8(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((quint8(bytes[8]) & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-')
           + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}

QString newStudyRequestId()
{
    return studyRequestIdFromBytes(secure_random::bytes(16));
}

} // namespace corvella
