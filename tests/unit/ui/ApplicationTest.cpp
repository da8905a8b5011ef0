// An exception that escapes a handler: a box with its message, and the program goes on.
#include "platform/ui/Application.h"
#include "platform/sync/GuiThread.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// Keeps the order in which the boxes were shown, so one comparison checks their number, order and
// texts.
std::vector<QString> Texts() {
    std::vector<QString> texts;
    for (const auto& box : BoxScript::Shown()) texts.push_back(box.text);
    return texts;
}

class ApplicationExceptions : public ::testing::Test {
protected:
    void SetUp() override {
        // Exceptions from event handlers are dealt with by TApplication, so a plain Qt application
        // would not do. A fatal failure here skips the test itself.
        ASSERT_NE(qobject_cast<TApplication*>(QCoreApplication::instance()), nullptr);
        // The box takes its caption from this name.
        QCoreApplication::setApplicationName(QStringLiteral("Meter Program"));
    }
    ScriptedBoxes boxes;
};

} // namespace

TEST_F(ApplicationExceptions, ATimerHandlerShowsTheMessageAndTheLoopGoesOn) {
    bool later = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Disk on fire"); });
    QTimer::singleShot(0, [] { throw std::bad_alloc(); });
    QTimer::singleShot(0, [] { throw 42; });
    // Zero timers run in the order they were set, so this one is reached only if the loop outlived
    // all three exceptions.
    QTimer::singleShot(0, [&] { later = true; });
    ASSERT_TRUE(WaitUntil([&] { return later; }));
    // A standard exception shows its own message, running out of memory a fixed one, and a thrown
    // 42, which has no message, the general text.
    EXPECT_EQ(Texts(),
              (std::vector<QString>{"Disk on fire", "Out of memory.", "An unexpected error occurred."}));
    const BoxRecord box = BoxScript::Shown().at(0);
    EXPECT_EQ(box.caption, "Meter Program");
    EXPECT_EQ(box.icon, BoxIcon::Error);
    EXPECT_EQ(box.buttons, BoxButtons::Ok);
}

TEST_F(ApplicationExceptions, AClickInAModalFormLeavesTheFormWorking) {
    TForm form(QStringLiteral("Thrower"));
    auto* fail = new QPushButton(QStringLiteral("Fail"), &form);
    auto* close = new QPushButton(QStringLiteral("Close"), &form);
    close->move(0, 40);
    QObject::connect(fail, &QPushButton::clicked, &form,
                     [] { throw std::invalid_argument("'x' is not a number"); });
    QObject::connect(close, &QPushButton::clicked, &form, [&] { form.SetModalResult(mrOk); });
    // Each click is one pass of the event loop, as a user's clicks are.
    QTimer::singleShot(0, fail, [&] { fail->click(); });
    // The second click shows that the button still works after its handler has thrown. The timers
    // are set beforehand because ShowModal() returns only once the form has a result.
    QTimer::singleShot(0, fail, [&] { fail->click(); });
    QTimer::singleShot(0, close, [&] {
        // The exception passes through the middle of click(), which must not leave the button
        // pressed.
        EXPECT_FALSE(fail->isDown());
        close->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(Texts(), (std::vector<QString>{"'x' is not a number", "'x' is not a number"}));
}

TEST_F(ApplicationExceptions, ASynchronisedCallThatThrowsReleasesItsThread) {
    gui::SyncCaller caller;
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        // The worker waits here until the GUI thread has run the call. The exception must stay in
        // the GUI thread: if it reached the worker, nothing would catch it and the program would
        // end.
        caller.Call([] { throw std::runtime_error("update failed"); });
        returned = true;
    });
    // Handles the events that the call depends on, so it has to come before join(), which blocks
    // this thread. It is no ASSERT, since leaving with the worker unjoined would end the program.
    EXPECT_TRUE(WaitUntil([&] { return returned.load(); }, 2000));
    caller.Cancel(); // frees a worker that would otherwise wait for ever
    worker.join();
    EXPECT_EQ(Texts(), std::vector<QString>{"update failed"});
}
