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

    // Reached only by the tests (tests/support/profile_testing.h): the form and the
    // handlers of its buttons.
    struct Testing;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void BSaveClick();
    // Writes the profile file of the suffixed name; false when it could not be written.
    bool CreateProfileFile(const QString& suffixedName);
    void BLoadClick();
    void BCancelClick();
    // True, after telling the user, while a unit runs.
    bool RefuseDuringUnit();

    std::unique_ptr<Ui::TFProfile> ui;
    bool placed = false;
};
