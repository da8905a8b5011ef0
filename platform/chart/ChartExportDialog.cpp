/*
 * Asks for the picture type, destination, size and file name of a chart export and hands them back
 * through the caller's choice. A running script is consulted first and replaces the dialog
 * altogether; the ExportScript functions fill and read that same script. On either path choice is
 * written only after acceptance, so a cancelled export keeps the earlier settings. Nothing is
 * drawn or saved here.
 */
#include "platform/chart/ChartExportDialog.h"

#include "platform/ui/DialogScript.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The log holds nothing but the count of dialogs shown.
struct Showing {};

using Script = DialogScript<Showing, DialogReply<TChartExportChoice>>;

// One script shared by the dialog and the ExportScript functions, built at the first call.
Script& TheScript() {
    static Script script;
    return script;
}

// Bounds both spin boxes whatever the picture type. The smaller bitmap limit, kMaxBitmapSide, is
// not applied here, so a side of 20000 can be entered for a bitmap too.
constexpr int kMaxSide = 1000000;

} // namespace

bool RunChartExportDialog(QWidget* owner, TChartExportChoice& choice) {
    // Any outcome but NotScripted ends the call here, before a widget is made.
    if (DialogReply<TChartExportChoice> answer;
        TheScript().Intercept(Showing{}, answer) != Script::Outcome::NotScripted) {
        if (!answer.accepted) return false;
        choice = answer.value;
        return true;
    }

    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ChartExportDialog"));
    dialog.setWindowTitle(QStringLiteral("Export"));
    auto* form = new QFormLayout(&dialog);
    auto* type = new QComboBox(&dialog);
    type->setObjectName(QStringLiteral("cbxType"));
    type->addItems({QStringLiteral("Metafile"), QStringLiteral("Bitmap")});
    // Index 0 is the metafile; the Browse handler and the read-back after OK rely on the same
    // order.
    type->setCurrentIndex(choice.metafile ? 0 : 1);
    auto* destination = new QComboBox(&dialog);
    destination->setObjectName(QStringLiteral("cbxDestination"));
    // The items stand in the order of TChartExportChoice::Destination, because the index is cast
    // to and from that enum. A new destination must go into both at the same place.
    destination->addItems({QStringLiteral("Clipboard"), QStringLiteral("File"), QStringLiteral("Printer")});
    destination->setCurrentIndex(choice.destination);
    auto* width = new QSpinBox(&dialog);
    width->setObjectName(QStringLiteral("editWidth"));
    // The range must be set before the value: a spin box starts with a maximum of 99 and would cut
    // a preset of 1000 down to it. A preset of 0 shows as 1.
    width->setRange(1, kMaxSide);
    width->setValue(choice.width);
    auto* height = new QSpinBox(&dialog);
    height->setObjectName(QStringLiteral("editHeight"));
    height->setRange(1, kMaxSide);
    height->setValue(choice.height);
    auto* file = new QLineEdit(choice.fileName, &dialog);
    file->setObjectName(QStringLiteral("editFileName"));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), &dialog);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file);
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("Type"), type);
    form->addRow(QStringLiteral("Destination"), destination);
    form->addRow(QStringLiteral("Width"), width);
    form->addRow(QStringLiteral("Height"), height);
    form->addRow(QStringLiteral("File"), fileRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Capturing by reference holds because the handler can run only while dialog.exec() below
    // keeps these locals alive.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        // The type is read at the click, so the file filter follows what the user has selected by
        // then.
        const bool meta = type->currentIndex() == 0;
        const QString name = QFileDialog::getSaveFileName(&dialog, QString(), file->text(),
                                                          meta ? QStringLiteral("Metafile (*.emf)")
                                                               : QStringLiteral("Bitmap (*.bmp)"));
        // An empty name means the file dialog was cancelled; the name already typed stays.
        if (!name.isEmpty()) file->setText(name);
    });
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.metafile = type->currentIndex() == 0;
    choice.destination = static_cast<TChartExportChoice::Destination>(destination->currentIndex());
    choice.width = width->value();
    choice.height = height->value();
    choice.fileName = file->text();
    return true;
}

namespace ExportScript {
void Start() {
    TheScript().Start();
}
void Stop() {
    TheScript().Stop();
}
void Answer(const TChartExportChoice& choice) {
    TheScript().Queue({true, choice});
}
void Cancel() {
    TheScript().Queue({});
}
int Shown() {
    return static_cast<int>(TheScript().Shown().size());
}
} // namespace ExportScript
