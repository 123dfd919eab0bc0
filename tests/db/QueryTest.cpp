// The query component on both engines: parameters, fields, stepping, locate, observers, errors,
// column widths and transactions.
#include "db/Backends.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "tests/support/Engines.h"

#include <gtest/gtest.h>

namespace {

// Turns a UTF-8 byte literal into a QString. The tests pass every Hangul literal through it, so
// the expected text and the stored text are built the same way.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Each TEST_P below runs once for every engine in test::allEngines, so every expectation has to
// hold on both engines. The helpers go through db(), the same connection the test body uses, so
// the test's own queries see what the helpers insert.
class QueryOn : public test::EngineTest {
protected:
    // Inserts one Kubun_Table row from three named parameters. All three are bound, even when a
    // value is an empty QString. Errors from execSql are not caught here, so a refused row, such
    // as a duplicate Kubun_Code, reaches the caller as db::Error. TransactionKeepsAllOrNothing
    // depends on that.
    void addOffice(const QString& code, const QString& name, const QString& place) {
        db::Query q(db());
        q.addSql(QStringLiteral("insert into Kubun_Table (Kubun_Code, Kubun_Name, Kubun_JangSo)"));
        q.addSql(QStringLiteral("values (:code, :name, :place)"));
        q.setParamText(QStringLiteral("code"), code);
        q.setParamText(QStringLiteral("name"), name);
        q.setParamText(QStringLiteral("place"), place);
        q.execSql();
    }
    // Returns the row count of the named table. The alias is written 'n' and read back as 'N',
    // which works only because field names are matched ignoring case. The table name is appended
    // unquoted, so callers pass only fixed names.
    int count(const QString& table) {
        db::Query q(db());
        q.addSql(QStringLiteral("select count(*) As n from ") + table);
        q.open();
        return q.fieldInt(QStringLiteral("N"));
    }
    // Inserts an Account_Qel_AA row keyed by serial, with the given Ac_Text and a fixed Cr_Amt of
    // 1.5. Like addOffice, it lets db::Error through, and the width and duplicate-key tests catch
    // it.
    void insertAccountText(const QString& serial, const QString& text) {
        db::Query q(db());
        q.setSql({QStringLiteral("insert into Account_Qel_AA (Serial, Ac_Text, Cr_Amt) values (:s, :t, :a)")});
        q.setParamText(QStringLiteral("s"), serial);
        q.setParamText(QStringLiteral("t"), text);
        q.setParamDouble(QStringLiteral("a"), 1.5);
        q.execSql();
    }
};

// Keeps every notification in the order it arrives. Tests compare the whole vector, so an extra or
// a missing notification fails just as a wrong kind does.
class Recorder : public db::QueryObserver {
public:
    void rowSetChanged(Change what) override { changes.push_back(what); }
    std::vector<Change> changes;
};

TEST_P(QueryOn, ReadsFieldsTrimmedByNameIgnoringCase) {
    // The name is stored with three trailing blanks, and the read below expects them to be gone.
    addOffice(QStringLiteral("00000"), u("본사   "), QString());
    // The place was bound as an empty QString. This update sets the column to NULL explicitly, so
    // the NULL checks below do not depend on how each engine stores an empty bound text.
    db().exec(QStringLiteral("update Kubun_Table set Kubun_JangSo = NULL where Kubun_Code = '00000'"));
    addOffice(QStringLiteral("00001"), u("지점"), u("부산"));
    db::Query q(db());
    q.addSql(QStringLiteral("select Kubun_Code, Kubun_Name, Kubun_JangSo, n = 7, d = 2.5 from Kubun_Table"));
    q.addSql(QStringLiteral("order by Kubun_Code"));
    q.open();
    ASSERT_TRUE(q.active());
    EXPECT_EQ(q.recordCount(), 2);
    // The cursor starts on the first row, and that row is numbered 0.
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_EQ(q.fieldText(QStringLiteral("KUBUN_NAME")), u("본사"));
    EXPECT_EQ(q.fieldText(QStringLiteral("kubun_jangso")), QString());
    EXPECT_TRUE(q.fieldIsNull(QStringLiteral("Kubun_JangSo")));
    // Kubun_Code holds the text '00000', yet it still converts to the integer 0.
    EXPECT_EQ(q.fieldInt(QStringLiteral("Kubun_Code")), 0);
    EXPECT_EQ(q.fieldInt(QStringLiteral("n")), 7);
    EXPECT_EQ(q.fieldDouble(QStringLiteral("D")), 2.5);
    // A double field also reads as text in its short form: 2.5 gives '2.5'.
    EXPECT_EQ(q.fieldText(QStringLiteral("d")), QStringLiteral("2.5"));
    EXPECT_EQ(q.fieldIndex(QStringLiteral("kubun_name")), 1);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("nothing")), -1);
    // text(row, column) is 0-based on both axes and reads a row other than the current one. Row 1,
    // column 2 is the second office's Kubun_JangSo.
    EXPECT_EQ(q.text(1, 2), u("부산"));
    // A failed integer conversion throws db::Error. Its message quotes the trimmed text, without
    // the stored trailing blanks.
    try {
        q.fieldInt(QStringLiteral("Kubun_Name"));
        ADD_FAILURE() << "a name read as a number";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), u("'본사' is not a valid integer value"));
    }
    // An unknown field name throws here, while fieldIndex reports the same case as -1.
    EXPECT_THROW(q.fieldText(QStringLiteral("Nothing")), db::Error);
}

// Five calls here can move the cursor: two next, one first and two locate. The expected log holds
// only four RowMoved, so one of these calls sends no notification, and the test fixes that count.
TEST_P(QueryOn, StepsLocatesAndTellsItsObservers) {
    addOffice(QStringLiteral("00000"), QStringLiteral("Seoul"), QStringLiteral("a"));
    addOffice(QStringLiteral("00001"), QStringLiteral("Busan"), QStringLiteral("b"));
    db::Query q(db());
    Recorder r;
    q.addObserver(&r);
    q.addSql(QStringLiteral("select Kubun_Code, Kubun_Name from Kubun_Table order by Kubun_Code"));
    q.open();
    EXPECT_FALSE(q.eof());
    q.next();
    EXPECT_EQ(q.fieldText(QStringLiteral("Kubun_Name")), QStringLiteral("Busan"));
    q.next();
    // A next on the last row sets eof without leaving the row. recNo stays 1, the index of the
    // second and last row.
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 1);
    q.first();
    EXPECT_FALSE(q.eof());
    // locate compares both the field name and the value ignoring case, so 'BUSAN' finds 'Busan'
    // and moves the cursor to that row.
    EXPECT_TRUE(q.locate(QStringLiteral("kubun_name"), QStringLiteral("BUSAN")));
    EXPECT_EQ(q.recNo(), 1);
    // A failed locate returns false and leaves the cursor on the row it was on.
    EXPECT_FALSE(q.locate(QStringLiteral("kubun_name"), QStringLiteral("Daegu")));
    EXPECT_EQ(q.recNo(), 1);
    q.close();
    EXPECT_FALSE(q.active());
    // A closed query reads as empty, as the forms expect of a grid without rows.
    EXPECT_EQ(q.fieldText(QStringLiteral("Kubun_Name")), QString());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.eof());
    using C = db::QueryObserver::Change;
    EXPECT_EQ(r.changes, (std::vector<C>{C::Opened, C::RowMoved, C::RowMoved, C::RowMoved, C::RowMoved, C::Closed}));
    // r is declared after q, so it is destroyed before q. Removing it here keeps q from holding a
    // pointer to a destroyed observer.
    q.removeObserver(&r);
}

TEST_P(QueryOn, EmptyResultIsAtItsEndWithEmptyFields) {
    db::Query q(db());
    q.addSql(QStringLiteral("select Kubun_Code from Kubun_Table"));
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 0);
    // With no rows, recNo is -1 rather than 0, and fields still read as empty text instead of
    // throwing.
    EXPECT_EQ(q.recNo(), -1);
    EXPECT_EQ(q.fieldText(QStringLiteral("Kubun_Code")), QString());
}

TEST_P(QueryOn, ParametersAreBoundByNameOnEveryPlace) {
    addOffice(QStringLiteral("00000"), QStringLiteral("a"), QStringLiteral("x"));
    addOffice(QStringLiteral("00001"), QStringLiteral("b"), QStringLiteral("a"));
    db::Query q(db());
    q.setSql({QStringLiteral("select Kubun_Code from Kubun_Table"),
              QStringLiteral("where Kubun_Name = :tbKey or Kubun_JangSo = :TBKEY or Kubun_Code = :tbKey_Code"),
              QStringLiteral("order by Kubun_Code")});
    // paramNames lists each name once, lowercased, in order of first appearance. :tbKey and :TBKEY
    // are one parameter, while :tbKey_Code is a separate one even though tbKey is its prefix.
    EXPECT_EQ(q.paramNames(), (QStringList{QStringLiteral("tbkey"), QStringLiteral("tbkey_code")}));
    // Setting 'TbKey' binds every place where the name occurs, whatever its letter case.
    q.setParamText(QStringLiteral("TbKey"), QStringLiteral("a"));
    EXPECT_THROW(q.open(), db::Error);  // tbKey_Code has no value yet
    EXPECT_FALSE(q.active());
    q.setParamText(QStringLiteral("tbKey_Code"), QStringLiteral("none"));
    q.open();
    // Both rows match: 00000 through Kubun_Name = 'a', and 00001 through Kubun_JangSo = 'a'. No
    // code equals 'none'.
    EXPECT_EQ(q.recordCount(), 2);
    try {
        // An unknown parameter is refused when it is set, not when the query runs. The message
        // keeps the name as the caller wrote it.
        q.setParamText(QStringLiteral("tbOther"), QStringLiteral("x"));
        ADD_FAILURE() << "an unknown parameter was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Parameter 'tbOther' not found"))) << e.what();
    }
}

// A text is read and translated once, but its parameters follow each new line. Its translation
// follows the table description alone: a table of another program that turns text changes it not.
TEST_P(QueryOn, ParametersFollowTheTextAndTranslationsNotAnotherProgramsTable) {
    // Pairs is created with integer columns, so a + b is numeric addition and reads back as '3'.
    db().executeScript({QStringLiteral("CREATE TABLE Pairs (a integer, b integer)"), QStringLiteral("INSERT INTO Pairs VALUES (1, 2)")});
    db::Query q(db());
    q.setSql({QStringLiteral("select s = a + b from Pairs where a = :a")});
    q.setParamText(QStringLiteral("a"), QStringLiteral("1"));
    q.open();
    EXPECT_EQ(q.fieldText(QStringLiteral("s")), QStringLiteral("3"));
    // addSql after an open extends the text. The new :b is recognised at once, and the next open
    // runs the longer statement.
    q.addSql(QStringLiteral("and b = :b"));
    q.setParamText(QStringLiteral("b"), QStringLiteral("2"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);

    // The translation is looked up by the full text, with its lines joined by newlines.
    const QString text = q.sql().join(QLatin1Char('\n'));
    const QString translated = db().translation(text).sql;
    // Pairs is recreated with varchar columns. If the live schema decided the translation, + would
    // now become a text join, so the unchanged translation proves it does not.
    db().executeScript({QStringLiteral("DROP TABLE Pairs"), QStringLiteral("CREATE TABLE Pairs (a varchar(5), b varchar(5))"),
                        QStringLiteral("INSERT INTO Pairs VALUES ('1', '2')")});
    EXPECT_EQ(db().translation(text).sql, translated);
    // Keeping 'a + b' shows that neither translation turned the addition into a join.
    EXPECT_TRUE(translated.contains(QStringLiteral("a + b"))) << translated.toStdString();
}

TEST_P(QueryOn, AmountsAndDateTimesAreStoredAsTheirTypes) {
    db::Query q(db());
    q.setSql({QStringLiteral("insert into Account_Qel_AA (Serial, Cr_Amt, Dr_Amt, End_Day) values (:s, :c, :d, :e)")});
    q.setParamText(QStringLiteral("s"), QStringLiteral("k1"));
    q.setParamDouble(QStringLiteral("c"), 1250000);
    q.setParamDouble(QStringLiteral("d"), 0.25);
    // This date-time is read back below as the text '2001-05-30 23:59:58', seconds included.
    q.setParamDateTime(QStringLiteral("e"), QDateTime(QDate(2001, 5, 30), QTime(23, 59, 58)));
    q.execSql();
    db::Query r(db());
    r.addSql(QStringLiteral("select Cr_Amt, Dr_Amt, Cr_Amt + Dr_Amt As Total, End_Day from Account_Qel_AA"));
    r.open();
    EXPECT_EQ(r.fieldDouble(QStringLiteral("Cr_Amt")), 1250000.0);
    // A whole amount reads as text with no decimal point and no exponent: '1250000'.
    EXPECT_EQ(r.fieldText(QStringLiteral("Cr_Amt")), QStringLiteral("1250000"));
    // 1250000 + 0.25 is exactly 1250000.25 as a double, so the sum can be compared with EXPECT_EQ.
    // The engine can only add the two amounts this way if both are stored as numbers.
    EXPECT_EQ(r.fieldDouble(QStringLiteral("total")), 1250000.25);
    EXPECT_EQ(r.fieldText(QStringLiteral("End_Day")), QStringLiteral("2001-05-30 23:59:58"));
}

// The width is counted in characters. Each U+D55C takes three bytes in UTF-8, so the 200
// characters that fit are 600 bytes.
TEST_P(QueryOn, TooLongTextIsRefusedAndNothingIsCut) {
    insertAccountText(QStringLiteral("k1"), QString(200, QChar(0xD55C)));  // 200 Hangul characters fit
    // Blanks beyond the width count too: no engine may cut them off silently.
    for (const QString& text : {QString(201, QLatin1Char('x')), QString(200, QLatin1Char('x')) + QStringLiteral("  ")}) {
        try {
            // Both texts exceed 200 characters: one has 201, the other 200 plus two blanks. Each
            // insert must throw, with a message naming the table, the column and its width.
            insertAccountText(QStringLiteral("k2"), text);
            ADD_FAILURE() << "a text of " << text.size() << " characters was stored";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Account_Qel_AA.Ac_Text holds at most 200 characters"))) << e.what();
        }
    }
    // The same kind of limit holds for an update. Serial_Qel allows 20 characters, so 21 are
    // refused.
    db::Query update(db());
    update.setSql({QStringLiteral("update Account_Qel_AA set Serial_Qel = :q where Serial = 'k1'")});
    update.setParamText(QStringLiteral("q"), QString(21, QChar(0xAC00)));
    try {
        update.execSql();
        ADD_FAILURE() << "an update of 21 characters was stored";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Account_Qel_AA.Serial_Qel holds at most 20 characters"))) << e.what();
    }
    // After the refusals only k1 remains, and its Serial_Qel is still empty, so the rejected
    // update changed nothing.
    EXPECT_EQ(count(QStringLiteral("Account_Qel_AA")), 1);
    db::Query q(db());
    q.addSql(QStringLiteral("select Serial_Qel from Account_Qel_AA"));
    q.open();
    EXPECT_EQ(q.fieldText(QStringLiteral("Serial_Qel")), QString());
}

TEST_P(QueryOn, ServerErrorsCarryTheServersMessageAndTheStatement) {
    db::Query q(db());
    q.addSql(QStringLiteral("select No_Such_Column from Kubun_Table"));
    try {
        q.open();
        ADD_FAILURE() << "a bad statement opened";
    } catch (const db::Error& e) {
        // The server's own message names the missing column, and it is matched without regard to
        // case. The statement text follows after 'in: '.
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_column"), Qt::CaseInsensitive)) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("in: select No_Such_Column from Kubun_Table"))) << e.what();
    }
    EXPECT_FALSE(q.active());
    // The same connection goes on working.
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) As n from Kubun_Table"));
    q.open();
    EXPECT_EQ(q.fieldInt(QStringLiteral("n")), 0);
}

TEST_P(QueryOn, UntranslatableTextFailsBeforeTheServerSeesIt) {
    db::Query q(db());
    q.setSql({QStringLiteral("select Kubun_Code from Kubun_Table"), QStringLiteral("where Kubun_Name = 'abc")});
    try {
        q.open();
        ADD_FAILURE() << "an unterminated literal ran";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Unterminated string literal at line 2, column 20"))) << e.what();
    }
}

TEST_P(QueryOn, OpeningAStatementWithoutRowsChangesNothing) {
    db::Query q(db());
    q.addSql(QStringLiteral("insert into Kubun_Table (Kubun_Code) values ('00009')"));
    try {
        q.open();
        ADD_FAILURE() << "an insert opened";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The statement returns no result set"))) << e.what();
    }
    // The count is still 0, so the refused open left no row behind.
    EXPECT_EQ(count(QStringLiteral("Kubun_Table")), 0);
}

TEST_P(QueryOn, TheSameRowKeyIsRefused) {
    insertAccountText(QStringLiteral("AA*00000*3*2001-05-30-00000001*01*A003*01"), QStringLiteral("a"));
    // The second insert reuses the same Serial and must throw. The count then shows that the first
    // row remains alone.
    EXPECT_THROW(insertAccountText(QStringLiteral("AA*00000*3*2001-05-30-00000001*01*A003*01"), QStringLiteral("b")), db::Error);
    EXPECT_EQ(count(QStringLiteral("Account_Qel_AA")), 1);
}

TEST_P(QueryOn, TransactionKeepsAllOrNothing) {
    try {
        // The second addOffice throws, so t leaves scope without a commit, and the first insert
        // must be undone along with it.
        db::Transaction t(db());
        addOffice(QStringLiteral("00000"), QStringLiteral("a"), QStringLiteral("b"));
        addOffice(QStringLiteral("00000"), QStringLiteral("again"), QStringLiteral("b"));  // refused: same key
        t.commit();
        ADD_FAILURE() << "a duplicate key was stored";
    } catch (const db::Error&) {
    }
    // After the failed block, no transaction is left open on the connection.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("Kubun_Table")), 0);
    {
        db::Transaction t(db());
        addOffice(QStringLiteral("00000"), QStringLiteral("a"), QStringLiteral("b"));
        addOffice(QStringLiteral("00001"), QStringLiteral("c"), QStringLiteral("d"));
        t.commit();
    }
    EXPECT_EQ(count(QStringLiteral("Kubun_Table")), 2);
    // A second connection sees both rows, so the commit made them visible outside db().
    std::unique_ptr<db::Database> other = database().openAnotherConnection();
    db::Query q(*other);
    q.addSql(QStringLiteral("select count(*) As n from Kubun_Table"));
    q.open();
    EXPECT_EQ(q.fieldInt(QStringLiteral("n")), 2);
}

TEST_P(QueryOn, CommentsWithQuotesOrQuestionMarksLeaveTheParametersInPlace) {
    addOffice(QStringLiteral("00000"), QStringLiteral("a"), QStringLiteral("x"));
    addOffice(QStringLiteral("00001"), QStringLiteral("b"), QStringLiteral("y"));
    db::Query q(db());
    q.setSql({QStringLiteral("select Kubun_Code from Kubun_Table -- the office's code?"),
              QStringLiteral("where Kubun_Name = :name /* isn't it? */ and Kubun_JangSo = :place")});
    q.setParamText(QStringLiteral("name"), QStringLiteral("b"));
    q.setParamText(QStringLiteral("place"), QStringLiteral("y"));
    // Only 00001 matches name 'b' and place 'y'. The quote in the line comment and the ? inside
    // the block comment must not start a literal or a placeholder.
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldText(QStringLiteral("Kubun_Code")), QStringLiteral("00001"));
}

// The original server's LIKE has no escape character: a backslash in a pattern is a backslash.
TEST_P(QueryOn, BackslashInALikePatternMatchesItself) {
    // One name holds a backslash, one has no special character, and one holds a percent sign. A
    // backslash read as an escape would therefore match a different row than a literal backslash
    // does.
    addOffice(QStringLiteral("00000"), u("a\\b 지점"), QStringLiteral("x"));
    addOffice(QStringLiteral("00001"), u("ab 지점"), QStringLiteral("x"));
    addOffice(QStringLiteral("00002"), u("a% 지점"), QStringLiteral("x"));
    // codes runs one where clause and returns the matching codes in Kubun_Code order. A null
    // pattern means the clause has no :p to bind.
    auto codes = [&](const QString& where, const QString& pattern) {
        db::Query q(db());
        q.setSql({QStringLiteral("select Kubun_Code from Kubun_Table"), where, QStringLiteral("order by Kubun_Code")});
        if (!pattern.isNull()) q.setParamText(QStringLiteral("p"), pattern);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) out << q.fieldText(QStringLiteral("Kubun_Code"));
        return out;
    };
    // The C++ literal '%\\b%' is the SQL pattern %\b%. Only 00000 contains a backslash followed by
    // b.
    EXPECT_EQ(codes(QStringLiteral("where Kubun_Name like '%\\b%'"), QString()), QStringList{QStringLiteral("00000")});
    // The pattern is a, a backslash, then the % wildcard, so only the name that starts with 'a\'
    // matches.
    EXPECT_EQ(codes(QStringLiteral("where Kubun_Name like (:p)"), u("a\\%")), QStringList{QStringLiteral("00000")});
    // The statement joins % on both sides of the backslash parameter, which finds any name that
    // holds a backslash.
    EXPECT_EQ(codes(QStringLiteral("where Kubun_Name like ('%' + :p + '%')"), u("\\")), QStringList{QStringLiteral("00000")});
    // not like returns exactly the other two rows.
    EXPECT_EQ(codes(QStringLiteral("where Kubun_Name not like (:p)"), u("a\\%")),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
}

TEST_P(QueryOn, TextColumnsComeFromTheTableDescription) {
    // The described text columns are lowercase names. The amount columns and the End_Day date-time
    // are not in the list.
    const QStringList& columns = db::detail::describedTextColumns();
    for (const char* c : {"serial", "date_day", "kubun_bon", "ac_text", "tot", "ac_name", "sale_serial03", "item_text"})
        EXPECT_TRUE(columns.contains(QString::fromLatin1(c))) << c;
    for (const char* c : {"cr_amt", "dr_amt", "end_day"}) EXPECT_FALSE(columns.contains(QString::fromLatin1(c))) << c;
}

TEST_P(QueryOn, QueryOnAnAliasUsesTheInstalledDatabase) {
    // installAsAlias registers this database under 'Account'. A Query built without a database
    // uses it, and alias() finds it by the name in any letter case.
    database().installAsAlias(QStringLiteral("Account"));
    addOffice(QStringLiteral("00000"), QStringLiteral("a"), QStringLiteral("b"));
    db::Query q;
    q.addSql(QStringLiteral("select Kubun_Name from Kubun_Table"));
    q.open();
    EXPECT_EQ(q.fieldText(QStringLiteral("Kubun_Name")), QStringLiteral("a"));
    EXPECT_EQ(&q.database(), &db::Database::alias(QStringLiteral("account")));
}

// Each test is instantiated for every engine in test::allEngines and named by test::engineName.
INSTANTIATE_TEST_SUITE_P(Engines, QueryOn, test::allEngines, test::engineName);

}  // namespace
