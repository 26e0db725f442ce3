#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TFNav;
}

// The navigation-task window.
class TFNav : public QWidget {
    Q_OBJECT

public:
    explicit TFNav(QWidget* owner = nullptr);
    ~TFNav() override;

    std::unique_ptr<Ui::TFNav> ui;
};
