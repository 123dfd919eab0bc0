// Controls: change handlers from code and from the clerk, combo boxes, accelerators,
// colours, and mouse clicks.
#include "ToolkitTest.h"

using namespace tk;

namespace {

// A shown form with an edit, a combo of three items and a button whose caption carries accelerator
// S. Each change and click handler is logged, and the tests expect entries of the form "<event>
// <control name>", such as "change edName".
class ControlsTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        form = &app().createForm<Form>(QStringLiteral("fmControls"));
        edit = &form->add<Edit>(QStringLiteral("edName"));
        combo = &form->add<ComboBox>(QStringLiteral("cbKubun"));
        // The combo and the button come after the edit in tab order; the edit, with no order set,
        // is the control the tests find active after show.
        combo->setTabOrder(1);
        combo->setItems({QStringLiteral("본점"), QStringLiteral("지점"), QStringLiteral("지점2")});
        button = &form->add<Button>(QStringLiteral("SaveBtn"));
        button->setTabOrder(2);
        button->setText(QStringLiteral("&S 저장"));
        edit->onChange = logged(QStringLiteral("change"));
        combo->onChange = logged(QStringLiteral("change"));
        button->onClick = logged(QStringLiteral("click"));
        form->show();
    }
    Form* form = nullptr;
    Edit* edit = nullptr;
    ComboBox* combo = nullptr;
    Button* button = nullptr;
};

// Setting the same text twice logs one change only. setText leaves the caret after the text
// (selStart 1), so the clerk's "b" lands at the end and its change makes a second entry.
TEST_F(ControlsTest, EditChangeFiresFromCodeOnlyWhenTheTextChanges) {
    edit->setText(QStringLiteral("a"));
    edit->setText(QStringLiteral("a"));
    EXPECT_EQ(log, QStringList{QStringLiteral("change edName")});
    EXPECT_EQ(edit->selStart(), 1);
    Clerk(*form).type(QStringLiteral("b"));
    EXPECT_EQ(log.size(), 2);
}

// Index and text from code stay in step: index 1 gives "지점", text "본점" finds index 0, an unknown
// text gives -1, and an index out of range (7 of three items) gives -1 with empty text. None of
// these logs a change.
TEST_F(ControlsTest, ComboIndexOrTextFromCodeFiresNoChange) {
    combo->setItemIndex(1);
    EXPECT_EQ(combo->text(), QStringLiteral("지점"));
    combo->setText(QStringLiteral("본점"));
    EXPECT_EQ(combo->itemIndex(), 0);
    combo->setText(QStringLiteral("없는 곳"));
    EXPECT_EQ(combo->itemIndex(), -1);
    combo->setItemIndex(7);
    EXPECT_EQ(combo->itemIndex(), -1);
    EXPECT_EQ(combo->text(), QString());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ControlsTest, ComboChoiceOrTypingByTheClerkFiresChange) {
    Clerk clerk(*form);
    clerk.pick(QStringLiteral("cbKubun"), 1);
    EXPECT_EQ(combo->itemIndex(), 1);
    EXPECT_FALSE(combo->droppedDown());
    EXPECT_EQ(log, QStringList{QStringLiteral("change cbKubun")});

    // Typed text matches an item exactly, or none.
    log.clear();
    // Two typing calls leave three entries, so a single typing call can fire more than one change;
    // the appended "x" leaves "본점x", which matches no item.
    clerk.selectAllAndType(QStringLiteral("본점"));
    EXPECT_EQ(combo->text(), QStringLiteral("본점"));
    EXPECT_EQ(combo->itemIndex(), 0);
    clerk.type(QStringLiteral("x"));
    EXPECT_EQ(combo->itemIndex(), -1);
    EXPECT_EQ(log.size(), 3);

    // A list-only combo picks the entry that begins with the typed letter.
    combo->setStyle(ComboBox::Style::DropDownList);
    combo->setItems({QStringLiteral("Alpha"), QStringLiteral("beta")});
    clerk.type(QStringLiteral("B"));
    EXPECT_EQ(combo->itemIndex(), 1);
    EXPECT_EQ(combo->text(), QStringLiteral("beta"));
}

// An exit handler that puts the focus back cancels the click: the edit keeps the focus and nothing
// is logged. Once the edit has text, the exit lets go, and the button both gets the focus and
// fires.
TEST_F(ControlsTest, ButtonClickIsCancelledWhenTheExitMovesTheFocusElsewhere) {
    edit->onExit = [this](Control& c) {
        if (c.text().isEmpty()) form->setFocus(c);  // the check fails: back to the field
    };
    Clerk clerk(*form);
    clerk.click(QStringLiteral("SaveBtn"));
    EXPECT_EQ(form->activeControl(), edit);
    EXPECT_TRUE(log.isEmpty());

    clerk.type(QStringLiteral("x"));
    log.clear();
    clerk.click(QStringLiteral("SaveBtn"));
    EXPECT_EQ(form->activeControl(), button);
    EXPECT_EQ(log, QStringList{QStringLiteral("click SaveBtn")});
}

// Unlike the case above, the focus does reach the button, but the button is disabled by then, so
// no click is logged.
TEST_F(ControlsTest, ButtonClickIsCancelledWhenTheExitDisablesTheButton) {
    edit->onExit = [this](Control&) { button->setEnabled(false); };
    Clerk clerk(*form);
    clerk.click(QStringLiteral("SaveBtn"));
    EXPECT_EQ(form->activeControl(), button);
    EXPECT_TRUE(log.isEmpty());
}

// Labels and panels fire their clicks while the edit keeps the focus; a disabled button neither
// clicks nor takes the focus.
TEST_F(ControlsTest, LabelsAndPanelsClickWithoutTakingTheFocusDisabledControlsNotAtAll) {
    Label& label = form->add<Label>(QStringLiteral("Label1"));
    label.onClick = logged(QStringLiteral("click"));
    Panel& panel = form->add<Panel>(QStringLiteral("Panel1"));
    panel.onClick = logged(QStringLiteral("click"));
    Clerk clerk(*form);
    clerk.click(QStringLiteral("Label1"));
    clerk.click(QStringLiteral("Panel1"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("click Label1"), QStringLiteral("click Panel1")}));
    EXPECT_EQ(form->activeControl(), edit);

    log.clear();
    button->setEnabled(false);
    clerk.click(QStringLiteral("SaveBtn"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(form->activeControl(), edit);
}

// The accelerator is the letter after a single "&", upper-cased. "&&" stands for a literal
// ampersand, so "a&&&c" gives C, while "a&&b" and a trailing "&" give none.
TEST(Accelerator, IsTheLetterAfterAnAmpersand) {
    Form f(QStringLiteral("f"));
    Button& b = f.add<Button>(QStringLiteral("b"));
    const std::pair<const char*, QChar> cases[] = {
        {"&X 종료", QLatin1Char('X')}, {"&r 검색", QLatin1Char('R')}, {"D 삭제", QChar()},
        {"a&&b", QChar()},             {"a&&&c", QLatin1Char('C')},  {"end&", QChar()},
    };
    for (const auto& [caption, letter] : cases) {
        b.setText(QString::fromUtf8(caption));
        EXPECT_EQ(b.accelerator(), letter) << caption;
    }
}

// Known cl names and #RRGGBB hex (either case) are accepted. Unknown names, five hex digits and
// non-hex digits throw std::invalid_argument.
TEST(Colors, NamesAndHexParseOthersAreRefused) {
    EXPECT_EQ(colorFromName(QStringLiteral("clAqua")), clAqua);
    EXPECT_EQ(colorFromName(QStringLiteral("clBtnFace")), clBtnFace);
    EXPECT_EQ(colorFromName(QStringLiteral("#12AbEf")), 0x12ABEFu);
    EXPECT_THROW(colorFromName(QStringLiteral("clPink")), std::invalid_argument);
    EXPECT_THROW(colorFromName(QStringLiteral("#12345")), std::invalid_argument);
    EXPECT_THROW(colorFromName(QStringLiteral("#GG0000")), std::invalid_argument);
}

}  // namespace
