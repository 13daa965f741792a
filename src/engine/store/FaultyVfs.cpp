/*
 * Wraps SQLite's default file layer in one that forwards to it, counting and tracing writes, syncs
 * and truncates and failing the armed ones. The constructor fills two callback tables in a State,
 * one for the layer and one for its open files, and registers it as the default. Open has the real
 * layer open its file behind our header and gives SQLite our methods, so later calls on that file
 * arrive here. Write, Sync and Truncate ask Decide first; the rest forward directly. Callbacks and
 * class methods share `live`, which must outlast every file opened through it.
 */
#include "engine/store/FaultyVfs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/store/StoreError.h"

namespace Engine {

namespace {

constexpr const char* VfsName = "vexlar-faulty";

// Lives on the heap at a fixed address, because SQLite keeps pointers to `vfs` and `methods` while
// the layer is registered.
struct State {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  sqlite3_io_methods methods{};
  std::size_t calls = 0;
  std::size_t failed = 0;
  std::optional<std::size_t> armedAt;
  FaultyVfs::Fault fault = FaultyVfs::Fault::IoError;
  bool persistent = false;
  std::vector<std::string> trace;
};

// The live instance's state; the C callbacks have no other way to reach it.
State* live = nullptr;

// SQLite allocates szOsFile bytes per open file: this header, then the real layer's file right after it.
struct FaultyFile {
  // Must stay first: SQLite passes a pointer to this member, and Of casts it back to the whole
  // header.
  sqlite3_file base;
  sqlite3_file* real;
  char name[64];  // the file's last path part, for the trace
};

FaultyFile* Of(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real; }

// Counts the call and says what it returns: SQLITE_OK to let it through, else the error to fail it with.
int Decide(sqlite3_file* file, FaultyVfs::Call call) {
  State& state = *live;
  ++state.calls;
  state.trace.push_back(std::string(FaultyVfs::CallName(call)) + " " + Of(file)->name);
  // With armedAt 3, call 3 fails and call 4 passes, unless `persistent` is set, when 4 and later
  // fail too. A count already past armedAt matches only when persistent.
  const bool fail = state.armedAt && (state.calls == *state.armedAt || (state.persistent && state.calls > *state.armedAt));
  if (!fail) return SQLITE_OK;
  ++state.failed;
  // Runs no destructors or exit handlers, so nothing gets to roll back or flush before the process
  // ends.
  if (state.fault == FaultyVfs::Fault::Stop) std::_Exit(FaultyVfs::StopExitCode);
  if (state.fault == FaultyVfs::Fault::DiskFull) return SQLITE_FULL;
  switch (call) {
    case FaultyVfs::Call::Write: return SQLITE_IOERR_WRITE;
    case FaultyVfs::Call::Sync: return SQLITE_IOERR_FSYNC;
    case FaultyVfs::Call::Truncate: return SQLITE_IOERR_TRUNCATE;
  }
  return SQLITE_IOERR;
}

int Close(sqlite3_file* file) {
  sqlite3_file* real = Real(file);
  const int code = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
  file->pMethods = nullptr;
  return code;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // A failed 4096-byte write still puts its first 2048 bytes in the file; a one-byte write leaves
  // nothing. The half write's own result is dropped, since the call returns the chosen error
  // either way.
  const int code = Decide(file, FaultyVfs::Call::Write);
  if (code == SQLITE_OK) return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
  // A failing device or a full disk often writes part of the block first; the rest of SQLite must cope.
  if (amount > 1) Real(file)->pMethods->xWrite(Real(file), buffer, amount / 2, offset);
  return code;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  const int code = Decide(file, FaultyVfs::Call::Truncate);
  return code == SQLITE_OK ? Real(file)->pMethods->xTruncate(Real(file), size) : code;
}

int Sync(sqlite3_file* file, int flags) {
  const int code = Decide(file, FaultyVfs::Call::Sync);
  return code == SQLITE_OK ? Real(file)->pMethods->xSync(Real(file), flags) : code;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
  return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// The shared index and memory-mapped reads exist only from the real layer's version 2 and 3.
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  // Our own table claims version 3 whatever the real one has, so SQLite may call these even when
  // the real table lacks them; each checks the version before touching the member.
  const sqlite3_io_methods* m = Real(file)->pMethods;
  return m->iVersion >= 2 ? m->xShmMap(Real(file), page, size, extend, out) : SQLITE_IOERR_SHMMAP;
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  const sqlite3_io_methods* m = Real(file)->pMethods;
  return m->iVersion >= 2 ? m->xShmLock(Real(file), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void ShmBarrier(sqlite3_file* file) {
  const sqlite3_io_methods* m = Real(file)->pMethods;
  if (m->iVersion >= 2) m->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  const sqlite3_io_methods* m = Real(file)->pMethods;
  return m->iVersion >= 2 ? m->xShmUnmap(Real(file), deleteFlag) : SQLITE_OK;
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  const sqlite3_io_methods* m = Real(file)->pMethods;
  // Otherwise a null page with SQLITE_OK tells SQLite that nothing is mapped, and it reads through
  // xRead instead.
  if (m->iVersion >= 3) return m->xFetch(Real(file), offset, amount, out);
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  const sqlite3_io_methods* m = Real(file)->pMethods;
  return m->iVersion >= 3 ? m->xUnfetch(Real(file), offset, page) : SQLITE_OK;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FaultyFile* faulty = Of(file);
  // Both method pointers are cleared before the real open, so a failure that sets neither leaves
  // nothing for SQLite to close.
  faulty->base.pMethods = nullptr;
  faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
  faulty->real->pMethods = nullptr;
  const char* shown = name != nullptr ? name : "(temporary)";
  // Turns "/saves/prefs.sqlite-wal" into "prefs.sqlite-wal"; a name without a slash stays whole.
  if (const char* slash = std::strrchr(shown, '/')) shown = slash + 1;
  std::strncpy(faulty->name, shown, sizeof faulty->name - 1);
  // strncpy adds no terminator when the name fills the space, so at most 63 bytes are kept and the
  // last is zero.
  faulty->name[sizeof faulty->name - 1] = '\0';
  const int code = live->real->xOpen(live->real, name, faulty->real, flags, outFlags);
  // SQLite closes a file whose methods are set even when the open failed, so ours must be set then too.
  if (faulty->real->pMethods != nullptr) faulty->base.pMethods = &live->methods;
  return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return live->real->xDelete(live->real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return live->real->xAccess(live->real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return live->real->xFullPathname(live->real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return live->real->xDlOpen(live->real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { live->real->xDlError(live->real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return live->real->xDlSym(live->real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { live->real->xDlClose(live->real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return live->real->xRandomness(live->real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return live->real->xSleep(live->real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return live->real->xCurrentTime(live->real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return live->real->xGetLastError(live->real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return live->real->xCurrentTimeInt64(live->real, out);
}

}  // namespace

FaultyVfs::FaultyVfs() {
  if (live != nullptr) throw StoreError("a faulty file layer is already installed");
  if (sqlite3_initialize() != SQLITE_OK) throw StoreError("SQLite could not be initialised");
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  // A second layer of ours would forward to itself.
  if (real == nullptr || std::strcmp(real->zName, VfsName) == 0) throw StoreError("no file layer to wrap");
  auto state = std::make_unique<State>();
  state->real = real;
  sqlite3_vfs& vfs = state->vfs;
  // Version 2 at most: the system-call overrides of version 3 are the real layer's business.
  vfs.iVersion = real->iVersion >= 2 ? 2 : 1;
  // With an 80-byte header and a real layer asking for 120, SQLite reserves 200 bytes for each
  // file.
  vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = VfsName;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xDlOpen = DlOpen;
  vfs.xDlError = DlError;
  vfs.xDlSym = DlSym;
  vfs.xDlClose = DlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  // The real layer has this member only from version 2 on; under version 1 SQLite uses
  // xCurrentTime.
  vfs.xCurrentTimeInt64 = real->iVersion >= 2 ? CurrentTimeInt64 : nullptr;

  sqlite3_io_methods& m = state->methods;
  m.iVersion = 3;
  m.xClose = Close;
  m.xRead = Read;
  m.xWrite = Write;
  m.xTruncate = Truncate;
  m.xSync = Sync;
  m.xFileSize = FileSize;
  m.xLock = Lock;
  m.xUnlock = Unlock;
  m.xCheckReservedLock = CheckReservedLock;
  m.xFileControl = FileControl;
  m.xSectorSize = SectorSize;
  m.xDeviceCharacteristics = DeviceCharacteristics;
  m.xShmMap = ShmMap;
  m.xShmLock = ShmLock;
  m.xShmBarrier = ShmBarrier;
  m.xShmUnmap = ShmUnmap;
  m.xFetch = Fetch;
  m.xUnfetch = Unfetch;

  // Set before registering, since the callbacks need it as soon as SQLite can reach the layer.
  // From here the raw pointer owns the state, freed below on failure or by the destructor.
  live = state.release();
  if (sqlite3_vfs_register(&live->vfs, 1) != SQLITE_OK) {
    delete live;
    live = nullptr;
    throw StoreError("SQLite refused the faulty file layer");
  }
}

FaultyVfs::~FaultyVfs() {
  // Registering the old layer again only makes it the default. Doing so before ours is
  // unregistered decides which layer takes over, and the state is freed last because SQLite's list
  // points into it.
  sqlite3_vfs_register(live->real, 1);
  sqlite3_vfs_unregister(&live->vfs);
  delete live;
  live = nullptr;
}

// The running count is kept: after ten calls without a ResetCount, an `nth` of 12 fails the second
// call from now.
void FaultyVfs::Arm(std::size_t nth, Fault fault, bool persistent) {
  live->armedAt = nth;
  live->fault = fault;
  live->persistent = persistent;
  live->failed = 0;
}

void FaultyVfs::Disarm() { live->armedAt.reset(); }

// Leaves the arming in place, so an armed 3 fires on the third call after the reset, even if it
// fired before.
void FaultyVfs::ResetCount() {
  live->calls = 0;
  live->trace.clear();
}

std::size_t FaultyVfs::Calls() const { return live->calls; }
std::size_t FaultyVfs::Failed() const { return live->failed; }
// Refers to the live vector: later calls append to it, ResetCount empties it, and it dies with the
// instance.
const std::vector<std::string>& FaultyVfs::Trace() const { return live->trace; }

const char* FaultyVfs::CallName(Call call) {
  switch (call) {
    case Call::Write: return "write";
    case Call::Sync: return "sync";
    case Call::Truncate: return "truncate";
  }
  return "call";
}

}  // namespace Engine
