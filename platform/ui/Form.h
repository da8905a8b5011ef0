#pragma once
// The base of every window: a top-level widget with the life and the modal results of the original
// forms. Windows are created once, shown and hidden, and never destroyed before the program ends.
#include "platform/ui/Messages.h"

#include <QWidget>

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
    int Left() const;
    int Top() const;
    int OuterWidth() const;
    int OuterHeight() const;

    // The buttons that Enter and Escape press, as the default and cancel buttons of a dialog.
    // Enter presses the push button that has the focus, if one has, else the default button.
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);

    // A single border without a maximize button: the caption with its system menu, minimize and
    // close buttons.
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

private:
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = mrNone;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
