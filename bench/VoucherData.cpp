/*
 * Builds benchmark voucher tables from a fixed seed and keeps them, so repeated runs measure the
 * same rows. plan() draws the vouchers and sorts them by date. fill() expands each voucher line
 * into a debit row and a credit row and hands them to Writer, which sends them as multi-row
 * inserts. generate() creates the schema and demo data, then fills the table inside one
 * transaction. sqliteFile() and postgresDatabase() build a missing data set under a temporary name
 * and rename it once it is complete, and aliasSection() returns the INI text that points "Account"
 * at the data set.
 */
#include "VoucherData.h"

#include "db/Database.h"
#include "db/Error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace bench {

namespace {

// A code with its display name; fill uses an empty pair for an analysis field a line leaves blank.
struct Coded {
    const char* code;
    const char* name;
};

const Coded kAccounts[] = {
    {"10101001000", "현금"},       {"10101003000", "보통예금"},   {"10101008000", "외상매출금"},
    {"10101009000", "받을어음"},   {"10102001000", "상품"},       {"10102008000", "원재료"},
    {"20101001000", "외상매입금"}, {"20101005000", "미지급금"},   {"20101009000", "예수금"},
    {"40201001000", "상품매출"},   {"40201002000", "제품매출"},   {"40701001000", "급여"},
    {"40701002000", "복리후생비"}, {"40701003000", "여비교통비"}, {"40701004000", "접대비"},
    {"40701010000", "소모품비"},   {"40901001000", "이자수익"},   {"41001001000", "이자비용"}};
const Coded kCustomers[] = {{"00001", "(주)한빛상사"},     {"00002", "대한물산(주)"},       {"00003", "세종기계공업"},
                            {"00005", "우리유통"},         {"00004", "신한은행 역삼지점"}, {"00006", "우리은행 해운대지점"}};
const Coded kEmployees[] = {{"S0001", "김철수"}, {"S0002", "이영희"}, {"S0003", "박민수"}};
const Coded kDepartments[] = {{"B0001", "경리부"}, {"B0002", "영업부"}, {"B0003", "생산부"}};
const Coded kProjects[] = {{"P0001", "신제품 개발"}, {"P0002", "제2공장 증설"}};
const Coded kItems[] = {{"I0001", "원자재 구매"}, {"I0002", "사무용품"}, {"I0003", "차량 유지"}};
const char* const kSummaries[] = {
    "상품 매출 현금 입금", "직원 회식비",       "사무용품 구입",     "거래처 외상대금 회수", "월 급여 지급",
    "차량 유류비",         "전기요금 납부",     "통신비 자동이체",   "원재료 매입",          "사무실 임차료 지급",
    "출장 여비 정산",      "거래처 접대",       "예금 이자 입금",    "차입금 이자 지급",     "어음 만기 결제"};

// A fixed seed means every run draws the same sequence. Adding, removing or reordering any rng()
// call shifts every value drawn after it, so all later rows change.
constexpr std::uint32_t kSeed = 20210701;
// Must equal both the column list in insertStatement and the number of values each writer.add call
// passes.
constexpr int kColumns = 29;
// With 29 columns, a full batch binds 2,900 values in one statement.
constexpr int kRowsPerInsert = 100;

template <typename T, std::size_t N>
const T& pick(std::mt19937& rng, const T (&items)[N]) {
    return items[rng() % N];
}

QString u(const char* s) {
    return QString::fromUtf8(s);
}

struct Voucher {
    QDate day;
    int office;      // 0 to 2
    bool variant;    // form "A004"
    int lines;       // 1 to 4
};

// Monday to Friday only (dayOfWeek 1 to 5), from 2019-01-01 through 2023-12-31 inclusive.
QList<QDate> workingDays() {
    QList<QDate> days;
    for (QDate d(2019, 1, 1); d <= QDate(2023, 12, 31); d = d.addDays(1))
        if (d.dayOfWeek() <= 5) days << d;
    return days;
}

// The vouchers in date order, `rows` rows in all; the probe comes first on its day.
std::vector<Voucher> plan(int rows, std::mt19937& rng) {
    const QList<QDate> days = workingDays();
    const QDate probeDay = QDate::fromString(kProbeDate, Qt::ISODate);
    // The probe is placed first so that the stable sort keeps it ahead of the other vouchers of
    // its day; it then gets counter 1 and the number kProbeVoucher.
    std::vector<Voucher> vouchers{{probeDay, kProbeOffice.toInt(), false, 4}};
    // Counts rows still to plan. The probe's four lines already account for 8 rows.
    int left = rows - 8;
    while (left > 0) {
        const std::uint32_t r = rng() % 10;
        // From r in 0 to 9: 40% one line, 30% two, 20% three, 10% four.
        int lines = r < 4 ? 1 : r < 7 ? 2 : r < 9 ? 3 : 4;
        // Keeps the voucher within the rows still left; for example, with left = 6 it has at most
        // 3 lines.
        lines = std::min(lines, left / 2);
        const std::uint32_t o = rng() % 10;
        // Office 0 for half the draws, 1 for 30% and 2 for 20%; about one voucher in ten is the
        // variant.
        vouchers.push_back({days[static_cast<int>(rng() % static_cast<std::uint32_t>(days.size()))], o < 5 ? 0 : o < 8 ? 1 : 2,
                            rng() % 10 == 0, lines});
        left -= 2 * lines;
    }
    // Stable, so vouchers on the same day keep their drawn order and the probe stays first on its
    // day.
    std::stable_sort(vouchers.begin(), vouchers.end(), [](const Voucher& a, const Voucher& b) { return a.day < b.day; });
    return vouchers;
}

// One "(?,…,?)" group of 29 marks per row; rowCount 2 gives two groups joined by a comma after
// "values".
QString insertStatement(int rowCount) {
    QStringList rowMarks;
    const QString marks = QStringLiteral("(") + QStringList(kColumns, QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")");
    for (int i = 0; i < rowCount; ++i) rowMarks << marks;
    return QStringLiteral(
               "insert into Account_Qel_AA (Serial, Serial_Qel, Serial_Bun, Serial_CrDr, Month_Char, Year_Char, Date_Day, "
               "Table_Kubun, Kubun_Bon, Kubun_Qel, Kubun_Amt, Form_Kubun, Giel_Serial, Ac_QelCode, Ac_QelName, Ac_Text, "
               "Item_Code, Item_Name, Kubun_Code, Kubun_Name, Project_Code, Project_Name, Buser_Code, Buser_Name, Sawon_Code, "
               "Sawon_Name, Cr_Amt, Dr_Amt, End_Day) values ") +
           rowMarks.join(QLatin1Char(','));
}

class Writer {
public:
    explicit Writer(QSqlDatabase& handle) : handle_(handle) {}

    // Queues one row's values and sends a full batch as soon as 100 rows are pending.
    void add(QVariantList row) {
        pending_ += row;
        if (pending_.size() == kColumns * kRowsPerInsert) flush();
    }

    void flush() {
        if (pending_.isEmpty()) return;
        // A smaller last batch gets its own statement size; for example, 58 pending values make 2
        // rows.
        const int rowCount = static_cast<int>(pending_.size()) / kColumns;
        QSqlQuery q(handle_);
        if (!q.prepare(insertStatement(rowCount))) throw db::Error(q.lastError().text());
        // Values are bound by position, in the order the rows were added.
        for (int i = 0; i < pending_.size(); ++i) q.bindValue(i, pending_[i]);
        if (!q.exec()) throw db::Error(q.lastError().text());
        pending_.clear();
    }

private:
    QSqlDatabase& handle_;
    QVariantList pending_;
};

// Both rows of every line, as the voucher form stores them (the credit row mirrors the debit
// row's analysis fields and summary).
void fill(db::Database& database, int rows) {
    std::mt19937 rng(kSeed);
    const std::vector<Voucher> vouchers = plan(rows, rng);
    Writer writer(database.handle());
    QDate day;
    int counter = 0;
    for (const Voucher& v : vouchers) {
        // Numbers vouchers per date across all offices. Since the vouchers are sorted, a new date
        // restarts the count at 1.
        counter = v.day == day ? counter + 1 : 1;
        day = v.day;
        const QString date = day.toString(Qt::ISODate);
        // The office index padded to five digits, so 1 becomes "00001".
        const QString office = QStringLiteral("%1").arg(v.office, 5, 10, QLatin1Char('0'));
        const QString form = v.variant ? QStringLiteral("A004") : QStringLiteral("A003");
        // For example, "2021-07-01-00000001" for the first voucher of that day.
        const QString number = QStringLiteral("%1-%2").arg(date).arg(counter, 8, 10, QLatin1Char('0'));
        // The save time is 09:00 plus the counter in seconds, so voucher 3 of a day is saved at
        // 09:00:03.
        const QDateTime saved(day, QTime(9, 0).addSecs(counter % 30000));
        for (int line = 1; line <= v.lines; ++line) {
            const QString lineText = QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
            // A whole multiple of 1,000, from 1,000 up to 5,000,000.
            const double amount = 1000.0 * (1 + rng() % 5000);
            const QString summary = u(pick(rng, kSummaries)) + QStringLiteral(" %1건").arg(1 + rng() % 20);
            auto optional = [&](const auto& items, std::uint32_t percent) {
                // When the percentage draw fails, pick is not called, so the line uses one fewer
                // draw from rng.
                return rng() % 100 < percent ? pick(rng, items) : Coded{"", ""};
            };
            const Coded customer = optional(kCustomers, 50), employee = optional(kEmployees, 30),
                        department = optional(kDepartments, 50), project = optional(kProjects, 20),
                        item = optional(kItems, 20);
            // The two sides' accounts are drawn independently and can be the same account.
            const Coded accounts[2] = {pick(rng, kAccounts), pick(rng, kAccounts)};
            for (int side = 0; side < 2; ++side) {
                const QString crDr = side == 0 ? QStringLiteral("01") : QStringLiteral("02");
                // Side 0 (Serial_CrDr "01") carries the amount in Cr_Amt and side 1 ("02") carries
                // it in Dr_Amt. Kubun_Amt is "7" only on the second row of a variant voucher and
                // "5" on every other row.
                writer.add({QStringLiteral("AA*%1*3*%2*%3*%4*%5").arg(office, number, lineText, form, crDr), number, lineText,
                            crDr, date.mid(5, 2), date.left(4), date, QStringLiteral("AA"), office, QStringLiteral("3"),
                            v.variant && side == 1 ? QStringLiteral("7") : QStringLiteral("5"), form, QStringLiteral("999"),
                            u(accounts[side].code), u(accounts[side].name), summary, u(item.code), u(item.name),
                            u(customer.code), u(customer.name), u(project.code), u(project.name), u(department.code),
                            u(department.name), u(employee.code), u(employee.name), side == 0 ? amount : 0.0,
                            side == 0 ? 0.0 : amount, saved.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
            }
        }
    }
    // Sends the rows left over after the last full batch.
    writer.flush();
}

// Voucher rows are committed only at the end; if fill throws, the Transaction destructor rolls
// them back.
void generate(Engine engine, db::Database& database, int rows) {
    std::fprintf(stderr, "Generating %d voucher rows on %s ...\n", rows, engineName(engine));
    database.createSchema();
    database.loadDemoData();
    db::Transaction t(database);
    fill(database, rows);
    t.commit();
}

QString dataFolder() {
    const QString configured = qEnvironmentVariable("VQ_BENCH_DATA");
    // VQ_BENCH_DATA, when set, overrides the folder given at compile time.
    return configured.isEmpty() ? QStringLiteral(VQ_BENCH_DATA_DIR) : configured;
}

// The test server's connection string with another database.
QString withDatabase(const QString& connection, const QString& name) {
    QStringList parts;
    for (const QString& part : connection.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!part.startsWith(QStringLiteral("dbname="))) parts << part;
    return (parts << QStringLiteral("dbname=") + name).join(QLatin1Char(' '));
}

bool serverHasDatabase(db::Database& server, const QString& name) {
    QSqlQuery q(server.handle());
    if (!q.exec(QStringLiteral("select 1 from pg_database where datname = '%1'").arg(name))) throw db::Error(q.lastError().text());
    // A returned row means a database with that name exists.
    return q.next();
}

}  // namespace

const char* engineName(Engine engine) {
    return engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

bool hasPostgres() {
    return !qEnvironmentVariable("VQ_TEST_PG").isEmpty();
}

QString sqliteFile(int rows) {
    const QString path = QDir(dataFolder()).filePath(QStringLiteral("vouchers-%1.sqlite").arg(rows));
    // An existing file is reused as it is, without checking what it holds.
    if (QFileInfo::exists(path)) return path;
    QDir().mkpath(dataFolder());
    // Written under another name first: an interrupted run leaves no half file to reuse.
    const QString part = path + QStringLiteral(".part");
    // Clears a partial file left by an interrupted run.
    QFile::remove(part);
    {
        // The inner scope closes the connection before the file is renamed.
        auto database = db::Database::openSQLite(part);
        generate(Engine::SQLite, *database, rows);
    }
    if (!QFile::rename(part, path)) throw db::Error(QStringLiteral("Cannot rename %1").arg(part));
    return path;
}

QString postgresConnection(int rows) {
    return postgresDatabase(QStringLiteral("vqbench_%1").arg(rows),
                            [rows](db::Database& database) { generate(Engine::PostgreSQL, database, rows); });
}

QString postgresDatabase(const QString& name, const std::function<void(db::Database&)>& generate) {
    const QString server = qEnvironmentVariable("VQ_TEST_PG");
    auto admin = db::Database::openPostgres(server);
    // An existing database is reused as it is.
    if (serverHasDatabase(*admin, name)) return withDatabase(server, name);
    // Filled under another name first: an interrupted run leaves no half database to reuse.
    const QString part = name + QStringLiteral("_part");
    // Removes a partial database left by an interrupted run.
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(part));
    admin->exec(QStringLiteral("CREATE DATABASE %1").arg(part));
    {
        // The inner scope closes this connection before the rename, because PostgreSQL refuses to
        // rename a database that still has sessions connected to it.
        auto database = db::Database::openPostgres(withDatabase(server, part));
        generate(*database);
        // A settled server: statistics and the visibility map as autovacuum leaves them.
        database->exec(QStringLiteral("VACUUM ANALYZE"));
    }
    admin->exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(part, name));
    return withDatabase(server, name);
}

QString aliasSection(Engine engine, int rows) {
    // Asking for the section builds the data set first if it is missing, because sqliteFile or
    // postgresConnection generates it.
    if (engine == Engine::SQLite)
        return QStringLiteral("[Account]\ndriver=sqlite\npath=%1\n").arg(sqliteFile(rows));
    return QStringLiteral("[Account]\ndriver=postgresql\nconnection=%1\n").arg(postgresConnection(rows));
}

}  // namespace bench
