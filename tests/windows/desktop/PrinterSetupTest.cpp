// Printer Setup on a desktop, as a user with no printer installed meets it: printing to a PDF file
// is offered, and is the only choice; once chosen, a printout lands in the file.
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PrinterSetup, OffersAPdfFileAndAPrintoutLandsInIt) {
    ScratchDir dir;
    QStringList choices;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); }));
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        for (int i = 0; i < printers->count(); ++i) choices << printers->itemText(i);
        printers->setCurrentIndex(printers->count() - 1); // the file is offered last
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        file->setText(dir.file("setup.pdf"));
        dialog->accept();
    });
    ASSERT_TRUE(RunPrinterSetupDialog(nullptr));
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_TRUE(choices.back().contains(QStringLiteral("PDF"))) << choices.back().toStdString();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(choices.size(), 1) << "the only choice";
    }
    EXPECT_EQ(SharedPrinter().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(SharedPrinter().outputFileName(), dir.file("setup.pdf"));

    TPEGraph chart(QStringLiteral("PEGraph"));
    chart.resize(400, 250);
    chart.PEactions = gPrintGraph;
    EXPECT_TRUE(ReadAll(dir.file("setup.pdf")).startsWith("%PDF"));
    SharedPrinter().setOutputFileName(QString());
}
