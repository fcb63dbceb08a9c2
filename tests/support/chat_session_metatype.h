// The metatype of a chat session, which the note's AI tests pass through their _data() tables. Declared once here,
// since the tests of one area are compiled in batches.
#pragma once

#include "domain/chat/models/chat_session.h"

#include <QMetaType>

Q_DECLARE_METATYPE(corvella::ChatSession)
