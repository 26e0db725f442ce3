#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TFInfo;
}

// The about box.
class TFInfo : public QWidget {
    Q_OBJECT

public:
    explicit TFInfo(QWidget* owner = nullptr);
    ~TFInfo() override;

    std::unique_ptr<Ui::TFInfo> ui;

protected:
    void showEvent(QShowEvent* event) override;
};
