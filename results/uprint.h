#pragma once
#include <QFont>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QDATA;
class QPicture;
class QPrinter;

namespace riredudod {
class MainWindowState;
class PrintLayout;
}

namespace Ui {
class TFPrint;
}

// The print window: question sheets of one subject, previewed and printed. It chooses what
// is printed and confirms; the sheets themselves are laid out by PrintLayout.
class TFPrint : public QWidget {
    Q_OBJECT

public:
    // The questions are those of the main window's catalogue; without its state, of the
    // ultralight catalogue.
    explicit TFPrint(const riredudod::MainWindowState* mainWindow = nullptr, QWidget* owner = nullptr);
    ~TFPrint() override;

    // Reached only by the tests (tests/support/uprint_testing.h): the form, state and the
    // handlers they drive.
    struct Testing;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateTopicSelection();
    void TopicBoxClick();
    void FormShow();
    void PAllClick();
    void PRangeClick();
    void PRandomClick();
    bool CheckPrintRange();
    // The half-open range [first, end) of positions to lay out.
    std::pair<int32_t, int32_t> GetPrintRange() const;
    void BPreviewClick();
    void BPrintClick();
    void ConfirmAndPrint();
    void BFontClick();
    void FontDialog1Apply(const QFont& font);
    void BCloseClick();
    void FormClose();
    // Lays out positions first to end - 1 of the selection on the printer (one job, ending
    // with the page count question) or into the preview.
    void RenderQuestions(int32_t first, int32_t end, bool toPrinter);
    void PaintBoxPaint();
    // The page count question at the end of a print job; true for OK.
    bool ConfirmPageCount(int32_t pages);
    void ReportJobNotBegun();
    void PrintToPdfFile(riredudod::PrintLayout& layout, int32_t first, int32_t end);
    void SetBusy(bool busy);
    int32_t SubjectCount() const;
    QString Catalogue() const;
    // "Geben Sie einen gültigen Bereich ein !" with the caption that names the fault.
    void ShowRangeError(const QString& caption);

    std::unique_ptr<Ui::TFPrint> ui;
    std::unique_ptr<QDATA> Questions;
    std::unique_ptr<QPicture> Preview;
    int32_t Subject = 0;
    std::vector<int32_t> QuestionCounts;
    std::vector<int32_t> RandomSelection;
    QFont PrintFont;                  // the font dialog's font
    std::unique_ptr<QPrinter> Printer; // made at the first job; keeps its set-up for the next
    int32_t PreviewPageWidth = 0; // an A4 page's width on the screen: the preview's right limit
    bool placed = false;
    const riredudod::MainWindowState* MainWindow = nullptr;
};
