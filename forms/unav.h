#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TFNav;
}

// The navigation-task window: the task, the flight data and the task's attachment folder.
class TFNav : public QWidget {
    Q_OBJECT

public:
    explicit TFNav(QWidget* owner = nullptr);
    ~TFNav() override;

    // Reached only by the tests (tests/support/unav_testing.h): the form.
    struct Testing;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BCloseClick();
    void BAnlagenClick();

    static QString TaskText();
    static QString FlightDataText();

    std::unique_ptr<Ui::TFNav> ui;
};
