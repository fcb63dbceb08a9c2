#pragma once

#include <QString>

namespace corvella {

// The texts and figures of a translate turn as the screen shows them.
QString translateHoldLongerText();
QString translateNoWordsText();
// The text shown for an error code of a turn.
QString translateTurnErrorText(const QString &code);
// The seconds left shown from ten before the end of a turn, counting down to 1; 0 before that.
int translateSecondsLeft(double heldSeconds, int maxSeconds);
// The listening timer: minutes and seconds held, and the seconds left once they show.
QString translateTimerText(double heldSeconds, int maxSeconds);
// The height of one level bar of the given base at a level from 0 to 1.
double translateBarHeight(double base, double level);

} // namespace corvella
