#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TFHelp;
}

// The help window: local HTML help pages.
class TFHelp : public QWidget {
    Q_OBJECT

public:
    explicit TFHelp(QWidget* owner = nullptr);
    ~TFHelp() override;

    std::unique_ptr<Ui::TFHelp> ui;
};
