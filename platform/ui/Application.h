#pragma once
// The application object. An exception that escapes an event handler (a click, a timer, a posted
// call, a window message) is shown in an error box with its message, and the program goes on.
#include <QApplication>
#include <exception>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The box of an exception that reached the application: its message under the program's title,
// the error icon and an OK button.
void ShowException(std::exception_ptr error);
