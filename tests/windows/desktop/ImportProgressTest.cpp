// The meter-memory read on a desktop, looked at as the user sees it: the X screen itself is read by
// a thread of its own while the GUI thread reads the blocks. The progress window, its message line
// and its "Read Bytes" line must be on the screen during the read, not only once it is over.
#include "import/UnitImportMain.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/GraphLineColor.h"
#include "recorder/MesgForm.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/emulators/cable/FrameBuilder.h"
#include "tests/support/Fixtures.h"
#include "tests/unit/import/ImageFixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Reads rectangles of the root window again and again over an X connection of its own.
class ScreenSampler {
public:
    explicit ScreenSampler(std::vector<QRect> rects) : rects_(std::move(rects)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~ScreenSampler() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // Each round: one image a rectangle, in the order given.
    std::vector<std::vector<QImage>> Rounds() {
        std::lock_guard lock(mutex_);
        return rounds_;
    }

private:
    void Run() {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) != 0) return xcb_disconnect(connection);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        while (!stop_) {
            std::vector<QImage> round;
            for (const QRect& r : rects_) {
                auto cookie =
                    xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(r.x()),
                                  static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                                  static_cast<uint16_t>(r.height()), ~0u);
                xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
                if (reply == nullptr) continue;
                // 24 bits deep, 32 bits a pixel, little-endian: the layout of QImage::Format_RGB32.
                const QImage image(xcb_get_image_data(reply), r.width(), r.height(), r.width() * 4,
                                   QImage::Format_RGB32);
                round.push_back(image.copy());
                std::free(reply);
            }
            {
                std::lock_guard lock(mutex_);
                rounds_.push_back(std::move(round));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        xcb_disconnect(connection);
    }

    std::vector<QRect> rects_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::vector<QImage>> rounds_;
    std::thread thread_;
};

bool SamePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// A memory of one session that takes many blocks to read.
std::vector<uint8_t> LongMemory(uint32_t length) {
    fixture::Session volts;
    volts.main = {fixture::Reading(1234), fixture::Reading(56)};
    std::vector<uint8_t> image = fixture::Image({volts});
    image.resize(length);
    fixture::PutU24(image, 1, length);
    return image;
}

} // namespace

TEST(ImportProgress, TheProgressWindowAndItsLinesAreOnScreenWhileTheBlocksAreRead) {
    constexpr uint32_t kLength = 2400; // 100 blocks
    ScratchDir dir;
    EmulatedCable emulated;
    emulator::FrameReading status;
    status.main = {"1.234", 0, 0x6};
    status.status = emulator::kStatusMemory;
    emulated.cable.QueueFrame(emulator::BuildLcd(status));
    emulated.cable.SetMemory(LongMemory(kLength));
    emulated.cable.SetReplyDelay(3);

    TMsgForm progress;
    TdlgGraphLineColor lineColors;
    MsgForm = &progress;
    dlgGraphLineColor = &lineColors;
    TFormImport form;
    form.show();
    ASSERT_TRUE(WaitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }));

    // The progress window is frameless and placed by itself, so its lines' places on the screen are
    // known before it shows.
    const QPoint origin = progress.pos();
    const QRect message = progress.MsgPanel->geometry().translated(origin);
    const QRect detail = progress.Label1->geometry().translated(origin);

    // The user confirms the import in the real box.
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            confirm.stop();
            box->button(QMessageBox::Yes)->click();
        }
    });
    confirm.start(10);
    ScreenSampler sampler({message, detail});
    form.sbtnImport->Click();
    sampler.Stop();
    ASSERT_FALSE(form.Empty) << "the import did not finish";

    // What the lines look like when painted, drawn by the window itself afterwards.
    progress.show();
    ASSERT_TRUE(WaitUntil([&] { return progress.windowHandle() && progress.windowHandle()->isExposed(); }));
    progress.MsgPanel->setText(QStringLiteral("[W8012] Acquiring  data from DMM ... please wait ..."));
    const QImage acquiring = progress.grab(progress.MsgPanel->geometry()).toImage();
    std::vector<QImage> readBytes;
    for (uint32_t received = 48; received <= kLength; received += 24) {
        progress.Label1->setText(QStringLiteral("Read Bytes : %1 Of %2").arg(received).arg(kLength));
        readBytes.push_back(progress.grab(progress.Label1->geometry()).toImage());
    }
    progress.hide();

    int roundsWithMessage = 0;
    std::set<std::size_t> linesSeen;
    for (const auto& round : sampler.Rounds()) {
        if (round.size() != 2) continue;
        if (SamePixels(round[0], acquiring)) ++roundsWithMessage;
        for (std::size_t i = 0; i < readBytes.size(); ++i)
            if (SamePixels(round[1], readBytes[i])) linesSeen.insert(i);
    }
    EXPECT_GT(roundsWithMessage, 0) << "the message line was never on screen during the read";
    EXPECT_GE(linesSeen.size(), 3u) << "the Read Bytes line did not follow the read on screen";
    MsgForm = nullptr;
    dlgGraphLineColor = nullptr;
}
