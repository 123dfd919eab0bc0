#pragma once
// A new voucher whose every line reads zero once its amount fields are left: Save warns, keeps
// the lines, draws no number and stores nothing, and the clerk goes on from the amount. Each
// program's tests include this once and instantiate it with their own forms.

#include "tests/voucher/SaveFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vtest {

struct EmptySave {
    const char* name;
    // Lines 1, 2, ...: nullptr leaves the line alone, "" chooses both accounts and types no
    // amount, any other text is typed as the amount between the two accounts.
    std::vector<const char*> amounts;
    bool saveFromTheLastAmount;  // the last amount typed after the accounts, Alt+S in it
};

using EmptySaveCase = ProgramRow<EmptySave>;

inline const std::vector<EmptySave>& emptySaves() {
    static const std::vector<EmptySave> saves = {
        {"NoAmount", {""}, false},
        {"SixteenDigitsTheFieldBlanks", {"1234567890123456"}, false},
        {"ZeroPointFour", {"0.4"}, false},
        {"ZerosAndEmpty", {"0", "0.00", nullptr, "0"}, false},
        {"ZeroWithDecimalsSavedFromItsField", {nullptr, nullptr, "0.00"}, true},
        // The check waits for the amount's exit, which blanks or rounds what it cannot hold.
        {"SixteenDigitsSavedFromItsField", {"1234567890123456"}, true},
        {"ZeroPointFourSavedFromItsField", {"0.4"}, true},
    };
    return saves;
}

inline std::vector<EmptySaveCase> emptySaveCases(const Program& program, const char* only = nullptr) {
    return rowsFor(emptySaves(), program, only);
}

class NothingToStore : public ProgramTestOf<EmptySave> {};

TEST_P(NothingToStore, WarnsOnTheFirstAmountKeepsTheLinesAndDrawsNoNumber) {
    const EmptySave& k = testCase().row;
    startNewVoucher();
    int last = 0;
    for (int line = 1; line <= int(k.amounts.size()); ++line) {
        if (k.amounts[line - 1]) last = line;
    }
    for (int line = 1; line <= last; ++line) {
        const char* amount = k.amounts[line - 1];
        if (!amount) continue;
        if (*amount && !(k.saveFromTheLastAmount && line == last)) {
            typeLine(line, QLatin1String(amount));
            continue;
        }
        chooseAccount(fields::Side::Debit, line);
        chooseAccount(fields::Side::Credit, line);
        if (*amount) typeAmount(line, QLatin1String(amount));
    }
    c().alt('S');

    ASSERT_EQ(messages().log().size(), 1u);
    EXPECT_EQ(messages().log()[0].kind, tk::Message::Kind::Warning);
    EXPECT_EQ(messages().log()[0].text, QStringLiteral("저장할 금액이 없습니다. 차변 금액을 입력 하세요...."));
    EXPECT_EQ(activeName(), QStringLiteral("edCR_Cr_Amt_01"));
    EXPECT_EQ(form().formMode(), QStringLiteral("3"));
    EXPECT_EQ(buttons(), QStringLiteral("-++--+"));
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(text("edSerial"), QString());
    const auto account = [&](fields::Side side) -> tk::Edit& { return form().lineEdit(side, fields::Field::Account, last); };
    EXPECT_EQ(account(fields::Side::Debit).text() + QLatin1Char('/') + account(fields::Side::Debit).hint(), "현금/" + kCash);
    EXPECT_EQ(account(fields::Side::Credit).text() + QLatin1Char('/') + account(fields::Side::Credit).hint(), "상품/" + kGoods);

    typeAmount(last, QStringLiteral("700"));
    c().alt('S');
    EXPECT_EQ(messages().log().size(), 1u);
    const QString n = fields::lineNumber(last);
    EXPECT_EQ(stored(QStringLiteral("Serial_Qel, Serial_Bun, Serial_CrDr, Cr_Amt, Dr_Amt")),
              QStringList({today() + "-00000001/" + n + "/01/700/0", today() + "-00000001/" + n + "/02/0/700"}));
}

// A field whose exit clears the lines, visited before Save (Alt+S, or a click that moves the
// focus first) in mode "3" or "2": Save stores and rewrites nothing and says why, never that an
// amount is missing or a grid row is to be chosen, and the clerk can go on.
struct ClearedSave {
    const char* name;
    const char* visited;
    bool byMouse;
    const char* newVoucherWarning;
    const char* correctionWarning;
};

using ClearedSaveCase = ProgramRow<ClearedSave>;

inline std::vector<ClearedSaveCase> clearedSaveCases(const Program& program) {
    static const char* const office = "본지점구분을 벗어나면서 입력한 라인이 지워져 저장하지 않았습니다. 다시 입력 하세요....";
    static const char* const officeCorrection =
        "본지점구분을 벗어나면서 수정하던 라인이 지워져 수정하지 않았습니다. 그리드에서 라인을 다시 선택 하세요....";
    static const char* const date = "기준일자를 벗어나면서 입력한 라인이 지워져 저장하지 않았습니다. 다시 입력 하세요....";
    static const char* const dateCorrection =
        "기준일자를 벗어나면서 수정하던 라인이 지워져 수정하지 않았습니다. 그리드에서 라인을 다시 선택 하세요....";
    static const std::vector<ClearedSave> saves = {
        {"OfficeList", "cbKubun", false, office, officeCorrection},
        {"BaseDate", "edDate", false, date, dateCorrection},
        {"OfficeListThenAClickOnSave", "cbKubun", true, office, officeCorrection},
        {"BaseDateThenAClickOnSave", "edDate", true, date, dateCorrection},
    };
    return rowsFor(saves, program);
}

class LinesClearedOnTheWayToSave : public ProgramTestOf<ClearedSave> {
protected:
    void save() {
        if (testCase().row.byMouse)
            c().click(QStringLiteral("SaveBtn"));
        else
            c().alt('S');
    }
    void expectBrowsingWith(const char* warning) {
        EXPECT_EQ(messages().texts(), QStringList(QString::fromUtf8(warning)));
        EXPECT_EQ(form().formMode(), QStringLiteral("1"));
        EXPECT_EQ(activeName(), QStringLiteral("edCR_Ac_QelName_01"));
    }
};

TEST_P(LinesClearedOnTheWayToSave, StoresNothingSaysWhyAndTheVoucherCanBeTypedAgain) {
    const ClearedSave& k = testCase().row;
    startNewVoucher();
    typeLine(1, QStringLiteral("1234"));
    c().focus(QLatin1String(k.visited));
    save();

    expectBrowsingWith(k.newVoucherWarning);
    EXPECT_EQ(stored(), QStringList());

    typeLine(1, QStringLiteral("1234"));
    save();
    EXPECT_EQ(messages().texts().size(), 1);
    EXPECT_EQ(stored(), QStringList({"01/01/1234/0", "01/02/0/1234"}));
}

TEST_P(LinesClearedOnTheWayToSave, LeavesTheChosenLineAsStoredAndSaysTheCorrectionWasNotStored) {
    const ClearedSave& k = testCase().row;
    storeLine(db(), row(today(), QStringLiteral("00000"), QStringLiteral("00000001"), QStringLiteral("01"),
                        QLatin1String(testCase().program->formKubun)),
              100);
    startProgram();
    const QStringList before = stored(QStringLiteral("*"));
    c().clickCell(QStringLiteral("DBGrid1"), 0);
    c().click(QStringLiteral("edCR_Cr_Amt_01"));
    c().selectAllAndType(QStringLiteral("777"));
    c().focus(QLatin1String(k.visited));
    save();

    expectBrowsingWith(k.correctionWarning);
    EXPECT_EQ(stored(QStringLiteral("*")), before);
}

}  // namespace vtest
