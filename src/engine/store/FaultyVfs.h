#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// A file layer for SQLite that passes everything to the machine's own one, but can make one chosen write,
// sync or truncate fail as a full disk or a broken device would. It is how tests and tools check that a
// failed save loses nothing; the game itself never makes one.
//
// While an instance lives it is SQLite's default layer, so every connection opened meanwhile (any
// SqliteStore) goes through it; the previous default comes back when it is destroyed. Close every
// connection opened through it before destroying it. One instance at a time, used from one thread.
class FaultyVfs {
 public:
  // The calls that can be made to fail; reads, locks and the shared index are never touched.
  enum class Call { Write, Sync, Truncate };
  // How the failure reads to SQLite: a device error of the call's kind, or a full disk. Stop ends the
  // process at once, before the call is made, as a kill or a power cut would (only for a forked child:
  // it exits with StopExitCode and leaves the files as they were at that moment).
  enum class Fault { IoError, DiskFull, Stop };
  static constexpr int StopExitCode = 86;

  // Registers the layer; throws StoreError when another instance lives or SQLite refuses it.
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Fails call number `nth` (1 = the next one) counted from the last ResetCount. With `persistent`
  // every later call fails too, until Disarm: a disk that stays full.
  void Arm(std::size_t nth, Fault fault, bool persistent = false);
  void Disarm();
  // Starts counting again from zero and forgets the trace.
  void ResetCount();

  // Calls seen since the last ResetCount, whether they failed or not.
  std::size_t Calls() const;
  // How many calls were failed since the last Arm.
  std::size_t Failed() const;
  // One line per counted call, "write prefs.sqlite-wal", in order, for a test's messages.
  const std::vector<std::string>& Trace() const;

  static const char* CallName(Call call);
};

}  // namespace Engine
