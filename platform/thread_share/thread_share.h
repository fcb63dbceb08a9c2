#pragma once

namespace corvella {

// A thread's share of a processor that other threads of the program also want.
namespace thread_share {

// How far a background thread's nice value is raised. Linux's scheduler weighs a thread ten steps nicer at about a
// tenth of an ordinary one while both want the processor, and leaves it the whole processor when nothing else does.
inline constexpr int kBackgroundNiceStep = 10;

// Lets the calling thread yield to the program's other threads (the event loop that draws the frames above all)
// whenever they share a processor, without slowing it where the processor is free: on Linux its own nice value is
// raised by kBackgroundNiceStep, at most to 19, once per thread; elsewhere nothing changes. Without privilege a
// raised nice value cannot be lowered again, so this is for a thread of the caller's own that does nothing but
// such work until it ends, never for a shared pool's. True when the thread's share is lowered.
bool lowerCallingThread();

// The calling thread's nice value on Linux; 0 elsewhere.
int callingThreadNice();

} // namespace thread_share

} // namespace corvella
