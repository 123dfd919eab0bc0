#include "db/Backends.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::detail {

namespace {

// Result codes of SQLite (extended codes, as the Qt driver reports them).
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kPrimaryKey = 1555;
constexpr int kUnique = 2067;

void run(QSqlDatabase& db, const ServerBackend& backend, const QString& statement) {
    QSqlQuery q(db);
    if (!q.exec(statement)) throw statementError(backend, q.lastError(), statement);
}


constexpr char kReadOnly[] = "QSQLITE_OPEN_READONLY";

// False for a file this user may not write, and for one whose owner took every write
// permission away (root could write past that). Such a file is opened read-only and, once
// writable, opened anew: a connection SQLite opened read-only stays so until it is closed.
// A file that does not exist yet is writable: it is created.
bool writable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat file {};
    if (::stat(name.constData(), &file) != 0) return true;
    return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(name.constData(), W_OK) == 0;
}

bool openedReadOnly(const QSqlDatabase& db) {
    return db.connectOptions().contains(QLatin1String(kReadOnly));
}

// The handle of SQLite's library behind an open connection; null without one.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// True when the file the connection has open is no longer the one at its path: another file
// was moved onto the path, or it was removed. SQLite compares the two with a stat.
bool moved(const QSqlDatabase& db) {
    sqlite3* handle = handleOf(db);
    int result = 0;
    return handle && sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &result) == SQLITE_OK && result != 0;
}

// The answer to every statement once the connection's file was replaced: only a start opens
// the file at the path, and only once no program has the old one open is that safe.
QString replacedText(const QString& path) {
    return QStringLiteral("데이터베이스 파일이 열려 있는 동안 다른 파일로 바뀌었거나 없어졌습니다: %1. 더 이상 저장하지 "
                          "않습니다. Brenvik과 Sattrel을 모두 닫고 다시 시작하세요....")
        .arg(path);
}

// Opens the file the connection names and sets it up; throws why it cannot.
void openFile(QSqlDatabase& db) {
    const QString path = db.databaseName();
    // A second client waits for the other's write to end instead of failing at once.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitSeconds * 1000);
    if (!writable(path)) options += QLatin1Char(';') + QLatin1String(kReadOnly);
    db.setConnectOptions(options);
    if (!db.open()) throw Error(QStringLiteral("Cannot open the database file %1: %2").arg(path, db.lastError().text()));
    QSqlQuery q(db);
    // SQLite reads the file lazily; a file that is no database should fail here, not in the first form.
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QString message = q.lastError().text();
        q = QSqlQuery();
        db.close();
        throw Error(QStringLiteral("Cannot open the database file %1: %2").arg(path, message));
    }
    // Write-ahead log: readers never wait for a writer, and a commit writes the log alone; a file
    // of an earlier version switches here (a file that cannot switch, being read-only, works on).
    // Synchronous writes keep a stored voucher through a power cut. No memory map: a read error
    // of the disk is then an error of the statement, not a signal that ends the program. The
    // page cache keeps what the grid and the lookups read again.
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA mmap_size = 0",
                               "PRAGMA cache_size = -65536"})
        q.exec(QString::fromLatin1(pragma));
}

}  // namespace

QSqlDatabase openSQLiteConnection(const QString& connectionName, const QString& path) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw Error(QStringLiteral("The SQLite driver of Qt (QSQLITE) is not installed"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    try {
        openFile(db);
    } catch (const Error&) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return db;
}

// --- the embedded file, whole or not at all -------------------------------------------------------

namespace {

// True when the file holds no table or view: an empty file, or one whose creation never committed.
bool holdsNothing(const QString& path) {
    static std::atomic<int> probes{0};
    const QString name = QStringLiteral("dbengine-probe-%1").arg(++probes);
    bool empty = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitSeconds * 1000));
        if (db.open()) {
            QSqlQuery q(db);
            empty = q.exec(QStringLiteral("select count(*) from sqlite_master")) && q.next() && q.value(0).toInt() == 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return empty;
}

// The journal, the log and its index that SQLite keeps beside a file, found by its path.
void removeCompanions(const QString& file) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
}

void removeWithCompanions(const QString& file) {
    QFile::remove(file);
    removeCompanions(file);
}

// A rename reaches the disk with the folder that lists it.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void createSQLiteFileWhole(const QString& path, const std::function<void(const QString& aside)>& build) {
    const auto holdsTables = [&] { return QFileInfo::exists(path) && !holdsNothing(path); };
    // Asked first without the lock file: a start on a folder it may not write works on.
    if (holdsTables()) return;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(60000))
        throw Error(QStringLiteral("Cannot create the database file %1: another program keeps %2 locked").arg(path, path + QStringLiteral(".lock")));
    if (holdsTables()) return;
    // What an interrupted creation left is nobody's while the lock is held.
    const QString aside = path + QStringLiteral(".new");
    removeWithCompanions(aside);
    try {
        build(aside);
    } catch (...) {
        removeWithCompanions(aside);
        throw;
    }
    // What lies beside a path without a file of tables belongs to no file that stays (one removed
    // or replaced under a running program): the new file must not read it as its own.
    removeCompanions(path);
    if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        removeWithCompanions(aside);
        throw Error(QStringLiteral("Cannot move the new database file into place as %1: %2").arg(path, reason));
    }
    syncFolder(QFileInfo(path).absolutePath());
}

namespace {

QSqlQuery run(Database& db, const QString& sql, const QVariantList& values) {
    return db.run(sql, values);
}

// Writes the log into the file and empties it; false when it could not (a read-only
// connection, or another connection that kept reading or writing for the whole wait).
bool checkpointed(QSqlDatabase& db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && q.next() && q.value(0).toInt() == 0;
}

// Lets go of a connection whose file is no longer the one at its path. Its log and the log's
// index are found by the path, so they serve the file now there as well. The transaction is
// rolled back (which writes neither), and the log emptied into the old file where it can, so
// that a program started on the file at the path does not read the old file's pages as its
// own. The connection is closed at once, told not to checkpoint on close: the close of the
// last connection to a file writes the log into that file and deletes the log and its index by
// path, which would give the old file what a program on the new one stored and take it from
// the new one. SQLite skips that itself for a file it sees moved; the flag keeps it skipped
// should the old file come back to the path, and closing now rather than at the end of the
// program leaves the path no time to change again.
void letGo(QSqlDatabase& db, const ServerBackend& backend) {
    backend.rollback(db);
    checkpointed(db);
    if (sqlite3* handle = handleOf(db)) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.close();
}

class SQLiteBackend final : public ServerBackend {
public:
    // The database's write lock is taken at the start, so two writers queue at BEGIN (for
    // the busy timeout) instead of both reading and then one failing on its first write.
    void begin(QSqlDatabase& db) const override { run(db, *this, QStringLiteral("BEGIN IMMEDIATE")); }
    void commit(QSqlDatabase& db) const override { run(db, *this, QStringLiteral("COMMIT")); }
    void rollback(QSqlDatabase& db) const override {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    // One writer at a time holds the whole file since BEGIN IMMEDIATE: every key is locked.
    void lockUntilTransactionEnds(QSqlDatabase&, const QString&) const override {}
    Error::Kind kindOf(const QSqlError& error) const override {
        bool ok = false;
        const int code = error.nativeErrorCode().toInt(&ok);
        if (!ok) return Error::Kind::Other;
        if ((code & 0xff) == kBusy || (code & 0xff) == kLocked) return Error::Kind::Busy;
        if (code == kUnique || code == kPrimaryKey) return Error::Kind::DuplicateKey;
        return Error::Kind::Other;
    }

    Database& openAlias(const QString& name, const AliasSettings& settings) const override {
        return Database::openFileAlias(name, settings);
    }

    // The script's transaction begins immediate: one client at a time writes the schema.
    QStringList indexPrelude() const override { return {}; }

    // No index serves a pattern that begins with "%". An index that begins with the equality
    // columns and holds every column the statements test lets them scan the index entries of
    // their side and entry form and read only the matching rows of the table.
    QString searchIndexStatement(const SearchIndex& index) const override {
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
            .arg(index.name, index.table, (index.within + index.columns + index.also).join(QStringLiteral(", ")));
    }

    std::optional<QStringList> indexNames(Database& db, const QString& table) const override {
        QSqlQuery q = run(db, QStringLiteral("select type, lower(name) from sqlite_master where tbl_name = ? collate nocase"), {table});
        bool exists = false;
        QStringList names;
        while (q.next()) {
            if (q.value(0).toString() == QLatin1String("table")) exists = true;
            if (q.value(0).toString() == QLatin1String("index")) names << q.value(1).toString();
        }
        if (!exists) return std::nullopt;
        return names;
    }

    // Without statistics the planner takes every table for a large one.
    QString plan(Database& db, const QString& sql, const QVariantList& values) const override {
        QSqlQuery q = run(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
        QStringList lines;
        while (q.next()) lines << q.value(3).toString();
        return lines.join(QLatin1Char('\n'));
    }

    // --- how the translation and the schema write for SQLite ---------------------------------
    // SQLite reads both quotings as the statements write them.
    QString quotedName(const QString& written, const QString&) const override { return written; }
    // SQLite's LIKE ignores the case of Latin letters as the original server did, and takes no
    // escape character unless the statement names one.
    QString likeOperator() const override { return {}; }
    QString likeEscape() const override { return {}; }

    QString columnType(ColumnType type) const override {
        switch (type) {
        case ColumnType::Text:
            // Trailing blanks do not count when texts are compared, as on the fixed-width original.
            return QStringLiteral("TEXT COLLATE RTRIM");
        case ColumnType::Double:
            return QStringLiteral("REAL");
        case ColumnType::DateTime:
            return QStringLiteral("DATETIME");
        }
        return {};
    }
    QString textLengthFunction() const override { return QStringLiteral("length"); }
    // The text columns collate RTRIM.
    QString paddedTextType() const override { return {}; }

    // --- the connection under faults: a file on a local disk, no server to wait for ------------
    void reopen(QSqlDatabase& db, const QString&) const override {
        db.close();
        openFile(db);
    }
    // A file opened read-only is opened again, between transactions, once it is writable.
    bool connectionBroken(QSqlDatabase& db, bool idle) const override {
        return !db.isOpen() || (idle && openedReadOnly(db) && writable(db.databaseName()));
    }
    // Never switched to the file at the path: while a program still has the old file open, the
    // log and the index there would serve two files at once.
    std::optional<Error> letGoIfReplaced(QSqlDatabase& db) const override {
        if (!moved(db)) return std::nullopt;
        const QString path = db.databaseName();
        letGo(db, *this);
        return Error(replacedText(path));
    }
    std::unique_ptr<AnswerWatch> watchAnswer(QSqlDatabase&, std::chrono::milliseconds) const override { return nullptr; }
};

}  // namespace

const ServerBackend& sqliteBackend() {
    static const SQLiteBackend backend;
    return backend;
}

}  // namespace db::detail
