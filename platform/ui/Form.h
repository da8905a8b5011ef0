#pragma once
// The base of every window: a top-level widget with the life and the modal results of the original
// forms. Windows are created once, shown and hidden, and never destroyed before the program ends.
#include "platform/ui/Messages.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

class QEventLoop;
class QPushButton;

// Lets every window paint what has changed or been uncovered, without taking the user's input: the
// screen stays true while a long operation of the GUI thread runs.
void PaintPendingWindows();

// A window's answer to the window system's question of its limits (the original's
// WM_GETMINMAXINFO), in outer pixels as the geometry formulas give them.
struct TMinMaxInfo {
    QPoint maxPosition; // where the maximized window goes
    QSize maxSize;      // its size there
    QSize minTrackSize; // the smallest size the user may give it
};

class TForm : public QWidget {
    Q_OBJECT
public:
    // name becomes the objectName, by which tests and debugging find the window.
    explicit TForm(const QString& name, QWidget* parent = nullptr);
    ~TForm() override;

    // The message map; the base handles nothing.
    virtual void Dispatch(TMessage& message);

    // Shows the window modally and returns the modal result that closed it.
    int ShowModal();
    bool IsModal() const { return modalLoop_ != nullptr; }
    int ModalResultValue() const { return modalResult_; }
    // Setting a result other than mrNone ends a modal showing, as a button with a result does.
    void SetModalResult(int result);

    // Outer bounds as the geometry formulas give them (frame and caption included).
    void SetBounds(int left, int top, int width, int height);

    // The window's limits; none where it keeps the desktop's. A window with limits goes to its
    // maximized place and size when the user maximizes it (a second maximize brings it back), and
    // cannot be made smaller than its smallest size.
    virtual std::optional<TMinMaxInfo> WMGetMinMaxInfo() const { return std::nullopt; }
    // A single border: the user cannot resize the window; the program and a maximize still can.
    void SetSingleBorder();
    bool Zoomed() const { return zoomed_; }
    int Left() const;
    int Top() const;
    int OuterWidth() const;
    int OuterHeight() const;

    // The buttons that Enter and Escape press, as the default and cancel buttons of a dialog.
    // Enter presses the push button that has the focus, if one has, else the default button.
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);

    // For a long operation of the GUI thread: shows the window and returns once the desktop has put
    // it on the screen and it is painted, taking no input from the user meanwhile.
    void ShowPainted();
    // A single border without a maximize button: the caption with its system menu, minimize and
    // close buttons, and a size only the program sets.
    void RemoveMaximizeButton();

    bool IsMinimized() const { return isMinimized(); }
    // Shows a hidden window, restores a minimized one and brings it to the front.
    void ShowAndBringToFront(bool showIfHidden = true);

protected:
    // The original's OnShow, OnCloseQuery and OnClose handlers.
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Takes the smallest size of the limits; windows call it once they are placed.
    void ApplyMinTrackSize();

private:
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = mrNone;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool singleBorder_ = false;
    bool zoomed_ = false;
    QRect normalBounds_;       // where a zoomed window goes back to
    QSize heldSize_;           // a single-border window's size, as the program last gave it
    QRect placed_;             // where the last maximize or its undoing put the window
    bool placedInner_ = false; // placed_ is the inner rectangle, not the frame's corner and the size
    QElapsedTimer settling_;
    bool keepPending_ = false;

    void Zoom(const QRect& normal);
    // Gives a single-border window its size: fixed, or held by the window itself where it keeps
    // its maximize button.
    void HoldSize(QSize inner);
    void Place(const QRect& bounds, bool inner);
    void PlaceAfterZoom(const QRect& bounds, bool inner);
    bool Placed() const;
    bool Settling() const;
    void KeepPlace();
    QSize InnerSize(int width, int height) const;
};
