#pragma once

#include <QByteArray>
#include <QString>

namespace corvella {

// The id of one making request, so that a request sent again makes no second set: a random version-4 UUID
// (16 bytes of the system's secure source) in lower case, groups 8-4-4-4-12. Each call makes a new one.
QString newStudyRequestId();

// The UUID text of 16 bytes with the version (4) and variant (10xx) bits set; other lengths give empty text.
QString studyRequestIdFromBytes(QByteArray bytes);

} // namespace corvella
