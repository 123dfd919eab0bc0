// The account search, the customer-and-bank search and the item search, through the
// dialogs' own search routines, over lookup tables of 100,000 accounts, customers and banks
// and 200,000 items: on an SQLite file and, when VQ_TEST_PG names a server, on PostgreSQL in
// the database "vqlookup" that stays on that server (generated on the first run).
#include "VoucherData.h"
#include "db/Database.h"
#include "db/Query.h"
#include "lookup/Qel_Unit3_01.h"
#include "lookup/Qel_Unit3_02.h"
#include "lookup/Qel_Unit3_06.h"
#include "lookup/Qel_Unit3_07.h"
#include "toolkit/Application.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::Engine;

constexpr int kRows = 100000;
// The item list as large as the one a clerk reported slow when it was listed whole.
constexpr int kItemRows = 200000;

// Five categories spread over the account list; every tenth account is a sales account.
const char* const kCategories[] = {"10101", "20101", "40201", "40701", "40901"};

void run(QSqlQuery& q) {
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

void fillAccounts(QSqlDatabase& handle) {
    QSqlQuery q(handle);
    q.prepare(QStringLiteral("insert into test_ac_code (ac_code, ac_name, a_kubun, b_kubun, c_kubun, code_kubun, "
                             "jan_check, bigo) values (?, ?, ?, ?, ?, 'SSSSS', ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        const QString category = QString::fromLatin1(kCategories[i % 5]);
        q.bindValue(0, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
        q.bindValue(1, QStringLiteral("계정과목%1").arg(i));
        q.bindValue(2, category.left(1));
        q.bindValue(3, category.mid(1, 2));
        q.bindValue(4, category.mid(3, 2));
        q.bindValue(5, i % 2 == 0 ? QStringLiteral("57") : QStringLiteral("10"));
        q.bindValue(6, QStringLiteral("분류 %1").arg(category));
        run(q);
    }
}

void fillCustomersAndBanks(QSqlDatabase& handle) {
    QSqlQuery sale(handle), bank(handle);
    sale.prepare(QStringLiteral("insert into Sale_Table (Sale_Code, Sale_Name, Sale_Serial01, Sale_Serial02, "
                                "Sale_Serial03) values (?, ?, '123', '45', '67890')"));
    bank.prepare(QStringLiteral("insert into Bank_Table (Bank_Code, Bank_Name, Bank_Serial) values (?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        const QString code = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        sale.bindValue(0, code);
        sale.bindValue(1, QStringLiteral("거래처 %1").arg(i));
        run(sale);
        bank.bindValue(0, code);
        bank.bindValue(1, QStringLiteral("은행 %1").arg(i));
        bank.bindValue(2, QStringLiteral("100-200-%1").arg(i));
        run(bank);
    }
}

void fillItems(QSqlDatabase& handle) {
    QSqlQuery q(handle);
    q.prepare(QStringLiteral("insert into Item_Table (Item_Code, Item_Name, Item_Text) values (?, ?, ?)"));
    for (int i = 0; i < kItemRows; ++i) {
        q.bindValue(0, QStringLiteral("I%1").arg(i, 9, 10, QLatin1Char('0')));
        q.bindValue(1, QStringLiteral("관리항목 %1").arg(i));
        q.bindValue(2, QStringLiteral("항목 설명 %1").arg(i % 100));
        run(q);
    }
}

void fill(db::Database& database) {
    std::fprintf(stderr, "Generating the lookup tables ...\n");
    database.createSchema();
    db::Transaction t(database);
    fillAccounts(database.handle());
    fillCustomersAndBanks(database.handle());
    fillItems(database.handle());
    t.commit();
}

// The filled lookup tables of one engine at a time, adopted as the alias "Account", and the
// dialogs the benchmarks search through.
class Lookups {
public:
    void use(Engine engine) {
        if (current_ == engine) return;
        // The dialogs' results go before their connection does.
        for (tk::Form* f : std::initializer_list<tk::Form*>{Form1, Form7, Form2, Form6})
            if (f) f->query(QStringLiteral("Query1")).close();
        db::Database::adopt(QStringLiteral("Account"), open(engine));
        current_ = engine;
        if (Form1) return;
        tk::app().initialize(QStringLiteral("lookup_bench"));
        tk::app().createForm<TForm1>();
        tk::app().createForm<TForm7>();
        tk::app().createForm<TForm2>();
        tk::app().createForm<TForm6>();
    }

private:
    std::unique_ptr<db::Database> open(Engine engine) {
        if (engine == Engine::PostgreSQL) return db::Database::openPostgres(bench::postgresDatabase(QStringLiteral("vqlookup"), fill));
        auto database = db::Database::openSQLite(dir_.filePath(QStringLiteral("bench.sqlite")));
        fill(*database);
        return database;
    }

    QTemporaryDir dir_;
    std::optional<Engine> current_;
};

Lookups& lookups() {
    static Lookups l;
    return l;
}

// state.range(0): 0 searches a name fragment that few rows hold, 1 a blank text (every row).
QString searchText(const benchmark::State& state, const QString& fragment) {
    return state.range(0) == 0 ? fragment : QStringLiteral(" ");
}

void accountSearchDebit(benchmark::State& state, Engine engine) {
    lookups().use(engine);
    Form1->edit(QStringLiteral("edSearch")).setText(searchText(state, QStringLiteral("목 1234")));
    for (auto _ : state) {
        Form1->search();
        benchmark::DoNotOptimize(Form1->query(QStringLiteral("Query1")).recordCount());
    }
    state.counters["rows"] = Form1->query(QStringLiteral("Query1")).recordCount();
}

void accountSearchCredit(benchmark::State& state, Engine engine) {
    lookups().use(engine);
    Form7->edit(QStringLiteral("edSearch")).setText(searchText(state, QStringLiteral("목 1234")));
    for (auto _ : state) {
        Form7->search();
        benchmark::DoNotOptimize(Form7->query(QStringLiteral("Query1")).recordCount());
    }
    state.counters["rows"] = Form7->query(QStringLiteral("Query1")).recordCount();
}

// state.range(1): the item of cbCheck (0 all, 1 customers, 2 banks).
void customerBankSearch(benchmark::State& state, Engine engine) {
    lookups().use(engine);
    Form2->edit(QStringLiteral("edSearch")).setText(searchText(state, QStringLiteral("1234")));
    Form2->comboBox(QStringLiteral("cbCheck")).setItemIndex(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Form2->pQuery();
        benchmark::DoNotOptimize(Form2->query(QStringLiteral("Query1")).recordCount());
    }
    state.counters["rows"] = Form2->query(QStringLiteral("Query1")).recordCount();
}

// The item list whole, in the order of its codes.
void itemSearch(benchmark::State& state, Engine engine) {
    lookups().use(engine);
    Form6->edit(QStringLiteral("edSearch")).setText(QString());
    for (auto _ : state) {
        Form6->search();
        benchmark::DoNotOptimize(Form6->query(QStringLiteral("Query1")).recordCount());
    }
    state.counters["rows"] = Form6->query(QStringLiteral("Query1")).recordCount();
}

void registerAll() {
    std::vector<Engine> engines{Engine::SQLite};
    if (bench::hasPostgres()) engines.push_back(Engine::PostgreSQL);
    for (const Engine engine : engines) {
        const std::string suffix = std::string("/") + bench::engineName(engine);
        auto add = [&](const char* name, void (*fn)(benchmark::State&, Engine)) {
            return benchmark::RegisterBenchmark((name + suffix).c_str(), fn, engine)->Unit(benchmark::kMillisecond)->UseRealTime();
        };
        add("AccountSearchDebit", accountSearchDebit)->Arg(0)->Arg(1);
        add("AccountSearchCredit", accountSearchCredit)->Arg(0)->Arg(1);
        add("CustomerBankSearch", customerBankSearch)->Args({0, 0})->Args({1, 0})->Args({1, 2});
        add("ItemSearchEmpty", itemSearch);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The dialogs' queries go before their connection does.
    tk::app().reset();
    db::Database::closeAll();
    return 0;
}
