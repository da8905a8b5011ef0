// The 6232w link against the emulated meter on a real line (the serial layer's socket backend):
// it answers only at 3906 baud and 7 data bits, so every exchange here also checks the port set-up.
#include "series/polled/6232w/LoggerMemory.h"
#include "series/polled/6232w/Rs6232wctrl.h"

#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace series::pt6232w;

// Opens the link through the real opener and talks to an emulated meter over a socket, so
// commands, echoes and replies pass through the serial layer as bytes. Each test first scripts the
// meter, then wraps the open port in a MeterLink and runs the exchanges. The handle is declared
// after the emulator, so it is destroyed first.
class Link6232wOnEmulator : public testing::Test {
protected:
    void SetUp() override {
        // The emulator must be ready before the port is opened; a failed assertion here skips the
        // test body.
        ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
        port = series::pt6232w::OpenLinkPort(1);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override { CloseLinkPort(port); }

    ScriptedBoxes boxes;
    EmulatedSerialMeter emulated{serialemu::MeterKind::Pt6232w, serialemu::LineKind::Socket};
    TPortHandle port;
};

TEST_F(Link6232wOnEmulator, DisplayModelAndStatus) {
    // The shown 400.0 mV comes back as mantissa 4.000 with exponent 2 - 3 = -1, and code 6 is DC
    // plus volts.
    emulated.meter.Play("model 327\nstatus logging\nreading main=400.0 code=6 prefix=m\nhold\n");
    const MeterLink link(port.get());
    std::string value, exponent;
    FunctionCode code = 0;
    ASSERT_EQ(ReadDisplayFrame(link, value, exponent, code), kLinkOk);
    EXPECT_EQ(value, "4.000");
    EXPECT_EQ(exponent, "-1");
    EXPECT_EQ(code, 6u);
    int32_t model = 0;
    ASSERT_EQ(QueryMeterModel(link, model), kLinkOk);
    EXPECT_EQ(model, 327);
    StatusNibbles status{};
    ASSERT_EQ(QueryMeterStatus(link, status), kLinkOk);
    EXPECT_NE(status[kLoggingNibble], 0);
}

TEST_F(Link6232wOnEmulator, FirstBlockHoldsAHeaderAndItsRecords) {
    emulated.meter.Load("logger function=3\nrecord r0=0 r1=4 value=1234 count=2\n");
    const MeterLink link(port.get());
    ASSERT_EQ(RunCommandWithRetry(link, kFirstBlock), kLinkOk);
    std::array<uint8_t, logger_memory::kBlockBytes> block{};
    // The block follows the command's last echo as plain data, so it is read to its end before
    // decoding starts.
    for (uint8_t& byte : block) ASSERT_TRUE(ReadDataByte(link, byte));

    const LoggerHeader header = DecodeLoggerHeader(block);
    ASSERT_TRUE(IsUsableHeader(header));
    EXPECT_EQ(header.RecordCount, 2);
    EXPECT_EQ(header.BlockCount, 1);
    const auto records = UnpackLoggerMemory(header, block);
    ASSERT_TRUE(records);
    LoggerRecordConverter converter(header);
    std::vector<std::string> lines;
    // Each record takes six bytes, and the converter is kept across the loop because it goes
    // through the records in order. The value 1234 comes out as 12.34 mV.
    for (std::size_t k = 0; k < 2; ++k) {
        const auto f = converter.Convert(std::span<const uint8_t, 6>(records->data() + 6 * k, 6));
        ASSERT_TRUE(f);
        lines.push_back(f->TimeText + "," + f->DisplayText + f->Prefix + f->Unit);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"0:00'0.000\",12.34mV", "0:01'0.000\",12.34mV"}));
}

} // namespace
