// Each statement of the voucher form that picks vouchers by a trimmed or joined text is
// planned on the index made for it, and each lookup on its table's keys, on both engines, as
// written and translated by the engine.
#include "StatementFiles.h"
#include "db/Backends.h"
#include "db/Dialect.h"
#include "tests/support/Engines.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    const char* text;   // the voucher form's statement text of this name, or
    const char* query;  // the voucher form's query of this name
    const char* index;
};

const Row kRows[] = {
    {"Grid", "StoredLines", nullptr, "account_qel_aa_day_office"},
    {"GridOfVoucher", "StoredLinesOfVoucher", nullptr, "account_qel_aa_day_office"},
    {"VoucherRows", "VoucherRows", nullptr, "account_qel_aa_voucher"},
    {"LineNumbers", "VoucherLineNumbers", nullptr, "account_qel_aa_voucher"},
    {"Correction", "UpdateRow", nullptr, "account_qel_aa_row_key"},
    {"Delete", "DeleteLine", nullptr, "account_qel_aa_voucher_line"},
    {"Count", "CountVoucherRows", nullptr, "account_qel_aa_voucher"},
    {"PrintCount", nullptr, "Print_Count_Query", "account_qel_aa_voucher"},
    {"PrintRows", nullptr, "Print_Query", "account_qel_aa_voucher"}};

// The server's plan of a statement of the forms as the engine translates it.
QString planOf(db::Database& db, const QStringList& sql) {
    const db::Translation t = db.translation(sql.join(QLatin1Char('\n')));
    QVariantList values;
    for (const QString& name : t.parameterOrder) {
        if (name == QLatin1String("tbcr_amt") || name == QLatin1String("tbdr_amt")) values << 1500.0;
        else if (name == QLatin1String("tbend_day")) values << QStringLiteral("2001-05-30 09:15:00");
        else values << QStringLiteral("%2001-05-30-00000001%");
    }
    return db::detail::backendOf(db.backend()).plan(db, t.sql, values);
}

// Whole names: "account_qel_aa_voucher" is also the start of "account_qel_aa_voucher_line".
bool namesIndex(const QString& plan, const char* index) {
    return plan.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9_]+"))).contains(QString::fromLatin1(index));
}

class Plan : public test::EngineTest {};

TEST_P(Plan, EachStatementUsesTheIndexMadeForIt) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const QStringList sql = row.text ? test::formSql(QStringLiteral("Qel_Unit3"), QString::fromLatin1(row.text))
                                         : test::formQuerySql(QStringLiteral("Qel_Unit3"), QString::fromLatin1(row.query));
        const QString plan = planOf(db(), sql);
        EXPECT_TRUE(namesIndex(plan, row.index)) << plan.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Plan, test::allEngines, test::engineName);

// A lookup's statement and the key of its table that serves it, as PostgreSQL and SQLite name
// it. A plain lookup lists its table in the order of the key: no sort step.
struct KeyRow {
    const char* name;
    const char* form;  // the query Query1 of forms/<form>.json, or
    const char* text;  // the statement text of that name in it
    const char* postgresIndex;
    const char* sqliteIndex;
    bool ordered;
};

const KeyRow kKeyRows[] = {
    {"OfficeList", "Qel_Unit3", "OfficeList", "kubun_table_pkey", "sqlite_autoindex_kubun_table_1", true},
    {"Employees", "Qel_Unit3_03", nullptr, "sawon_table_pkey", "sqlite_autoindex_sawon_table_1", true},
    {"Departments", "Qel_Unit3_04", nullptr, "buser_table_pkey", "sqlite_autoindex_buser_table_1", true},
    {"Projects", "Qel_Unit3_05", nullptr, "project_table_pkey", "sqlite_autoindex_project_table_1", true},
    {"Items", "Qel_Unit3_06", nullptr, "item_table_pkey", "sqlite_autoindex_item_table_1", true},
    {"DebitAccounts", "Qel_Unit3_01", nullptr, "test_ac_code_a_kubun_b_kubun_c_kubun", "test_ac_code_a_kubun_b_kubun_c_kubun", false},
    {"CreditAccounts", "Qel_Unit3_07", nullptr, "test_ac_code_a_kubun_b_kubun_c_kubun", "test_ac_code_a_kubun_b_kubun_c_kubun", false},
    {"SattrelDebitAccounts", "Qel_Unit6_01", nullptr, "test_ac_code_a_kubun_b_kubun_c_kubun", "test_ac_code_a_kubun_b_kubun_c_kubun",
     false},
    // Its five accounts are picked outside the list of categories, by their codes.
    {"SattrelCreditAccounts", "Qel_Unit6_07", nullptr, "test_ac_code_pkey", "sqlite_autoindex_test_ac_code_1", false}};

using LookupPlan = test::EngineTestOf<std::tuple<test::Engine, KeyRow>>;

TEST_P(LookupPlan, UsesTheKeyOfItsTable) {
    const KeyRow& row = testCase();
    const QString form = QString::fromLatin1(row.form);
    const QString plan = planOf(db(), row.text ? test::formSql(form, QString::fromLatin1(row.text))
                                               : test::formQuerySql(form, QStringLiteral("Query1")));
    EXPECT_TRUE(namesIndex(plan, row.postgresIndex) || namesIndex(plan, row.sqliteIndex)) << plan.toStdString();
    if (row.ordered) {
        static const QRegularExpression sortStep(QStringLiteral("TEMP B-TREE FOR ORDER BY|(^|->\\s+)Sort\\b"),
                                                 QRegularExpression::MultilineOption);
        EXPECT_FALSE(plan.contains(sortStep)) << plan.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Lookups, LookupPlan, testing::Combine(test::allEngines, testing::ValuesIn(kKeyRows)),
                         test::rowName<KeyRow>);

}  // namespace
