#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TFPrint;
}

// The print window: question sheets of one subject, previewed and printed.
class TFPrint : public QWidget {
    Q_OBJECT

public:
    explicit TFPrint(QWidget* owner = nullptr);
    ~TFPrint() override;

    std::unique_ptr<Ui::TFPrint> ui;
};
