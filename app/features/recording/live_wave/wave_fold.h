#pragma once

#include <QList>

#include <deque>

namespace corvella {

// The bars of the paired wave: samples (oldest first) folded two to a bar, each bar the larger of its pair
// and never below 0. Pairs are counted from the first sample pushed (pushCount says how many were), so a bar
// keeps its content while older samples leave the buffer; after an odd number of dropped samples the oldest
// remaining sample is a bar of its own.
QList<double> foldWaveSamples(const std::deque<double> &samples, int pushCount);

} // namespace corvella
