// Clocks a run measures itself by: the calling thread's processor time, and the seconds
// since the process began (its start as the system recorded it, so the loading of the
// program and its libraries counts too).
//
//   const double cpu0 = engine::threadCpuSeconds();
//   frame();
//   cpuTimes.add(engine::threadCpuSeconds() - cpu0);
//   report("first_frame", engine::secondsSinceProcessStart());
#pragma once

namespace engine {

double threadCpuSeconds();
// Seconds since the process started, to the system's tick (a hundredth of a second here);
// none (negative) when the system does not say.
double secondsSinceProcessStart();

}  // namespace engine
