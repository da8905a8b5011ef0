/*
 * Each event Qt delivers passes through notify, which catches whatever its handler throws and
 * gives ShowException the exception in flight; ExceptionText rethrows it there to choose the text
 * by type.
 */
#include "platform/ui/Application.h"

#include "platform/ui/MessageBoxes.h"

#include <new>

namespace {

QString ExceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught before its base std::exception, which would otherwise take it.
        return QStringLiteral("Out of memory.");
    } catch (const std::exception& e) {
        const QString text = QString::fromLocal8Bit(e.what());
        return text.isEmpty() ? QStringLiteral("An unexpected error occurred.") : text;
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
    }
    // The event is reported as not handled.
    return false;
}

void ShowException(std::exception_ptr error) {
    MessageBox(nullptr, ExceptionText(error), QCoreApplication::applicationName(), BoxButtons::Ok,
               BoxIcon::Error);
}
