#pragma once
#include "platform/spelling/Revision.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace ortografia {

// Shows each unknown word in its sentence with suggestions; the user changes
// it (once or everywhere) or skips it (once or everywhere). Accepted when the
// walk reaches the end of the text, rejected on Cancelar.
class DialogoOrtografia : public QDialog {
    Q_OBJECT
public:
    DialogoOrtografia(const Corrector& corrector, const QString& texto, int longitudMaxima = 0,
                      QWidget* padre = nullptr);

    // True when there is nothing (left) to correct.
    bool terminada() const { return revision_.terminada(); }
    // The text with the changes made so far.
    QString texto() const { return revision_.texto(); }

private:
    void cambia(bool todas);
    void siguiente();
    void muestraPalabra();

    Revision revision_;
    QTextEdit* oracion_;
    QLineEdit* cambiarPor_;
    QListWidget* sugerencias_;
    QPushButton* cambiar_;
};

}  // namespace ortografia
