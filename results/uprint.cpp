#include "uprint.h"

#include "ui_uprint.h"

#include "catalogue.h"
#include "constants.h"
#include "errorreport.h"
#include "fileio.h"
#include "mainwindowstate.h"
#include "platform.h"
#include "printlayout.h"
#include "qdata.h"
#include "screen.h"
#include "textconversion.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QRadioButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTemporaryFile>

#include <algorithm>
#include <array>

using namespace riredudod;

namespace {

// A number as the fields hold it; false for an empty field or anything but a number.
bool ToNumber(const QString& text, int32_t& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// The subject buttons in SubjectIndex order.
std::array<QRadioButton*, SubjectCount> SubjectButtons(const Ui::TFPrint& form)
{
    return {form.Flugfunk,     form.Technik,   form.Pyrotechnik, form.Navigation, form.NavAufgabe,
            form.Meteorologie, form.Luftrecht, form.Verhalten,   form.Leistung};
}

} // namespace

TFPrint::TFPrint(const MainWindowState* mainWindow, QWidget* owner)
    : QWidget(owner), ui(std::make_unique<Ui::TFPrint>()), MainWindow(mainWindow)
{
    ui->setupUi(this);
    MakeSecondaryWindow(this, Qt::WindowStaysOnTopHint);
    ScaleForScreen(this);
    setFixedSize(size());

    Preview = std::make_unique<QPicture>();
    // The preview is as wide as an A4 page on the screen.
    PreviewPageWidth = static_cast<int32_t>(CurrentPlatform().PixelsPerInch() * 8.264);
    ui->PaintBox->resize(PreviewPageWidth, ui->ScrollBox1->viewport()->height());
    QPalette white = ui->PaintBox->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->ScrollBox1->viewport()->setPalette(white);
    ui->ScrollBox1->viewport()->setAutoFillBackground(true);
    ui->PaintBox->setPalette(white);
    ui->PaintBox->setAutoFillBackground(true);
    ui->PaintBox->installEventFilter(this);

    PrintFont = DefaultPrintFont();

    Questions = std::make_unique<QDATA>();
    for (const std::string& fileName : CatalogueFileNames(ToUtf8(Catalogue())))
        QuestionCounts.push_back(Questions->LoadQuestionFile(fileName));

    const auto radios = SubjectButtons(*ui);
    for (const SubjectInfo& subject : Subjects()) {
        QRadioButton* radio = radios[subject.id];
        radio->setText(QString::fromUtf8(subject.printCaption));
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                TopicBoxClick();
        });
    }
    connect(ui->PAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            PAllClick();
    });
    connect(ui->PRange, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            PRangeClick();
    });
    connect(ui->PRandom, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            PRandomClick();
    });
    connect(ui->RandomCount, &QLineEdit::textChanged, this, &TFPrint::PRandomClick);
    connect(ui->BPreview, &QPushButton::clicked, this, &TFPrint::BPreviewClick);
    connect(ui->BFont, &QPushButton::clicked, this, &TFPrint::BFontClick);
    connect(ui->BPrint, &QPushButton::clicked, this, &TFPrint::BPrintClick);
    connect(ui->BClose, &QPushButton::clicked, this, &TFPrint::BCloseClick);

    UpdateTopicSelection();
}

TFPrint::~TFPrint() = default;

int32_t TFPrint::SubjectCount() const
{
    if (Subject < 0 || Subject >= static_cast<int32_t>(QuestionCounts.size()))
        return 0;
    return QuestionCounts[static_cast<std::size_t>(Subject)];
}

QString TFPrint::Catalogue() const
{
    return MainWindow ? MainWindow->Catalogue() : QString::fromLatin1(CatalogueUltralight);
}

void TFPrint::UpdateTopicSelection()
{
    const auto radios = SubjectButtons(*ui);
    for (int32_t s = 0; s < riredudod::SubjectCount; ++s) {
        if (radios[s]->isChecked())
            Subject = s;
    }
    Questions->pickSubject = Subject;
    const QString count = QString::number(SubjectCount());
    ui->LQCount->setText(count);
    ui->ERangeStop->setText(count);
    // A changed count draws the random selection of all the subject's questions anew.
    ui->RandomCount->setText(count);
}

void TFPrint::TopicBoxClick()
{
    UpdateTopicSelection();
}

void TFPrint::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnWindowOnce(this, MainWindow ? MainWindow->Window() : nullptr, placed);
    FormShow();
}

void TFPrint::FormShow()
{
    ui->PAll->setChecked(true);
    ui->ERangeStart->setEnabled(false);
    ui->ERangeStop->setEnabled(false);
}

void TFPrint::PAllClick()
{
    ui->ERangeStart->setEnabled(false);
    ui->ERangeStop->setEnabled(false);
}

void TFPrint::PRangeClick()
{
    ui->ERangeStart->setEnabled(true);
    ui->ERangeStop->setEnabled(true);
}

void TFPrint::PRandomClick()
{
    Questions->ResetPick(Questions->pickSubject);
    RandomSelection.clear();
    const RandomCount check = CheckRandomCount(ui->RandomCount->text(), SubjectCount());
    if (!check.number) {
        ShowRangeError(QStringLiteral("Zeichenfehler !"));
        return;
    }
    // The corrected text runs this handler again, which draws.
    if (!check.corrected.isEmpty()) {
        ui->RandomCount->setText(check.corrected);
        return;
    }
    const auto available = static_cast<int32_t>(Questions->subjects[static_cast<std::size_t>(Questions->pickSubject)].size());
    for (int32_t i = 0; i < check.draw; ++i) {
        Questions->pick = Questions->PickRandomUnused(available);
        RandomSelection.push_back(Questions->pick);
    }
}

bool TFPrint::CheckPrintRange()
{
    if (!ui->PRange->isChecked())
        return true;
    const RangeError error = CheckRange(ui->ERangeStart->text(), ui->ERangeStop->text(), SubjectCount());
    if (error == RangeError::None)
        return true;
    ShowRangeError(error == RangeError::Character ? QStringLiteral("Zeichenfehler !")
                                                  : QStringLiteral("Bereichsfehler !"));
    return false;
}

void TFPrint::ShowRangeError(const QString& caption)
{
    MessageBox(QStringLiteral("Geben Sie einen gültigen Bereich ein !"), caption, MessageButtons::Ok,
               MessageIcon::None, this);
}

std::pair<int32_t, int32_t> TFPrint::GetPrintRange() const
{
    if (ui->PRange->isChecked()) {
        int32_t start = 0;
        int32_t stop = 0;
        ToNumber(ui->ERangeStart->text(), start);
        ToNumber(ui->ERangeStop->text(), stop);
        return {start - 1, stop};
    }
    if (ui->PRandom->isChecked())
        return {0, static_cast<int32_t>(RandomSelection.size())};
    return {0, SubjectCount()};
}

void TFPrint::SetBusy(bool busy)
{
    QWidget* const busyOnes[] = {this,           ui->PaintBox,  ui->TopicBox, ui->GroupBox1, ui->GroupBox3,
                                 ui->GroupBox5, ui->BPreview, ui->BFont,    ui->BPrint};
    for (QWidget* widget : busyOnes) {
        if (busy)
            widget->setCursor(Qt::WaitCursor);
        else
            widget->unsetCursor();
    }
    // "Beenden" stays usable-looking while the window works.
    ui->BClose->setCursor(Qt::ArrowCursor);
    QApplication::processEvents();
}

void TFPrint::BPreviewClick()
{
    SetBusy(true);
    if (CheckPrintRange()) {
        const auto [first, end] = GetPrintRange();
        RenderQuestions(first, end, false);
    }
    SetBusy(false);
}

void TFPrint::BPrintClick()
{
    if (CheckPrintRange())
        ConfirmAndPrint();
}

void TFPrint::ConfirmAndPrint()
{
    const auto [first, end] = GetPrintRange();
    const QString question =
        QStringLiteral("Wollen Sie wirklich ") + QString::number(end - first) + QStringLiteral(" Fragen drucken ?");
    if (MessageBox(question, QString::fromLatin1(HintCaption), MessageButtons::OkCancel, MessageIcon::None, this) !=
        MessageAnswer::Ok)
        return;
    // The printer is made at the first job: making it loads the system's printing support, which
    // would slow every start.
    if (!Printer)
        Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!CurrentPlatform().SetUpPrinter(this, *Printer))
        return;
    SetBusy(true);
    RenderQuestions(first, end, true);
    RenderQuestions(first, end, false);
    QApplication::processEvents();
    SetBusy(false);
}

void TFPrint::BFontClick()
{
    QFont font = PrintFont;
    if (!CurrentPlatform().ChooseFont(this, font, [this](const QFont& shown) { FontDialog1Apply(shown); }))
        return;
    PrintFont = font;
    BPreviewClick();
}

void TFPrint::FontDialog1Apply(const QFont&)
{
    // Only a confirmed font is the print font; Apply leaves the preview as it is.
}

void TFPrint::BCloseClick()
{
    close();
}

void TFPrint::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TFPrint::FormClose()
{
    ui->PaintBox->update();
    *Preview = QPicture();
}

bool TFPrint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->PaintBox && event->type() == QEvent::Paint) {
        PaintBoxPaint();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFPrint::PaintBoxPaint()
{
    QPainter painter(ui->PaintBox);
    painter.drawPicture(0, 0, *Preview);
}

bool TFPrint::ConfirmPageCount(int32_t pages)
{
    const QString question =
        QStringLiteral("Sie benötigen für den Ausdruck ") + QString::number(pages) + QStringLiteral(" Seiten!");
    return MessageBox(question, QStringLiteral("Hinweis!"), MessageButtons::OkCancel, MessageIcon::None, this) ==
           MessageAnswer::Ok;
}

void TFPrint::ReportJobNotBegun()
{
    MessageBox(QStringLiteral("Der Druckauftrag konnte nicht begonnen werden!"), QString::fromLatin1(ErrorCaption),
               MessageButtons::Ok, MessageIcon::Error, this);
}

void TFPrint::PrintToPdfFile(PrintLayout& layout, int32_t first, int32_t end)
{
    // The file the printer writes is the one whose pages are counted, so the job is laid out
    // once. It goes to a temporary file in the system's temporary folder first, and the chosen
    // file is not touched before OK at the page count, so Cancel leaves no file and an old one
    // as it was. A FIFO, device or socket in the file's place, a link that leads nowhere and
    // a file or folder that cannot be written are refused before anything is laid out.
    const QString fileName = Printer->outputFileName();
    QTemporaryFile sheet;
    if (!CanWriteFile(ToUtf8(fileName)) || !sheet.open()) {
        ReportJobNotBegun();
        return;
    }
    Printer->setOutputFileName(sheet.fileName());
    const int32_t pages = layout.RenderPages(first, end, *Printer);
    Printer->setOutputFileName(fileName);
    if (pages == 0) {
        ReportJobNotBegun();
        return;
    }
    if (!ConfirmPageCount(pages))
        return;
    // Replaced as a whole; in a folder that takes no new file the file is written in place,
    // as the printer itself would. Checked again: the box gave time to put a FIFO there.
    QSaveFile output(fileName);
    output.setDirectWriteFallback(true);
    if (!CanWriteFile(ToUtf8(fileName)) || !output.open(QIODevice::WriteOnly) || output.write(sheet.readAll()) < 0 ||
        !output.commit())
        ReportCannotWrite(ToUtf8(fileName));
}

void TFPrint::RenderQuestions(int32_t first, int32_t end, bool toPrinter)
{
    ui->PaintBox->update();
    *Preview = QPicture();

    PrintSelection selection;
    if (Subject >= 0 && Subject < static_cast<int32_t>(Questions->subjects.size()))
        selection.questions = &Questions->subjects[static_cast<std::size_t>(Subject)];
    selection.random = ui->PRandom->isChecked();
    selection.randomSelection = RandomSelection;
    selection.subject = Subject;
    selection.catalogue = Catalogue();
    selection.solutions = ui->RAQuests->isChecked() ? SolutionPlacement::AfterQuestion
                          : ui->RAEnd->isChecked()  ? SolutionPlacement::AtEnd
                                                    : SolutionPlacement::None;
    selection.font = PrintFont;
    PrintLayout layout(selection);

    if (toPrinter) {
        if (Printer->outputFormat() == QPrinter::PdfFormat && !Printer->outputFileName().isEmpty()) {
            PrintToPdfFile(layout, first, end);
            return;
        }
        // Asked first on a PDF writer with the printer's page and resolution, which lays out
        // exactly as the printer does: so Cancel at the page count leaves nothing printed, also
        // on printers that cannot abort a job.
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter counter(&sink);
        counter.setResolution(Printer->resolution());
        counter.setPageLayout(Printer->pageLayout());
        if (!ConfirmPageCount(layout.RenderPages(first, end, counter)))
            return;
        if (layout.RenderPages(first, end, *Printer) == 0)
            ReportJobNotBegun();
        return;
    }

    const int pixelsPerInch = CurrentPlatform().PixelsPerInch();
    layout.RenderPreview(first, end, *Preview, PreviewPageWidth, pixelsPerInch * 11.695);
    // The preview area grows with the sheet, so every question can be scrolled to, and
    // sideways with a line that a wide font runs past the page.
    ui->PaintBox->resize(std::max(layout.Right(), PreviewPageWidth),
                         std::max(layout.Bottom() + 2 * pixelsPerInch / 10, ui->ScrollBox1->viewport()->height()));
    ui->PaintBox->update();
}
