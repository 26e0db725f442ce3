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

    // Reached only by the tests (tests/support/info_testing.h): the form.
    struct Testing;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFInfo> ui;
};
