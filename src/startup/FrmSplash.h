#pragma once
#include <QDialog>
#include <QTimer>

// The splash window: shows the program's picture for three seconds, then
// closes itself so that start-up goes on to the login.
class FrmSplash : public QDialog {
    Q_OBJECT

public:
    explicit FrmSplash(QWidget* padre = nullptr);
    QTimer& Timer() { return timer_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QTimer timer_;
};
