#include "statistik.h"

#include "ui_statistik.h"

#include "globalwindows.h"
#include "platform.h"
#include "qengine.h"
#include "riredudodmain.h"

#include <QCloseEvent>
#include <QShowEvent>

TFPStatistik::TFPStatistik(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFPStatistik>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Only closing the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    riredudod::ScaleForScreen(this);
    setFixedSize(size());
    riredudod::SetShowHint(this, false);
}

TFPStatistik::~TFPStatistik() = default;

void TFPStatistik::SetHistory(SAVEANALYSE_STRUCT history)
{
    ProfileName = std::move(history.profileName);
    ProfileDate = std::move(history.profileDate);
    History = std::move(history.history);
}

void TFPStatistik::ShowLearningUnitResult()
{
    ShownResult = ResultKind::LearningUnit;
    if (FRiredudod && FRiredudod->Engine) {
        for (int32_t s = 0; s < 9; ++s)
            FRiredudod->Engine->SelectSubject(s);
    }
}

void TFPStatistik::ShowExamResult()
{
    ShownResult = ResultKind::Exam;
    if (FRiredudod && FRiredudod->Engine) {
        for (int32_t s = 0; s < 9; ++s)
            FRiredudod->Engine->SelectSubject(s);
    }
}

void TFPStatistik::FormShow()
{
    setWindowTitle(QStringLiteral("Lernverlauf für ") + riredudod::FromCp1252(ProfileName));
}

void TFPStatistik::FormClose()
{
    if (FRiredudod)
        FRiredudod->setEnabled(true);
    ShownResult = ResultKind::None;
}

void TFPStatistik::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFPStatistik::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
