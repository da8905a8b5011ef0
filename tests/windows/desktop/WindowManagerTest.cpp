// The program's windows under a window manager, as a user on a desktop meets them: the manager
// offers to maximize only the windows that keep their maximize button, a resize of a single-border
// window does not last, and the maximized digital meter leaves the main window uncovered.
#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "platform/ui/SystemMetrics.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"

#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A connection of its own to the display, speaking to the window manager as a pager or the
// manager's own title-bar buttons do.
class Desktop {
public:
    Desktop() : connection_(xcb_connect(nullptr, nullptr)) {
        // The root window of the first screen is kept because the manager's own property is read
        // from it and the requests to the manager are sent to it.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~Desktop() { xcb_disconnect(connection_); }

    // The second argument of the intern request is 0, so a name the server does not know yet is
    // created; XCB_ATOM_NONE comes back only when there is no reply.
    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }
    // Reads at most 64 values of 32 bits. The reply's length is in bytes, hence the division:
    // three atoms are 12 bytes and give 3 values. A property that is not set has format 0 and
    // gives an empty list, which ManagerRunning, Offers and Maximized take as "no".
    std::vector<uint32_t> Property(xcb_window_t window, const char* name) {
        auto* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        std::vector<uint32_t> values;
        if (reply != nullptr && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }
    bool ManagerRunning() { return !Property(root_, "_NET_SUPPORTING_WM_CHECK").empty(); }
    bool Offers(xcb_window_t window, const char* action) {
        const xcb_atom_t wanted = Atom(action);
        for (uint32_t atom : Property(window, "_NET_WM_ALLOWED_ACTIONS"))
            if (atom == wanted) return true;
        return false;
    }
    // The maximize button of the window's title bar.
    void Maximize(xcb_window_t window) {
        Send(window, "_NET_WM_STATE",
             {1 /* add */, Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), Atom("_NET_WM_STATE_MAXIMIZED_VERT"), 2, 0});
    }
    bool Maximized(xcb_window_t window) {
        const xcb_atom_t maximized = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        for (uint32_t atom : Property(window, "_NET_WM_STATE"))
            if (atom == maximized) return true;
        return false;
    }
    // A drag of the window's frame to a new size, by the user.
    void Resize(xcb_window_t window, QSize size) {
        // Bits 10 and 11 mark width and height as given, so the zeros sent for x and y do not move
        // the window; the 2 from bit 12 up names the source of the request, as the 2 in Maximize
        // does.
        constexpr uint32_t kWidthHeightByUser = (1u << 10) | (1u << 11) | (2u << 12);
        Send(window, "_NET_MOVERESIZE_WINDOW",
             {kWidthHeightByUser, 0, 0, static_cast<uint32_t>(size.width()),
              static_cast<uint32_t>(size.height())});
    }

private:
    // The message names the window but goes to the root, where the manager listens through the
    // substructure masks. Data short of five values stays zero from the initializer. Without the
    // flush the event could wait in xcb's output buffer while the test waits for its effect.
    void Send(xcb_window_t window, const char* type, std::vector<uint32_t> data) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom(type);
        for (std::size_t i = 0; i < data.size() && i < 5; ++i) message.data.data32[i] = data[i];
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
};

class WindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        // The child becomes openbox. If that fails it leaves by _exit, so that it runs none of the
        // test program's exit handlers; the parent then learns of it from the wait for the manager
        // running out.
        manager_ = fork();
        if (manager_ == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(WaitUntil([this] { return desktop.ManagerRunning(); }))
            << "openbox did not start (package openbox)";
        // The windows are created only once the manager runs, so that it handles them from their
        // first appearance.
        CreateProgramWindows();
        ComparatorForm->show();
        // The manager writes the allowed actions when it takes a window over, so a move on offer
        // shows that the window is managed and that the tests may send requests for it.
        for (TForm* form : Windows())
            ASSERT_TRUE(WaitUntil([&] { return desktop.Offers(form->winId(), "_NET_WM_ACTION_MOVE"); }))
                << form->objectName().toStdString() << " was never managed";
    }
    void TearDown() override {
        DestroyProgramWindows();
        // The check matters when fork failed: kill with -1 would signal every process the user may
        // signal. Waiting for the child ends this manager before the next test starts its own.
        if (manager_ > 0) {
            kill(manager_, SIGTERM);
            waitpid(manager_, nullptr, 0);
        }
    }
    static std::vector<TForm*> Windows() {
        return {FormMain, DigitalMeterForm, AnalogMeterForm, ComparatorForm};
    }

    Desktop desktop;
    ScratchDir dir_;
    ScriptedBoxes boxes_;
    pid_t manager_ = -1;
};

} // namespace

TEST_F(WindowManager, OnlyTheDigitalMeterIsOfferedAMaximizeAndNoSingleBorderTakesAResize) {
    for (TForm* form : Windows()) {
        const std::string name = form->objectName().toStdString();
        EXPECT_EQ(desktop.Offers(form->winId(), "_NET_WM_ACTION_MAXIMIZE_HORZ"), form == DigitalMeterForm)
            << name;
        const QSize before = form->size();
        desktop.Resize(form->winId(), before + QSize(60, 40));
        // The size equals before until the resize arrives, so without this fixed wait the next
        // check could pass before anything had happened.
        WaitUntil([] { return false; }, 300); // the manager's resize and the window's answer to it
        EXPECT_TRUE(WaitUntil([&] { return form->size() == before; })) << name << " kept the user's size";
    }
}

TEST_F(WindowManager, TheMaximizedDigitalMeterLeavesTheMainWindowUncoveredAndComesBack) {
    const xcb_window_t meter = DigitalMeterForm->winId();
    // The two geometries differ once Qt knows the frame's borders. A normal rectangle taken
    // earlier would lack them and could not match at the end.
    ASSERT_TRUE(WaitUntil([] { return DigitalMeterForm->frameGeometry() != DigitalMeterForm->geometry(); }))
        << "the manager framed the meter";
    const QRect normal = DigitalMeterForm->frameGeometry();
    desktop.Maximize(meter);
    // The meter takes its own place and leaves the manager's maximized state, so that the next press
    // of the button maximizes again.
    ASSERT_TRUE(WaitUntil([&] {
        return DigitalMeterForm->Zoomed() && DigitalMeterForm->width() > ScreenWidth() / 2 &&
               !desktop.Maximized(meter);
    }));
    EXPECT_FALSE(DigitalMeterForm->frameGeometry().intersects(FormMain->geometry()))
        << "the meter covers the main window: " << DigitalMeterForm->frameGeometry().y() << " main "
        << FormMain->geometry().bottom() << " frame " << FormMain->frameGeometry().bottom();
    // Rules out a meter that avoids the main window merely by staying small: on a screen 1080 high
    // its bottom must reach 810.
    EXPECT_GE(DigitalMeterForm->geometry().bottom(), ScreenHeight() * 3 / 4);

    // The request is again "add", yet it must restore the meter, which works because the form has
    // dropped the manager's maximized state and toggles its own.
    desktop.Maximize(meter);
    EXPECT_TRUE(WaitUntil([&] {
        return !DigitalMeterForm->Zoomed() && DigitalMeterForm->frameGeometry() == normal;
    })) << "back at its place and size, not "
        << DigitalMeterForm->Zoomed() << ' ' << DigitalMeterForm->frameGeometry().x() << ','
        << DigitalMeterForm->frameGeometry().y() << ' ' << DigitalMeterForm->frameGeometry().width() << 'x'
        << DigitalMeterForm->frameGeometry().height() << " for " << normal.x() << ',' << normal.y() << ' '
        << normal.width() << 'x' << normal.height();
}
