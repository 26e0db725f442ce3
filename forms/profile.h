#pragma once
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TFProfile;
}

// The profile window: creates a profile (one folder and profile file per catalogue) or
// chooses an existing one for the main window.
class TFProfile : public QWidget {
    Q_OBJECT

public:
    explicit TFProfile(QWidget* owner = nullptr);
    ~TFProfile() override;

    void FormShow();
    void BSaveClick();
    // Writes the profile file of the suffixed name; false when it could not be written.
    bool CreateProfileFile(const QString& suffixedName);
    void BLoadClick();
    void BCancelClick();

    std::unique_ptr<Ui::TFProfile> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // True, after telling the user, while a unit runs.
    bool RefuseDuringUnit();

    bool placed = false;
};
