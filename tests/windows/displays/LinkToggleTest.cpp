/*
 * Links and unlinks through the main window with the real displays attached, and checks that the
 * button, menu, messages and cable loss lead to the same state. The cable probe and the
 * acquisition factory are replaced, so no device is needed and a quiet thread stands in for the
 * real one. The windows live in global pointers that the program's code shares, so the fixture
 * creates and deletes them in a fixed order. Unlinking also resets the displays and sends the
 * recorder a stop message, which RecorderProbe counts.
 */
#include "shell/LinkToggle.h"
#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "displays/PanelText.h"
#include "link/Globalthreadvaribales.h"
#include "platform/sync/AutoResetEvent.h"
#include "platform/sync/WorkerThread.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/GraphicalRecord.h"
#include "shell/Main.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/displays/Readings.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An acquisition thread that publishes nothing and runs until it is stopped, as a quiet cable.
class QuietAcquisition : public WorkerThread {
public:
    QuietAcquisition() { Start(); }
    // Stopping has to happen here and not in the base class: by then wake_ would be destroyed and
    // the Wake override no longer reachable, while Execute might still be waiting.
    ~QuietAcquisition() override { Stop(); }

protected:
    void Execute() override {
        while (!Terminated()) wake_.Wait();
        // Signals that the loop has ended, for code that waits on this event when it unlinks.
        AcquisitionEndedEvent.Set();
    }
    // Without this, a thread blocked in Wait would not get to look at Terminated again.
    void Wake() override { wake_.Set(); }

private:
    AutoResetEvent wake_;
};

// A recorder that notes the stop message.
class RecorderProbe : public TGraphicalForm {
public:
    void Dispatch(TMessage& message) override {
        // Counts first and then passes the message on, so the recorder still handles the stop as
        // usual.
        if (message.Msg == UM_RECORD_STOP) ++stops;
        TGraphicalForm::Dispatch(message);
    }
    int stops = 0;
};

class LinkToggle : public ::testing::Test {
protected:
    void SetUp() override {
        SetLinked(false);
        // The probe reads the member each time it is called, so a test can pull the cable after
        // the setup by clearing the flag.
        SetCableProbe([this] { return cable; });
        SetAcquisitionFactory([] { return std::make_unique<QuietAcquisition>(); });
        FormMain = new TFormMain;
        FormMain->FormCreate();
        DigitalMeterForm = new TDigitalMeterForm;
        AnalogMeterForm = new TAnalogMeterForm;
        ComparatorForm = new TComparatorForm;
        // Kept under its own type as well, because stops cannot be reached through GraphicalForm.
        // Both pointers name one object, which TearDown deletes once.
        recorder = new RecorderProbe;
        GraphicalForm = recorder;
    }
    void TearDown() override {
        // As at exit: the main window's threads first, then the windows with theirs.
        FormMain->FormDestroy();
        delete FormMain;
        FormMain = nullptr;
        delete ComparatorForm;
        ComparatorForm = nullptr;
        delete AnalogMeterForm;
        AnalogMeterForm = nullptr;
        delete DigitalMeterForm;
        DigitalMeterForm = nullptr;
        delete GraphicalForm;
        GraphicalForm = nullptr;
        // This probe holds a pointer to the fixture, so it is removed before the fixture goes
        // away.
        SetCableProbe({});
        SetAcquisitionFactory({});
        SetBusyProbe({});
        SetLinked(false);
    }

    // Compares every control that depends on the link in one place. Port, help and about are
    // locked while linked, the thread exists exactly while linked, and the port button is disabled
    // in both states.
    void ExpectLinkControls(bool linked) {
        EXPECT_EQ(FormMain->sbtnLink->Down(), linked);
        EXPECT_EQ(IsLinked(), linked);
        EXPECT_EQ(FormMain->miLink->text(), linked ? "Un&link" : "&Link");
        EXPECT_EQ(FormMain->sbtnLink->toolTip(), linked ? "Unlink DMM" : "Link to DMM");
        EXPECT_EQ(FormMain->miPort->menuAction()->isEnabled(), !linked);
        EXPECT_EQ(FormMain->miHelp->menuAction()->isEnabled(), !linked);
        EXPECT_EQ(FormMain->sbtnAbout->isEnabled(), !linked);
        EXPECT_EQ(DigitalMeterForm->windowTitle(),
                  linked ? "Digital Meter : USB Device" : "Digital Meter : No Device");
        EXPECT_EQ(FormMain->AcquisitionThread != nullptr, linked);
        EXPECT_FALSE(FormMain->sbtnPort->isEnabled());
    }

    ScratchDir scratch;
    ScriptedBoxes boxes;
    bool cable = true;
    RecorderProbe* recorder = nullptr;
};

TEST_F(LinkToggle, LinkingWithoutTheCableShowsOneBoxAndReleasesTheButton) {
    cable = false;
    FormMain->sbtnLink->Click();
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9015]");
    EXPECT_EQ(BoxScript::Shown()[0].text, "USB adapter cable not found.");
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
    ExpectLinkControls(false);
    // The link was never made, so there is nothing for the recorder to stop.
    EXPECT_EQ(recorder->stops, 0);
}

TEST_F(LinkToggle, LinksAndUnlinksWithTheButtonAndTheMenu) {
    FormMain->sbtnLink->Click();
    ExpectLinkControls(true);
    EXPECT_TRUE(BoxScript::Shown().empty());

    // A reading reaches the displays while linked.
    ComparatorForm->show();
    Publish(Reading{"1.000", "0", 6, false, "DC", "", "V"});
    // Each display is waited for separately, so the test assumes no order among the three.
    ASSERT_TRUE(WaitUntil([] { return PanelText(DigitalMeterForm->DataPanel) == "1.000"; }));
    ASSERT_TRUE(WaitUntil([] { return AnalogMeterForm->ReadingText == "1.000"; }));
    ASSERT_TRUE(WaitUntil([] { return ComparatorForm->DataText == "1.000"; }));

    FormMain->miLink->trigger();
    ExpectLinkControls(false);
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_EQ(PanelText(DigitalMeterForm->DataPanel), "");
    EXPECT_EQ(AnalogMeterForm->FullScale, 2000);
    EXPECT_EQ(AnalogMeterForm->MultiplierExponent, 2);
    // At rest the comparator's value is the middle of its limits, so limits 3 and 1 would give 2,
    // and its needle stands at 90. Value is compared as a float, hence the cast.
    EXPECT_FLOAT_EQ(ComparatorForm->Value,
                    static_cast<float>((ComparatorForm->HiLimit + ComparatorForm->LowLimit) * 0.5));
    // The analog needle reaches its rest position after the unlink has returned, so it is waited
    // for; the values above are already set by then.
    ASSERT_TRUE(WaitUntil([] { return AnalogMeterForm->NeedleAngle == 150; }));
    EXPECT_DOUBLE_EQ(ComparatorForm->NeedleAngle, 90);

    FormMain->miLink->trigger();
    ExpectLinkControls(true);
    // A second unlink while unlinked resets the displays and stops the recorder again.
    SendMessage(FormMain, UM_MAIN_UNLINK);
    SendMessage(FormMain, UM_MAIN_UNLINK);
    ExpectLinkControls(false);
    // One stop from the menu's unlink and one from each of the two messages, although the second
    // found nothing linked.
    EXPECT_EQ(recorder->stops, 3);
    SendMessage(FormMain, UM_MAIN_LINK);
    ExpectLinkControls(true);
}

TEST_F(LinkToggle, AThreadThatCannotStartReleasesTheButtonWithABox) {
    // The exception must not leave the click handler: it has to become a box, with the button up
    // again and no thread kept.
    SetAcquisitionFactory([]() -> std::unique_ptr<WorkerThread> { throw std::runtime_error("no thread"); });
    FormMain->sbtnLink->Click();
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9006]");
    ExpectLinkControls(false);
}

TEST_F(LinkToggle, TheProgramsOwnAcquisitionThreadLinksAndUnlinks) {
    // With no factory set, the program creates its own acquisition thread.
    SetAcquisitionFactory({});
    FormMain->sbtnLink->Click();
    ExpectLinkControls(true);
    FormMain->sbtnLink->Click();
    ExpectLinkControls(false);
}

TEST_F(LinkToggle, CableLossShowsItsBoxAndReleasesTheLinkButton) {
    FormMain->sbtnLink->Click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    // The loss is noticed outside this call, so the button's release is waited for. The box is
    // counted without a further wait and must have been shown by then.
    DeviceLostEvent.Set();
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }));
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9015]");
    EXPECT_EQ(BoxScript::Shown()[0].text, "USB adapter cable not found.");
    ExpectLinkControls(false);
    EXPECT_EQ(recorder->stops, 1);

    // A loss reported after the user's own unlink unlinks again without waiting for a thread.
    DeviceLostEvent.Set();
    ASSERT_TRUE(WaitUntil([] { return BoxScript::Shown().size() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return recorder->stops == 2; }));
    ExpectLinkControls(false);
}

TEST_F(LinkToggle, BusyLocksTheLinkCommands) {
    bool busy = true;
    SetBusyProbe([&] { return busy; });
    // Changing the flag alone moves no control; this message makes the main window ask the probe
    // again and set its controls.
    SendMessage(FormMain, UM_RESET_STATE);
    EXPECT_FALSE(FormMain->sbtnLink->isEnabled());
    EXPECT_FALSE(FormMain->miLink->isEnabled());
    EXPECT_FALSE(FormMain->miPort->menuAction()->isEnabled());
    EXPECT_FALSE(FormMain->sbtnAbout->isEnabled());
    busy = false;
    SendMessage(FormMain, UM_RESET_STATE);
    EXPECT_TRUE(FormMain->sbtnLink->isEnabled());
    EXPECT_TRUE(FormMain->miLink->isEnabled());
    EXPECT_TRUE(FormMain->miHelp->menuAction()->isEnabled());
}

TEST_F(LinkToggle, HiddenDisplaysGetTheirRestValuesWithoutAMessage) {
    FormMain->sbtnLink->Click();
    ComparatorForm->hide();
    AnalogMeterForm->hide();
    // A value that no reset would produce, so the 0 below proves that unlinking wrote it.
    AnalogMeterForm->Count = 1234;
    const double analogAngle = AnalogMeterForm->NeedleAngle;
    FormMain->sbtnLink->Click();
    EXPECT_EQ(AnalogMeterForm->Count, 0);
    EXPECT_EQ(AnalogMeterForm->FullScale, 2000);
    // Gives a wrongly started needle time to move. A hidden meter gets its values but its needle
    // stays where it was.
    Settle(50);
    EXPECT_DOUBLE_EQ(AnalogMeterForm->NeedleAngle, analogAngle);
}

TEST_F(LinkToggle, QuittingIsNotRefusedByTheDisplays) {
    FormMain->sbtnLink->Click();
    ComparatorForm->show();
    // Queued, because a quit before exec() has no effect. An accepted quit returns 0 and the
    // fallback timer returns 1, which tells the two apart.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // a refused quit would run on
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(LinkToggle, ExitWhileLinkedStopsEveryThread) {
    FormMain->sbtnLink->Click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    // TearDown ends the program's threads; the test would hang here if one of them did not end.
}

} // namespace
