#pragma once
// What the operating system knows of this process, for the frame-rate report:
// how long ago it started and how much memory it keeps resident.
namespace app {

struct ProcessStats {
  // Milliseconds since the process was started (by the kernel's clock, so
  // the loading of shared libraries before main counts); 10 ms resolution.
  static double MsSinceStart();
  // Resident memory now and at its peak, in MB (2^20 bytes); 0 where unknown.
  static double PeakResidentMb();
  // Processor time used so far, in ms: by every thread of the process, and
  // by the calling thread alone.
  static double ProcessCpuMs();
  static double ThreadCpuMs();
};

}  // namespace app
