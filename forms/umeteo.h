#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TFMeteo;
}

// The attachment window: the picture attachment of the current question.
class TFMeteo : public QWidget {
    Q_OBJECT

public:
    explicit TFMeteo(QWidget* owner = nullptr);
    ~TFMeteo() override;

    std::unique_ptr<Ui::TFMeteo> ui;
};
