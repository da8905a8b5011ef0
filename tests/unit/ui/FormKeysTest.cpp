// Enter and Escape in a form: the focused push button, else the default button; the cancel button.
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each button appends its own name to pressed when clicked, so one string tells which buttons
// fired, in what order and how often: a Return that reached ok twice would leave "okok" and fail
// the comparison with "ok".
class KeyForm : public TForm {
public:
    KeyForm() : TForm(QStringLiteral("KeyForm")) {
        edit = new QLineEdit(this);
        radio = new QRadioButton(this);
        other = MakeButton("other");
        ok = MakeButton("ok");
        cancel = MakeButton("cancel");
        SetDefaultButton(ok);
        SetCancelButton(cancel);
    }
    QPushButton* MakeButton(const char* name) {
        auto* button = new QPushButton(QString::fromLatin1(name), this);
        // The lambda keeps the pointer, not a copy of the characters, so name must outlive the
        // button; string literals do.
        connect(button, &QPushButton::clicked, this, [this, name] { pressed += name; });
        return button;
    }
    QLineEdit* edit;
    QRadioButton* radio;
    QPushButton* other;
    QPushButton* ok;
    QPushButton* cancel;
    std::string pressed;
};

struct KeyCase {
    const char* focus; // "edit", "radio" or "other"
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* pressed;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case with it
// instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.focus << " key " << c.key << " modifiers " << c.modifiers.toInt();
}

class FormKeys : public ::testing::TestWithParam<KeyCase> {};

// Names other than "edit" and "radio" give the other button, so a new focus target needs its own
// line here.
QWidget* Focus(KeyForm& form, const std::string& name) {
    if (name == "edit") return form.edit;
    if (name == "radio") return form.radio;
    return form.other;
}

} // namespace

TEST_P(FormKeys, PressTheButtonOfTheirRole) {
    const KeyCase& c = GetParam();
    KeyForm form;
    form.show();
    QWidget* target = Focus(form, c.focus);
    target->setFocus();
    QTest::keyClick(target, c.key, c.modifiers);
    EXPECT_EQ(form.pressed, c.pressed);
}

// The radio row expects ok although a button has the focus, since only a push button takes Return
// for itself; the row for other shows that case. Control with Return presses nothing.
INSTANTIATE_TEST_SUITE_P(Keys, FormKeys,
                         ::testing::Values(KeyCase{"edit", Qt::Key_Return, Qt::NoModifier, "ok"},
                                           KeyCase{"edit", Qt::Key_Enter, Qt::KeypadModifier, "ok"},
                                           KeyCase{"radio", Qt::Key_Return, Qt::NoModifier, "ok"},
                                           KeyCase{"other", Qt::Key_Return, Qt::NoModifier, "other"},
                                           KeyCase{"edit", Qt::Key_Escape, Qt::NoModifier, "cancel"},
                                           KeyCase{"other", Qt::Key_Escape, Qt::NoModifier, "cancel"},
                                           KeyCase{"edit", Qt::Key_Return, Qt::ControlModifier, ""}));

TEST(FormKeysState, DisabledOrMissingButtonsAreNotPressed) {
    KeyForm form;
    form.show();
    form.ok->setEnabled(false);
    form.cancel->hide();
    QTest::keyClick(form.edit, Qt::Key_Return);
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_EQ(form.pressed, "");

    // A form with neither role set must take both keys and stay open.
    TForm bare(QStringLiteral("Bare"));
    auto* edit = new QLineEdit(&bare);
    bare.show();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(bare.isVisible());
}

TEST(FormKeysState, EndAModalShowingThroughTheButtons) {
    KeyForm form;
    QObject::connect(form.ok, &QPushButton::clicked, &form, [&] { form.SetModalResult(mrOk); });
    QObject::connect(form.cancel, &QPushButton::clicked, &form, [&] { form.SetModalResult(mrCancel); });
    // ShowModal blocks until a result is set, so the key must be queued before the call; the zero
    // timer fires once the modal loop runs.
    QTimer::singleShot(0, [&] { QTest::keyClick(form.edit, Qt::Key_Escape); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    QTimer::singleShot(0, [&] { QTest::keyClick(form.edit, Qt::Key_Return); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(form.ok->isDefault());
}
