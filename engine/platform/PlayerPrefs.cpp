/*
 * Keeps typed values in one SQLite table, held either in a file or in an in-memory database that
 * opens itself on first use. A public call that touches the store takes one global mutex, reaches
 * the single Store object and works through statements prepared when the database was opened. A
 * write goes straight to the table; if that fails it joins a pending list, which reads consult
 * first and which later writes, Save and Close replay in one transaction. Typed getters compare
 * the stored type with the one asked for and fall back to their default on a mismatch. Opening a
 * file first closes whatever store was open.
 */
#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

constexpr const char* kFileName = "prefs.sqlite";
// Bumped when the table changes shape; a file from a newer game is refused rather than
// misread or rewritten.
constexpr int kSchemaVersion = 1;
// Another process (the support tool, a second game) may hold the write lock briefly.
int lockWaitMs = 5000;

#if defined(__EMSCRIPTEN__)
// A browser keeps the file in memory; the page copies the data folder to its lasting storage
// once the commit this is called for has finished (the page gathers a frame's commits into
// one copy), so a reload or a closed tab keeps every stored change.
int AskPageToKeepCommit(void*) {
  // A page that defines no rqStoreChanged handler is simply not told.
  EM_ASM({ if (Module.rqStoreChanged) Module.rqStoreChanged(); });
  return 0;  // let the commit go ahead
}
#endif

// Type codes as stored in the file; never renumber.
int TypeCode(PrefType t) {
  // None maps to 0, which never reaches the file because WriteDb gives up on that type before
  // running its statement. ReadDb decodes the same numbers in its own switch, so a new type needs
  // a case in both places.
  switch (t) {
    case PrefType::String: return 1;
    case PrefType::Int: return 2;
    case PrefType::Float: return 3;
    case PrefType::Bool: return 4;
    case PrefType::None: break;
  }
  return 0;
}

// One preference in transit between the getters, the pending list and the table. Only the member
// that matches type carries the value; type None stands for a row that exists but could not be
// decoded.
struct Value {
  PrefType type = PrefType::None;
  std::string text;
  long long integer = 0;  // Int and Bool
  double real = 0.0;      // Float
};

// Has three states: db null means nothing is open, db set with an empty file path means the
// in-memory store, and both set means a file store. It does no locking itself, so callers hold
// StoreMutex for the whole call.
class Store {
 public:
  // At exit the log may already be gone: store what is pending, silently.
  ~Store() {
    // FlushUnsaved writes to the log only while this flag is set, so clearing it first keeps the
    // flush quiet.
    failing = false;
    if (db && !file.empty()) FlushUnsaved();
    Release();
  }

  bool OpenFile(const std::filesystem::path& dataDir);
  void CloseDb();
  bool IsFile() const { return db != nullptr && !file.empty(); }
  const std::filesystem::path& File() const { return file; }

  std::optional<Value> Read(const std::string& key);
  void Write(const std::string& key, const Value& v);
  void Delete(const std::string& key);
  void DeleteAll();
  void Save();
  bool HasUnsaved() const { return unsavedDeleteAll || !unsaved.empty(); }
  std::vector<std::string> Keys();

 private:
  bool EnsureDb();
  void Release();
  bool OpenAt(const char* name, bool isFile);
  std::optional<std::string> Pragma(const char* sql);
  bool Exec(const char* sql);
  bool Prepare(const char* sql, sqlite3_stmt** stmt);
  std::optional<Value> ReadDb(const std::string& key);
  bool WriteDb(const std::string& key, const std::optional<Value>& v);
  bool DeleteAllDb();
  bool FlushUnsaved();
  void ReportFailure(std::string_view what, const std::string& key);
  std::string Where() const { return file.empty() ? std::string("memory") : file.string(); }

  sqlite3* db = nullptr;
  // These belong to db: OpenAt prepares them and Release finalizes them before the connection
  // closes.
  sqlite3_stmt* getStmt = nullptr;
  sqlite3_stmt* putStmt = nullptr;
  sqlite3_stmt* delStmt = nullptr;
  sqlite3_stmt* delAllStmt = nullptr;
  sqlite3_stmt* keysStmt = nullptr;
  std::filesystem::path file;

  // Writes that could not be committed yet; nullopt marks a deletion. Reads look here first.
  std::map<std::string, std::optional<Value>> unsaved;
  bool unsavedDeleteAll = false;  // a DeleteAll that did not reach the file yet
  bool failing = false;           // log a failure streak once, not on every write
};

// The mutex is not recursive, so a PlayerPrefs method holding it must go through Store or
// ReadTyped, never through another locking PlayerPrefs method.
std::mutex& StoreMutex() {
  static std::mutex m;
  return m;
}

// Built on the first call. Callers lock StoreMutex beforehand, so the mutex is constructed earlier
// and outlives the store at exit.
Store& TheStore() {
  static Store store;
  return store;
}

// Text of a column with its exact length (keys and values may hold any bytes, NUL included).
std::string ColumnText(sqlite3_stmt* stmt, int col) {
  // The text must be fetched before the byte count, because fetching may convert the value and
  // change its length. SQL NULL gives a null pointer and becomes an empty string.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  if (!p) return {};
  return std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
}

// Resets a statement when the caller is done with it, whatever path it leaves by.
class StmtScope {
 public:
  explicit StmtScope(sqlite3_stmt* s) : stmt(s) {}
  ~StmtScope() {
    // A SELECT that is stepped but not reset keeps its read transaction open, which would hold
    // back the checkpoint in Save. Clearing the bindings also frees the copied key and value.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  StmtScope(const StmtScope&) = delete;
  StmtScope& operator=(const StmtScope&) = delete;

 private:
  sqlite3_stmt* stmt;
};

bool Store::Exec(const char* sql) {
  char* err = nullptr;
  // SQLite allocates the error text, so it is freed here after logging; freeing null does nothing.
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  Log::ErrorF("preferences: {}: '{}' failed: {}", Where(), sql, err ? err : sqlite3_errmsg(db));
  sqlite3_free(err);
  return false;
}

bool Store::Prepare(const char* sql, sqlite3_stmt** stmt) {
  // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK) return true;
  Log::ErrorF("preferences: {}: cannot prepare '{}': {}", Where(), sql, sqlite3_errmsg(db));
  return false;
}

// Reads the first column of a one-row PRAGMA; nothing when the statement fails.
std::optional<std::string> Store::Pragma(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return std::nullopt;
  }
  std::string value;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) value = ColumnText(stmt, 0);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return std::nullopt;
  return value;
}

// Opens and checks the database, then prepares the statements. On false, db and some statements
// may already be set, so the caller must call Release; both EnsureDb and OpenFile do.
bool Store::OpenAt(const char* name, bool isFile) {
  // SQLite normally returns a handle even when opening fails, and the error text is read from it;
  // a null handle means it could not be allocated.
  if (sqlite3_open_v2(name, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Log::ErrorF("preferences: cannot open {}: {}", Where(), db ? sqlite3_errmsg(db) : "out of memory");
    return false;
  }
  sqlite3_extended_result_codes(db, 1);
  // Set before the first read so that the checks below wait for a lock as well, not just later
  // writes.
  if (isFile) sqlite3_busy_timeout(db, lockWaitMs);
  // Everything is checked by reading before anything is written, so a file this game cannot
  // use stays exactly as it was. The first read is where SQLite notices a file that is not
  // a database.
  const std::optional<std::string> version = Pragma("PRAGMA user_version");
  if (!version) {
    Log::ErrorF("preferences: cannot use {}: {}", Where(), sqlite3_errmsg(db));
    return false;
  }
  // A new database reports version 0, so it passes here and is stamped further down.
  if (std::atoi(version->c_str()) > kSchemaVersion) {
    Log::ErrorF("preferences: {} was written by a newer version of the game (format {}, this one reads {}); it is left as it is",
                Where(), *version, kSchemaVersion);
    return false;
  }
  if (isFile) {
    // A sound file answers with the single row "ok"; otherwise the first row describes a problem.
    // A nullopt also compares unequal to "ok", so a check that could not run refuses the file too.
    const std::optional<std::string> check = Pragma("PRAGMA quick_check");
    if (check != "ok") {
      Log::ErrorF("preferences: {} is damaged ({}); it is left as it is", Where(),
                  check ? *check : std::string(sqlite3_errmsg(db)));
      return false;
    }
#if defined(__EMSCRIPTEN__)
    // The browser's file system has no shared memory for WAL: the rollback journal it is.
    sqlite3_commit_hook(db, &AskPageToKeepCommit, nullptr);
#else
    const std::optional<std::string> mode = Pragma("PRAGMA journal_mode=WAL");
    if (!mode) {
      Log::ErrorF("preferences: cannot use {}: {}", Where(), sqlite3_errmsg(db));
      return false;
    }
    // Without WAL (a file system without shared memory) the rollback journal is just as safe.
    if (*mode != "wal") Log::WarningF("preferences: {}: journal mode is '{}', not WAL", Where(), *mode);
#endif
    // This setting belongs to the connection, not the file, so each open has to repeat it.
    if (!Exec("PRAGMA synchronous=FULL")) return false;
  }
  // The table must exist before the statements below are prepared, since SQLite resolves table
  // names at that point. The value column has no declared type, so text, integers and reals are
  // stored as they were bound.
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"))
    return false;
  if (std::atoi(version->c_str()) < kSchemaVersion && !Exec("PRAGMA user_version=1")) return false;
  return Prepare("SELECT type, value FROM prefs WHERE key=?1", &getStmt) &&
         Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &putStmt) &&
         Prepare("DELETE FROM prefs WHERE key=?1", &delStmt) && Prepare("DELETE FROM prefs", &delAllStmt) &&
         Prepare("SELECT key FROM prefs ORDER BY key", &keysStmt);
}

bool Store::EnsureDb() {
  // An open store of either kind is reused. Only when nothing is open, such as before Open or
  // after a failed one, does a fresh and empty memory database take its place.
  if (db) return true;
  file.clear();
  if (OpenAt(":memory:", false)) return true;
  Release();
  return false;
}

bool Store::OpenFile(const std::filesystem::path& dataDir) {
  // Pending changes of the previous store are flushed to its own file before the path is replaced.
  CloseDb();
  std::error_code ec;
  // A folder that already exists is not an error here. When creation fails, the test below stops
  // at ec, so the logged message is still the one from this call.
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) {
    Log::ErrorF("preferences: cannot create the data folder {}: {}; preferences are kept in memory this run",
                dataDir.string(), ec ? ec.message() : "it is not a folder");
    return false;
  }
  // Set before opening so that Where() names the file in error messages; Release clears it again
  // on failure.
  file = dataDir / kFileName;
  if (OpenAt(file.c_str(), true)) return true;
  Log::ErrorF("preferences: {} is not used; preferences are kept in memory this run", file.string());
  Release();
  return false;
}

void Store::CloseDb() {
  // Only a file store gets a last flush. A pending DeleteAll counts as one change, so two queued
  // keys plus a DeleteAll are reported as 3.
  if (db && !file.empty() && HasUnsaved() && !FlushUnsaved())
    Log::ErrorF("preferences: {}: {} change(s) could not be stored and are lost", Where(),
                unsaved.size() + (unsavedDeleteAll ? 1 : 0));
  Release();
}

void Store::Release() {
  // Statements go before the connection, and finalizing a null one is harmless, so this also
  // cleans up after an OpenAt that stopped halfway.
  for (sqlite3_stmt** s : {&getStmt, &putStmt, &delStmt, &delAllStmt, &keysStmt}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db) sqlite3_close_v2(db);
  db = nullptr;
  file.clear();
  unsaved.clear();
  unsavedDeleteAll = false;
  failing = false;
}

// Has three outcomes: nullopt for a missing key or a failed read, a Value of type None for a row
// that cannot be decoded, and otherwise the decoded value.
std::optional<Value> Store::ReadDb(const std::string& key) {
  if (!getStmt) return std::nullopt;
  StmtScope scope(getStmt);
  sqlite3_bind_text(getStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(getStmt);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Log::ErrorF("preferences: {}: cannot read '{}': {}", Where(), key, sqlite3_errmsg(db));
    return std::nullopt;
  }
  Value v;
  int code = sqlite3_column_int(getStmt, 0);
  // The column type is taken before any value is fetched, because it is no longer reliable once
  // SQLite has converted the column.
  int col = sqlite3_column_type(getStmt, 1);
  bool ok = false;
  switch (code) {
    case 1:
      v.type = PrefType::String;
      ok = col == SQLITE_TEXT;
      if (ok) {
        v.text = ColumnText(getStmt, 1);
      }
      break;
    case 2:
    case 4:
      v.type = code == 2 ? PrefType::Int : PrefType::Bool;
      v.integer = sqlite3_column_int64(getStmt, 1);
      // The range check makes the cast in GetInt lossless. A row with code 2 and value 3000000000
      // exceeds INT_MAX (2147483647), so it comes back as type None and GetInt returns its
      // default.
      ok = col == SQLITE_INTEGER && (code == 2 ? (v.integer >= INT_MIN && v.integer <= INT_MAX) : (v.integer == 0 || v.integer == 1));
      break;
    case 3:
      v.type = PrefType::Float;
      v.real = sqlite3_column_double(getStmt, 1);
      // A whole number stored as an integer is accepted too and widened to double.
      ok = col == SQLITE_FLOAT || col == SQLITE_INTEGER;
      break;
    default: break;
  }
  if (!ok) {
    Log::ErrorF("preferences: {}: the stored value of '{}' is not readable (type code {}); it reads as absent", Where(), key, code);
    return Value{};  // present but unusable: PrefType::None
  }
  return v;
}

bool Store::WriteDb(const std::string& key, const std::optional<Value>& v) {
  // No value means deletion. Deleting a key that has no row still ends in SQLITE_DONE and counts
  // as success.
  sqlite3_stmt* stmt = v ? putStmt : delStmt;
  if (!stmt) return false;
  StmtScope scope(stmt);
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (v) {
    sqlite3_bind_int(stmt, 2, TypeCode(v->type));
    switch (v->type) {
      case PrefType::String:
        sqlite3_bind_text(stmt, 3, v->text.data(), static_cast<int>(v->text.size()), SQLITE_TRANSIENT);
        break;
      case PrefType::Int:
      case PrefType::Bool: sqlite3_bind_int64(stmt, 3, v->integer); break;
      case PrefType::Float: sqlite3_bind_double(stmt, 3, v->real); break;
      case PrefType::None: return false;
    }
  }
  return sqlite3_step(stmt) == SQLITE_DONE;
}

bool Store::DeleteAllDb() {
  if (!delAllStmt) return false;
  StmtScope scope(delAllStmt);
  return sqlite3_step(delAllStmt) == SQLITE_DONE;
}

// Applies the pending changes in one transaction, so they land together or not at all.
bool Store::FlushUnsaved() {
  if (!unsavedDeleteAll && unsaved.empty()) return true;
  // Takes the write lock up front, so waiting for another process happens here, before anything is
  // changed. On failure no transaction is open and the pending list stays as it was.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  // The wipe runs before the queued keys, because those were written after it. With a pending
  // DeleteAll followed by x=1, the table ends up holding only x.
  bool ok = !unsavedDeleteAll || DeleteAllDb();
  for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) ok = WriteDb(it->first, it->second);
  if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    unsaved.clear();
    unsavedDeleteAll = false;
    if (failing) Log::InfoF("preferences: {}: pending changes are stored now", Where());
    failing = false;
    return true;
  }
  // A failed COMMIT can leave the transaction open, and the next BEGIN would then be rejected. The
  // pending list is untouched, so a later call can retry all of it.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

void Store::ReportFailure(std::string_view what, const std::string& key) {
  // The flag stays set until a flush succeeds or the store is released, so a DeleteAll that fails
  // during the same streak adds no second message.
  if (failing) return;
  failing = true;
  Log::ErrorF("preferences: {}: cannot {} '{}': {}; kept in memory and retried on Save()", Where(), what, key,
              sqlite3_errmsg(db));
}

std::optional<Value> Store::Read(const std::string& key) {
  if (!EnsureDb()) return std::nullopt;
  // A pending deletion returns its nullopt here and hides the row still in the table.
  if (auto it = unsaved.find(key); it != unsaved.end()) return it->second;
  // The rows in the table are due to be wiped, so they already count as gone.
  if (unsavedDeleteAll) return std::nullopt;
  return ReadDb(key);
}

void Store::Write(const std::string& key, const Value& v) {
  if (!EnsureDb()) return;
  // With changes pending, the new one queues behind them so the file never sees them out of order.
  if (unsavedDeleteAll || !unsaved.empty()) {
    // Only the latest change per key is kept: a=1 followed by a=2 while the file is locked leaves
    // a single entry, a=2. That is why replaying in key order instead of time order gives the
    // right result.
    unsaved[key] = v;
    FlushUnsaved();
    return;
  }
  if (WriteDb(key, v)) return;
  unsaved[key] = v;
  ReportFailure("store", key);
}

void Store::Delete(const std::string& key) {
  if (!EnsureDb()) return;
  if (unsavedDeleteAll || !unsaved.empty()) {
    // Queued as a marker instead of erasing the entry, since an older value may still be in the
    // table and would show through again.
    unsaved[key] = std::nullopt;
    FlushUnsaved();
    return;
  }
  if (WriteDb(key, std::nullopt)) return;
  unsaved[key] = std::nullopt;
  ReportFailure("delete", key);
}

void Store::DeleteAll() {
  if (!EnsureDb()) return;
  // Whatever was queued before is overtaken by the wipe and must not be replayed after it.
  unsaved.clear();
  if (!unsavedDeleteAll && DeleteAllDb()) return;
  // From here on reads treat the table as empty. If an earlier wipe was already pending, the
  // direct attempt is skipped and the flush retries it.
  unsavedDeleteAll = true;
  if (!FlushUnsaved()) ReportFailure("delete", "every key");
}

void Store::Save() {
  // Nothing is open, so nothing can be pending; no memory database is created just for this.
  if (!db) return;
  if (!FlushUnsaved()) {
    Log::ErrorF("preferences: {}: {} change(s) still cannot be stored: {}", Where(),
                unsaved.size() + (unsavedDeleteAll ? 1 : 0), sqlite3_errmsg(db));
    return;
  }
  // Folding the journal back keeps it from growing; the data is already safe without it.
  if (!file.empty()) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Combines the table with the pending list, so the result matches what Read would find. With a and
// b stored, b pending deletion and c pending a write, it returns a and c.
std::vector<std::string> Store::Keys() {
  std::set<std::string> keys;
  if (!EnsureDb()) return {};
  if (!unsavedDeleteAll && keysStmt) {
    StmtScope scope(keysStmt);
    int rc;
    while ((rc = sqlite3_step(keysStmt)) == SQLITE_ROW) {
      keys.insert(ColumnText(keysStmt, 0));
    }
    // A failure partway is logged, and the keys gathered so far are still returned.
    if (rc != SQLITE_DONE) Log::ErrorF("preferences: {}: cannot list the keys: {}", Where(), sqlite3_errmsg(db));
  }
  for (const auto& [k, v] : unsaved) {
    if (v)
      keys.insert(k);
    else
      keys.erase(k);
  }
  return {keys.begin(), keys.end()};
}

// Treats a missing key, another type and an undecodable row alike, which is what lets each getter
// use its default for all three. The caller holds the lock.
std::optional<Value> ReadTyped(const std::string& key, PrefType type) {
  std::optional<Value> v = TheStore().Read(key);
  if (!v || v->type != type) return std::nullopt;
  return v;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
  std::lock_guard lock(StoreMutex());
  return TheStore().OpenFile(dataDir);
}

void PlayerPrefs::Close() {
  std::lock_guard lock(StoreMutex());
  TheStore().CloseDb();
}

bool PlayerPrefs::IsOpen() {
  std::lock_guard lock(StoreMutex());
  return TheStore().IsFile();
}

std::filesystem::path PlayerPrefs::FilePath() {
  std::lock_guard lock(StoreMutex());
  return TheStore().File();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(StoreMutex());
  Value v;
  v.type = PrefType::String;
  v.text = value;
  TheStore().Write(key, v);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  std::lock_guard lock(StoreMutex());
  auto v = ReadTyped(key, PrefType::String);
  return v ? v->text : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  std::lock_guard lock(StoreMutex());
  Value v;
  v.type = PrefType::Int;
  v.integer = value;
  TheStore().Write(key, v);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  std::lock_guard lock(StoreMutex());
  auto v = ReadTyped(key, PrefType::Int);
  return v ? static_cast<int>(v->integer) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  std::lock_guard lock(StoreMutex());
  Value v;
  v.type = PrefType::Float;
  // Widening a float to double is exact, so the cast back in GetFloat returns the same value.
  v.real = value;
  TheStore().Write(key, v);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  std::lock_guard lock(StoreMutex());
  auto v = ReadTyped(key, PrefType::Float);
  return v ? static_cast<float>(v->real) : defaultValue;
}

void PlayerPrefs::SetBool(const std::string& key, bool value) {
  std::lock_guard lock(StoreMutex());
  Value v;
  v.type = PrefType::Bool;
  v.integer = value ? 1 : 0;
  TheStore().Write(key, v);
}

bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  std::lock_guard lock(StoreMutex());
  auto v = ReadTyped(key, PrefType::Bool);
  return v ? v->integer != 0 : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  std::lock_guard lock(StoreMutex());
  // Any row counts, whatever its type, including one whose value could not be decoded and for
  // which the typed getters return their default.
  return TheStore().Read(key).has_value();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  std::lock_guard lock(StoreMutex());
  TheStore().Delete(key);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(StoreMutex());
  TheStore().DeleteAll();
}

void PlayerPrefs::Save() {
  std::lock_guard lock(StoreMutex());
  TheStore().Save();
}

bool PlayerPrefs::HasUnsavedChanges() {
  std::lock_guard lock(StoreMutex());
  return TheStore().HasUnsaved();
}

std::vector<std::string> PlayerPrefs::Keys() {
  std::lock_guard lock(StoreMutex());
  return TheStore().Keys();
}

PrefType PlayerPrefs::TypeOf(const std::string& key) {
  std::lock_guard lock(StoreMutex());
  auto v = TheStore().Read(key);
  return v ? v->type : PrefType::None;
}

std::string PlayerPrefs::GetAsText(const std::string& key) {
  std::lock_guard lock(StoreMutex());
  auto v = TheStore().Read(key);
  if (!v) return {};
  switch (v->type) {
    case PrefType::String: return v->text;
    case PrefType::Int: return fmt::format("{}", v->integer);
    // Narrowed back to float so the shortest form is printed: 0.1f is held as about 0.10000000149
    // in a double, but prints as 0.1.
    case PrefType::Float: return fmt::format("{}", static_cast<float>(v->real));
    case PrefType::Bool: return v->integer ? "true" : "false";
    case PrefType::None: break;
  }
  return {};
}

void PlayerPrefs::SetLockWaitForTests(int milliseconds) {
  std::lock_guard lock(StoreMutex());
  // Shares the store's lock because OpenAt reads this value while opening a file.
  lockWaitMs = milliseconds;
}

// Needs no lock, as it touches no store state and returns string literals. TypeOf gives None both
// for a missing key and for an undecodable row, so "none" covers both.
const char* PlayerPrefs::TypeName(PrefType type) {
  switch (type) {
    case PrefType::String: return "string";
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::Bool: return "bool";
    case PrefType::None: break;
  }
  return "none";
}
