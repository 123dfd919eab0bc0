// "P 출력" prints the voucher of the chosen grid line: its rows filled up with blank rows to
// ten, the office, voucher number and date in the header, the two sums; on both engines.

#include "lookup/LookupFrame.h"
#include "tests/voucher/PrintFixture.h"

#include <gtest/gtest.h>
#include <tuple>

using vtest::row;
using vtest::today;

namespace {

// An amount of whole thousands as the mask "#,###" prints it.
QString thousands(int n) { return QString::number(n) + QStringLiteral(",000"); }

// One voucher size for PrintSizes: how many rows are stored, the text Print_Query's tbCount
// parameter must hold, and how many blank rows the print adds. In the three instantiations
// countText is ten minus rows, written with two digits: 2 rows give "08", 8 give "02", 11 give
// "-01".
struct VoucherSize {
    int rows;  // stored: line 1 debit, line 1 credit, line 2 debit, ...
    const char* countText;
    // Rows plus blankRows is the printed row count: 2 + 8 = 10, but 11 + 0 = 11, because no rows
    // are added to a voucher that already has more than ten.
    int blankRows;
};

// Builds its own database for the engine in the tuple instead of using the form fixture. It stores
// the offices and the blank rows, then installs a probe that records each report previewed.
class PrintSizes : public testing::TestWithParam<std::tuple<test::Engine, VoucherSize>> {
protected:
    void SetUp() override {
        database_ = std::make_unique<test::TestDatabase>(std::get<0>(GetParam()));
        vtest::storeOffices(database_->db());
        vtest::storeBlankRows(database_->db());
        // The probe stays installed until TearDown sets the preview service back to null.
        previews_ = &vtest::installPreviewProbe();
    }
    void TearDown() override {
        // The application and the global fmBrenvik are cleared before the database is dropped, so
        // the next test does not find this test's form.
        tk::app().reset();
        fmBrenvik = nullptr;
        report::setPreviewService(nullptr);
        database_.reset();
    }
    std::unique_ptr<test::TestDatabase> database_;
    vtest::PreviewProbe* previews_ = nullptr;
};

// Line n holds n thousand; an odd count leaves the last line without its credit row.
TEST_P(PrintSizes, VoucherRowsComeFirstThenBlankRowsUpToTen) {
    const VoucherSize size = std::get<1>(GetParam());
    for (int r = 0; r < size.rows; ++r) {
        // Stored row r belongs to line r / 2 + 1, written with two digits and a leading zero: rows
        // 0 and 1 are line "01", row 10 is line "06".
        vtest::Row v = row(today(), "00000", "00000001", QStringLiteral("%1").arg(r / 2 + 1, 2, 10, QLatin1Char('0')));
        // Even rows take side "01" with the amount in cr, odd rows take side "02" with it in dr.
        // The checks below read even rows as debit rows and odd rows as credit rows.
        v.side = r % 2 == 0 ? QStringLiteral("01") : QStringLiteral("02");
        (r % 2 == 0 ? v.cr : v.dr) = 1000.0 * (r / 2 + 1);
        vtest::storeRow(database_->db(), v);
    }
    // All rows are stored before the form is created, so the grid already lists the voucher's
    // lines when the clerk clicks its first cell.
    tk::app().initialize(QStringLiteral("Brenvik"));
    database_->installAsAlias(QStringLiteral("Account"));
    fmBrenvik = &tk::app().createForm<TfmBrenvik>();
    tk::app().run();
    tk::Clerk clerk(*fmBrenvik);
    // Every stored row belongs to voucher 00000001, so the first cell chooses that voucher
    // whichever line it lists.
    clerk.clickCell(QStringLiteral("DBGrid1"), 0);
    clerk.click(QStringLiteral("PrintBtn"));

    EXPECT_EQ(fmBrenvik->query(QStringLiteral("Print_Query")).paramValue(QStringLiteral("tbCount")), QLatin1String(size.countText));
    ASSERT_EQ(previews_->shown.size(), 1u);
    const std::vector<QStringList> rows = vtest::printedRows(previews_->shown[0]);
    ASSERT_EQ(int(rows.size()), size.rows + size.blankRows);
    int debit = 0, credit = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        if (r >= size.rows) {
            // Past the voucher's own rows, every column of a printed row must be empty.
            EXPECT_EQ(rows[r].join(QString()), QString()) << "blank row " << r;
            continue;
        }
        // A debit row shows its amount under the debit column only, a credit row under the credit column.
        const int line = r / 2 + 1;
        EXPECT_EQ(rows[r].mid(8), r % 2 == 0 ? QStringList({thousands(line), ""}) : QStringList({"", thousands(line)})) << r;
        (r % 2 == 0 ? debit : credit) += line;
    }
    EXPECT_EQ(vtest::printedText(previews_->shown[0], "QRBand3", "QRExpr2"), thousands(debit));
    EXPECT_EQ(vtest::printedText(previews_->shown[0], "QRBand3", "QRExpr1"), thousands(credit));
}

// Named .../SQLite and .../PostgreSQL as every test on both engines; one instantiation per size.
std::string engineOfSize(const testing::TestParamInfo<std::tuple<test::Engine, VoucherSize>>& info) {
    // Each size has its own instantiation prefix, so the engine alone keeps the test names apart.
    return std::get<0>(info.param) == test::Engine::SQLite ? "SQLite" : "PostgreSQL";
}
INSTANTIATE_TEST_SUITE_P(OneLine, PrintSizes, testing::Combine(test::allEngines, testing::Values(VoucherSize{2, "08", 8})),
                         engineOfSize);
INSTANTIATE_TEST_SUITE_P(FourLines, PrintSizes, testing::Combine(test::allEngines, testing::Values(VoucherSize{8, "02", 2})),
                         engineOfSize);
// Eleven rows make six lines, and the sixth has no credit row; no blank rows are added.
INSTANTIATE_TEST_SUITE_P(ElevenRows, PrintSizes, testing::Combine(test::allEngines, testing::Values(VoucherSize{11, "-01", 0})),
                         engineOfSize);

// --- the command ------------------------------------------------------------------------------

using PrintCommand = vtest::PrintTest;

// Both sums come to 1,500,000 + 250,000 = 1,750,000, so each stored line shows its amount on both
// of its rows.
TEST_P(PrintCommand, ANewPrintFormShowsTheVoucherAndItsNumberGoesWhenThePreviewCloses) {
    storeLine(db(), row(today(), "00000", "00000001", "01"), 1500000);
    storeLine(db(), row(today(), "00000", "00000001", "02"), 250000);
    TfmBrenvik& f = start();
    // The forms are counted before printing, so the check below sees that the print adds exactly
    // one form.
    const std::size_t forms = tk::app().forms().size();
    choose("00000001", "02");
    clerk().click("PrintBtn");

    ASSERT_EQ(previews().shown.size(), 1u);
    const report::FilledReport& printed = previews().shown[0];
    EXPECT_EQ(vtest::printedText(printed, "QRBand1", "qlKubun"), QStringLiteral("구    분 :본사/서울 중구"));
    EXPECT_EQ(vtest::printedText(printed, "QRBand1", "qlQel"), QStringLiteral("전표번호 :") + today() + "-00000001");
    EXPECT_EQ(vtest::printedText(printed, "QRBand1", "qlDate"), QStringLiteral("기준일자 : ") + today());
    const std::vector<QStringList> rows = vtest::printedRows(printed);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[3], QStringList({"계정 02/02", "AC0202", "사원 02/02   SW0202", "적요 02/02", "부서 02/02   BU0202",
                                    "프로젝트 02/02   PJ0202", "거래처 02/02   KB0202", "항목 02/02   IT0202", "", "250,000"}));
    EXPECT_EQ(vtest::printedText(printed, "QRBand3", "QRExpr2"), QStringLiteral("1,750,000"));
    EXPECT_EQ(vtest::printedText(printed, "QRBand3", "QRExpr1"), QStringLiteral("1,750,000"));

    // The number stays while the preview is open and goes when it closes; the mode stays.
    EXPECT_EQ(previews().serialWhileOpen, QStringList({today() + "-00000001"}));
    EXPECT_EQ(f.edit("edSerial").text(), QString());
    EXPECT_EQ(f.formMode(), TfmBrenvik::ModeLineSelected);
    ASSERT_EQ(tk::app().forms().size(), forms + 1);
    EXPECT_EQ(tk::app().forms().back().get(), fmQrBrenvik);
    EXPECT_TRUE(messages().log().empty());
    tk::app().event([] { fmQrBrenvik->close(); });  // a closed print form is freed
    EXPECT_EQ(fmQrBrenvik, nullptr);
}

// The voucher rows are gone but the blank rows remain, so a preview still opens, showing ten empty
// rows and empty sums.
TEST_P(PrintCommand, AVoucherGoneSinceItWasChosenPrintsTenBlankRowsAndEmptySums) {
    storeLine(db(), row(today(), "00000", "00000001", "01"), 1500000);
    start();
    choose("00000001", "01");
    db().exec(QStringLiteral("delete from Account_Qel_AA"));  // another clerk deleted it
    clerk().click("PrintBtn");

    ASSERT_EQ(previews().shown.size(), 1u);
    const std::vector<QStringList> rows = vtest::printedRows(previews().shown[0]);
    EXPECT_EQ(rows, std::vector<QStringList>(10, QStringList(10, QString())));
    EXPECT_EQ(vtest::printedText(previews().shown[0], "QRBand3", "QRExpr2"), QString());
    EXPECT_EQ(vtest::printedText(previews().shown[0], "QRBand3", "QRExpr1"), QString());
}

TEST_P(PrintCommand, NothingToPrintOpensNoPreviewAndKeepsTheNumber) {
    storeLine(db(), row(today(), "00000", "00000001", "01"), 1500000);
    TfmBrenvik& f = start();
    choose("00000001", "01");
    db().exec(QStringLiteral("delete from Account_Qel_AA"));
    // With both the voucher rows and the blank rows gone, there is no row at all to print.
    db().exec(QStringLiteral("delete from Qel_Print"));
    clerk().click("PrintBtn");

    EXPECT_TRUE(previews().shown.empty());
    EXPECT_TRUE(messages().log().empty());
    EXPECT_EQ(f.edit("edSerial").text(), today() + "-00000001");
}

TEST_P(PrintCommand, AnEmptyGridIsRefusedWithTheFocusOnTheButtonPanel) {
    // Without the office table the form starts with its designed buttons and no grid rows.
    db().exec(QStringLiteral("drop table Kubun_Table"));
    start();
    // Anything logged while starting without the office table is cleared, so only the refusal is
    // checked.
    messages().clear();
    clerk().click("PrintBtn");

    EXPECT_EQ(messages().texts(), QStringList({QStringLiteral("현재 데이타가 없읍니다....")}));
    EXPECT_EQ(messages().log()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(activeName(), QStringLiteral("Panel7"));
    EXPECT_TRUE(previews().shown.empty());
}

// Another program's table beside the voucher table names its texts like the voucher table's
// amounts and date: the grid, the chosen line, the print and the lookups read as without it.
TEST_P(PrintCommand, AnotherProgramsTextColumnsChangeNoStatement) {
    // The other table's cr_amt, dr_amt and end_day columns are varchar. Each insert gives one
    // lookup table a single row, so each lookup below has one match to find.
    db().executeScript({"create table Other_Ledger (cr_amt varchar(20), dr_amt varchar(20), end_day varchar(20))",
                        "insert into test_ac_code (ac_code, ac_name, a_kubun, b_kubun, c_kubun, code_kubun) "
                        "values ('10101001000', '현금', '1', '01', '01', 'SSSSS')",
                        "insert into Sale_Table (Sale_Code, Sale_Name) values ('C001', '한빛상사')",
                        "insert into Sawon_Table (Sawon_Code, Sawon_Name) values ('S001', '김철수')",
                        "insert into Buser_Table (Buser_Code, Buser_Name) values ('B001', '경리부')",
                        "insert into Project_Table (Project_Code, Project_Name) values ('P001', '신제품')",
                        "insert into Item_Table (Item_Code, Item_Name) values ('I001', '사무용품')"});
    storeLine(db(), row(today(), "00000", "00000001", "01"), 1500000);
    storeLine(db(), row(today(), "00000", "00000001", "02"), 250000);
    TfmBrenvik& f = start();
    EXPECT_EQ(sortedGridKeys(), QStringList({today() + "-0000000101", today() + "-0000000102"}));
    choose("00000001", "02");
    EXPECT_EQ(f.edit("edDR_Ac_QelName_02").text(), QStringLiteral("계정 02/02"));
    clerk().click("PrintBtn");
    ASSERT_EQ(previews().shown.size(), 1u);
    EXPECT_EQ(vtest::printedRows(previews().shown[0]).size(), 10u);
    EXPECT_EQ(vtest::printedText(previews().shown[0], "QRBand3", "QRExpr2"), QStringLiteral("1,750,000"));
    QList<int> found;
    // Every lookup dialog the app holds at this point searches its Query1, and all seven must list
    // exactly one row.
    for (const auto& form : tk::app().forms()) {
        if (auto* dialog = dynamic_cast<lookup::LookupDialog*>(form.get())) {
            dialog->search();
            found << dialog->query(QStringLiteral("Query1")).recordCount();
        }
    }
    EXPECT_EQ(found, QList<int>(7, 1));
    EXPECT_TRUE(messages().log().empty());
}

// Each test of PrintCommand runs once per engine, named by test::engineName.
INSTANTIATE_TEST_SUITE_P(Engines, PrintCommand, test::allEngines, test::engineName);

}  // namespace
