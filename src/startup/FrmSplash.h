#pragma once
#include <QDialog>
#include <QTimer>

class QLabel;

// The splash window: shows the program's picture for three seconds, then
// closes itself so that start-up goes on to the login. Before that, while the
// database is being opened, it stands with a line saying so.
class FrmSplash : public QDialog {
    Q_OBJECT

public:
    explicit FrmSplash(QWidget* padre = nullptr);
    QTimer& Timer() { return timer_; }

    // Shows the window (not modal) with this line over the picture, painted at
    // once: what follows blocks the event loop until the server answers.
    void MuestraConectando(const QString& texto);
    // Takes the line away and hides the window.
    void TerminaConexion();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void centra();

    QTimer timer_;
    QLabel* LblConectando;
    bool conectando_ = false;
};
