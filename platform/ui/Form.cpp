#include "platform/ui/Form.h"

#include "platform/sync/GuiThread.h"
#include "platform/ui/SystemMetrics.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessageEvent : public QEvent {
public:
    explicit PostedMessageEvent(const TMessage& message) : QEvent(kPostedMessageEvent), message(message) {}
    TMessage message;
};

// Presses button as a click of the user would, when it can be pressed.
bool Press(QPushButton* button) {
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
    button->click();
    return true;
}

} // namespace

intptr_t SendMessage(TForm* receiver, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (receiver == nullptr) return 0;
    TMessage message{msg, wParam, lParam, 0};
    receiver->Dispatch(message);
    return message.Result;
}

void PostMessage(TForm* receiver, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (receiver == nullptr) return;
    QCoreApplication::postEvent(receiver, new PostedMessageEvent(TMessage{msg, wParam, lParam, 0}));
}

TForm::TForm(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm() {
    if (modalLoop_ != nullptr) modalLoop_->exit(mrCancel);
}

void TForm::Dispatch(TMessage&) {}

int TForm::ShowModal() {
    if (modalLoop_ != nullptr) return mrCancel;
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = mrNone;
    const auto previousModality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QPointer<TForm> self(this);
    const int result = loop.exec(QEventLoop::DialogExec);
    if (self.isNull()) return mrCancel;
    modalLoop_ = nullptr;
    hide();
    setWindowModality(previousModality);
    modalResult_ = result;
    return result;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result == mrNone || modalLoop_ == nullptr) return;
    // As a modal close does: the window may refuse, and is told that it closes.
    if (!FormCloseQuery()) {
        modalResult_ = mrNone;
        return;
    }
    FormClose();
    modalLoop_->exit(result);
}

void PaintPendingWindows() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm::ShowPainted() {
    constexpr int kLongestWaitMs = 2000; // a desktop that never maps the window does not hold us
    show();
    raise();
    QElapsedTimer waited;
    waited.start();
    while ((windowHandle() == nullptr || !windowHandle()->isExposed()) && waited.elapsed() < kLongestWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    PaintPendingWindows();
    repaint();
}

void TForm::SetDefaultButton(QPushButton* button) {
    if (defaultButton_ != nullptr) defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button != nullptr) button->setDefault(true);
}

void TForm::RemoveMaximizeButton() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetSingleBorder();
}

void TForm::SetCancelButton(QPushButton* button) {
    cancelButton_ = button;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Keys reach the form only when the control with the focus has not used them.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            if (Press(focused != nullptr && isAncestorOf(focused) ? focused : defaultButton_)) return;
            break;
        }
        case Qt::Key_Escape:
            if (Press(cancelButton_)) return;
            break;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

QSize TForm::InnerSize(int width, int height) const {
    const int frame = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    return {std::max(1, width - 2 * frame), std::max(1, height - 2 * frame - caption)};
}

void TForm::SetBounds(int left, int top, int width, int height) {
    move(left, top);
    const QSize inner = InnerSize(width, height);
    if (singleBorder_)
        HoldSize(inner);
    else
        resize(inner);
    zoomed_ = false;
}

void TForm::SetSingleBorder() {
    singleBorder_ = true;
    HoldSize(size());
}

void TForm::HoldSize(QSize inner) {
    heldSize_ = inner;
    if (!windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) {
        setFixedSize(inner);
        return;
    }
    // A desktop offers no maximize for a window whose smallest and largest sizes are one, so a window
    // that keeps its maximize button tells it only its smallest size and undoes any other resize
    // itself (event()).
    const auto limits = WMGetMinMaxInfo();
    const QSize smallest =
        limits ? InnerSize(limits->minTrackSize.width(), limits->minTrackSize.height()) : QSize(0, 0);
    setMinimumSize(smallest.boundedTo(inner));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(inner);
}

void TForm::KeepPlace() {
    keepPending_ = false;
    if (isMaximized()) return;
    if (singleBorder_ && size() != heldSize_) resize(heldSize_);
    if (Settling() && !Placed()) Place(placed_, placedInner_);
}

bool TForm::Placed() const {
    return (placedInner_ ? geometry().topLeft() : pos()) == placed_.topLeft();
}

void TForm::Place(const QRect& bounds, bool inner) {
    if (singleBorder_)
        HoldSize(bounds.size());
    else
        resize(bounds.size());
    if (inner)
        setGeometry(bounds);
    else
        move(bounds.topLeft());
}

bool TForm::Settling() const {
    constexpr int kSettleMs = 1000; // the desktop's own answer to a maximize or its undoing comes within it
    return settling_.isValid() && settling_.elapsed() < kSettleMs;
}

void TForm::PlaceAfterZoom(const QRect& bounds, bool inner) {
    Place(bounds, inner);
    // The desktop may still answer the maximize being undone with a place of its own; the window
    // keeps the one it took for a moment.
    placed_ = bounds;
    placedInner_ = inner;
    settling_.start();
}

void TForm::ApplyMinTrackSize() {
    const auto limits = WMGetMinMaxInfo();
    if (!limits || singleBorder_) return;
    setMinimumSize(InnerSize(limits->minTrackSize.width(), limits->minTrackSize.height()));
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMaximized() || !WMGetMinMaxInfo()) return;
    // The desktop's own maximize would put the window wherever it likes (over the main window's
    // strip, say); the window takes its own maximized place instead, once the change is over.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    QMetaObject::invokeMethod(
        this, [this, normal] { Zoom(normal); }, Qt::QueuedConnection);
}

void TForm::Zoom(const QRect& normal) {
    const auto limits = WMGetMinMaxInfo();
    if (!isMaximized() || !limits) return;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    if (zoomed_) {
        zoomed_ = false;
        PlaceAfterZoom(normalBounds_, true);
        return;
    }
    // The limits give the frame's corner.
    PlaceAfterZoom(QRect(limits->maxPosition, InnerSize(limits->maxSize.width(), limits->maxSize.height())),
                   false);
    normalBounds_ = normal;
    zoomed_ = true;
}

int TForm::Left() const {
    return pos().x();
}
int TForm::Top() const {
    return pos().y();
}
int TForm::OuterWidth() const {
    return width() + 2 * GetSystemMetrics(SM_CXFRAME);
}
int TForm::OuterHeight() const {
    return height() + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION);
}

void TForm::ShowAndBringToFront(bool showIfHidden) {
    if (!isVisible()) {
        if (!showIfHidden) return;
        show();
    }
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

bool TForm::event(QEvent* event) {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && !keepPending_ && ((singleBorder_ && size() != heldSize_) || (Settling() && !Placed()))) {
        // A resize by the desktop (a drag of the frame) does not last: the program's own sizes go
        // through HoldSize first.
        keepPending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { KeepPlace(); }, Qt::QueuedConnection);
    }
    if (event->type() == kPostedMessageEvent) {
        auto* posted = static_cast<PostedMessageEvent*>(event);
        Dispatch(posted->message);
        return true;
    }
    return QWidget::event(event);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm::closeEvent(QCloseEvent* event) {
    if (modalLoop_ != nullptr) {
        // ShowModal hides the window once the loop has ended.
        event->ignore();
        SetModalResult(mrCancel);
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
